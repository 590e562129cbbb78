#include "tessel/internal/asm/amd64/dit_384_decomp_128x3_amd64_asm.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/asm/amd64/dit384_portable_path.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::amd64 {
namespace {

constexpr std::size_t kSize = 384;
constexpr std::size_t kRow = 128;

template <typename C>
memory::AlignedArray<C> newBuffer(std::size_t n) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return memory::AllocAlignedComplex64(static_cast<std::int64_t>(n));
  } else {
    return memory::AllocAlignedComplex128(static_cast<std::int64_t>(n));
  }
}

// Idle buffers of one size, shared by every thread. A taken buffer belongs to
// its call until the lease ends; its contents are whatever the last user left.
template <typename C, std::size_t N>
class BufferPool {
 public:
  class Lease {
   public:
    Lease(BufferPool& pool, memory::AlignedArray<C> buffer) : pool_(pool), buffer_(std::move(buffer)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { pool_.put(std::move(buffer_)); }
    std::span<C> view() const { return buffer_.view(); }

   private:
    BufferPool& pool_;
    memory::AlignedArray<C> buffer_;
  };

  Lease take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        memory::AlignedArray<C> buffer = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(buffer));
      }
    }
    return Lease(*this, newBuffer<C>(N));
  }

 private:
  // The idle list keeps the capacity it grew to, so after warm-up a put
  // allocates nothing.
  void put(memory::AlignedArray<C> buffer) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(buffer));
  }

  std::mutex mutex_;
  std::vector<memory::AlignedArray<C>> idle_;
};

constinit BufferPool<Complex64, kSize> dit384OutPoolC64;
constinit BufferPool<Complex64, kRow> dit384SubScratchPoolC64;
constinit BufferPool<Complex128, kSize> dit384OutPoolC128;
constinit BufferPool<Complex128, kRow> dit384SubScratchPoolC128;

template <typename C>
struct Pools;
template <>
struct Pools<Complex64> {
  static BufferPool<Complex64, kSize>& out() { return dit384OutPoolC64; }
  static BufferPool<Complex64, kRow>& subScratch() { return dit384SubScratchPoolC64; }
  static std::span<const Complex64> forwardSubTwiddle() { return kernels::dit384Sub128FwdTwiddleC64; }
  static std::span<const Complex64> inverseSubTwiddle() { return kernels::dit384Sub128InvTwiddleC64; }
  static constexpr float third = std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
};
template <>
struct Pools<Complex128> {
  static BufferPool<Complex128, kSize>& out() { return dit384OutPoolC128; }
  static BufferPool<Complex128, kRow>& subScratch() { return dit384SubScratchPoolC128; }
  static std::span<const Complex128> forwardSubTwiddle() { return kernels::dit384Sub128FwdTwiddleC128; }
  static std::span<const Complex128> inverseSubTwiddle() { return kernels::dit384Sub128InvTwiddleC128; }
  static constexpr double third = std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
};

// The vector steps: the AVX2 helper kernels and radix-4 codelets.
struct VectorPath {
  static void radix3(std::span<Complex64> d, bool inverse) {
    inverse ? amd64::Radix3Butterflies384InverseComplex64Asm(d) : amd64::Radix3Butterflies384ForwardComplex64Asm(d);
  }
  static void radix3(std::span<Complex128> d, bool inverse) {
    inverse ? amd64::Radix3Butterflies384InverseComplex128Asm(d) : amd64::Radix3Butterflies384ForwardComplex128Asm(d);
  }
  static void twiddles(std::span<Complex64> d, std::span<const Complex64> w, bool conjugate) {
    conjugate ? amd64::ApplyConjTwiddle384Complex64Asm(d, w) : amd64::ApplyTwiddle384Complex64Asm(d, w);
  }
  static void twiddles(std::span<Complex128> d, std::span<const Complex128> w, bool conjugate) {
    conjugate ? amd64::ApplyConjTwiddle384Complex128Asm(d, w) : amd64::ApplyTwiddle384Complex128Asm(d, w);
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    if constexpr (std::is_same_v<C, Complex64>) {
      return inverse ? inverseRadix4AVX2Complex64(dst, src, w, scratch)
                     : forwardRadix4AVX2Complex64(dst, src, w, scratch);
    } else {
      return inverse ? inverseRadix4AVX2Complex128(dst, src, w, scratch)
                     : forwardRadix4AVX2Complex128(dst, src, w, scratch);
    }
  }
};

// The same steps in portable code, bit for bit.
struct PortablePath {
  template <typename C>
  static void radix3(std::span<C> d, bool inverse) {
    radix3Butterflies384Portable(d, inverse);
  }
  template <typename C>
  static void twiddles(std::span<C> d, std::span<const C> w, bool conjugate) {
    applyTwiddle384Portable(d, w, conjugate);
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    if (scratch.size() < kRow) return false;  // the vector codelet's length test
    return radix4Transform128Portable(dst, src, w, inverse);
  }
};

template <typename C>
bool acceptsArguments(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return dst.size() >= kSize && src.size() >= kSize && twiddle.size() >= kSize && scratch.size() >= kSize;
}

template <typename Path, typename C>
bool forward384(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!acceptsArguments(dst, src, twiddle, scratch)) return false;
  const std::span<C> work = scratch.first(kSize);
  if (src.data() != scratch.data()) std::copy_n(src.begin(), kSize, work.begin());
  Path::radix3(work, false);
  Path::twiddles(work, twiddle, false);
  const auto subScratch = Pools<C>::subScratch().take();
  const auto out = Pools<C>::out().take();
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Path::transform128(out.view().subspan(kRow * r, kRow), std::span<const C>(work.subspan(kRow * r, kRow)),
                            Pools<C>::forwardSubTwiddle(), subScratch.view(), false)) {
      return false;
    }
  }
  for (std::size_t j = 0; j < kRow; ++j) {
    for (std::size_t r = 0; r < 3; ++r) dst[3 * j + r] = out.view()[kRow * r + j];
  }
  return true;
}

template <typename Path, typename C>
bool inverse384(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!acceptsArguments(dst, src, twiddle, scratch)) return false;
  const auto out = Pools<C>::out().take();
  for (std::size_t j = 0; j < kRow; ++j) {
    for (std::size_t r = 0; r < 3; ++r) out.view()[kRow * r + j] = src[3 * j + r];
  }
  const auto subScratch = Pools<C>::subScratch().take();
  const std::span<C> work = scratch.first(kSize);
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Path::transform128(work.subspan(kRow * r, kRow), std::span<const C>(out.view().subspan(kRow * r, kRow)),
                            Pools<C>::inverseSubTwiddle(), subScratch.view(), true)) {
      return false;
    }
  }
  Path::twiddles(work, twiddle, true);
  Path::radix3(work, true);
  for (std::size_t j = 0; j < kSize; ++j) dst[j] = C{work[j].re * Pools<C>::third, work[j].im * Pools<C>::third};
  return true;
}

}  // namespace

bool forwardDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward384<VectorPath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse384<VectorPath>(dst, src, twiddle, scratch);
}
bool forwardDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward384<VectorPath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse384<VectorPath>(dst, src, twiddle, scratch);
}

bool forwardDIT384MixedPortableComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward384<PortablePath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedPortableComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse384<PortablePath>(dst, src, twiddle, scratch);
}
bool forwardDIT384MixedPortableComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward384<PortablePath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedPortableComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse384<PortablePath>(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
