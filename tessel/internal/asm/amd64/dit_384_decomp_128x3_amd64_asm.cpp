#include "tessel/internal/asm/amd64/dit_384_decomp_128x3_amd64_asm.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "tessel/internal/asm/amd64/dit384_portable_path.h"
#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"
#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/kernels/thread_blocks.h"

namespace tessel::amd64 {
namespace {

constexpr std::size_t kSize = 384;
constexpr std::size_t kRow = 128;

// A thread's work buffers: the three transformed rows, and the scratch the
// radix-4 codelet is handed. Its source and destination are distinct arrays,
// so it never touches that scratch; it only meets the codelet's length test.
template <typename C>
struct Dit384Buffers {
  alignas(64) C out[kSize];
  alignas(64) C subScratch[kRow];
};

template <typename C>
struct Precision;
template <>
struct Precision<Complex64> {
  static std::span<const Complex64> forwardSubTwiddle() { return kernels::dit384Sub128FwdTwiddleC64; }
  static std::span<const Complex64> inverseSubTwiddle() { return kernels::dit384Sub128InvTwiddleC64; }
  static constexpr float third = std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
};
template <>
struct Precision<Complex128> {
  static std::span<const Complex128> forwardSubTwiddle() { return kernels::dit384Sub128FwdTwiddleC128; }
  static std::span<const Complex128> inverseSubTwiddle() { return kernels::dit384Sub128InvTwiddleC128; }
  static constexpr double third = std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
};

// The vector steps: the AVX2 helper kernels and radix-4 codelets.
struct VectorPath {
  static void front(std::span<Complex64> work, std::span<const Complex64> src, std::span<const Complex64> w) {
    Forward384FrontComplex64Asm(work, src, w);
  }
  static void front(std::span<Complex128> work, std::span<const Complex128> src, std::span<const Complex128> w) {
    Forward384FrontComplex128Asm(work, src, w);
  }
  static void back(std::span<Complex64> dst, std::span<Complex64> work, std::span<const Complex64> w, float third) {
    Inverse384BackComplex64Asm(dst, work, w, third);
  }
  static void back(std::span<Complex128> dst, std::span<Complex128> work, std::span<const Complex128> w,
                   double third) {
    Inverse384BackComplex128Asm(dst, work, w, third);
  }
  static void interleave(std::span<Complex64> dst, std::span<const Complex64> rows) {
    Interleave384Complex64Asm(dst, rows);
  }
  static void interleave(std::span<Complex128> dst, std::span<const Complex128> rows) {
    Interleave384Complex128Asm(dst, rows);
  }
  static void deinterleave(std::span<Complex64> rows, std::span<const Complex64> src) {
    Deinterleave384Complex64Asm(rows, src);
  }
  static void deinterleave(std::span<Complex128> rows, std::span<const Complex128> src) {
    Deinterleave384Complex128Asm(rows, src);
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    if constexpr (std::is_same_v<C, Complex64>) {
      return inverse ? inverseRadix4AVX2FusedComplex64(dst, src, w, scratch)
                     : forwardRadix4AVX2FusedComplex64(dst, src, w, scratch);
    } else {
      return inverse ? inverseRadix4AVX2FusedComplex128(dst, src, w, scratch)
                     : forwardRadix4AVX2FusedComplex128(dst, src, w, scratch);
    }
  }
};

// The same steps in portable code, bit for bit.
struct PortablePath {
  template <typename C>
  static void front(std::span<C> work, std::span<const C> src, std::span<const C> w) {
    if (src.data() != work.data()) std::copy_n(src.begin(), kSize, work.begin());
    radix3Butterflies384Portable(work, false);
    applyTwiddle384Portable(work, w, false);
  }
  template <typename C>
  static void back(std::span<C> dst, std::span<C> work, std::span<const C> w, RealOfT<C> third) {
    applyTwiddle384Portable(work, w, true);
    radix3Butterflies384Portable(work, true);
    for (std::size_t j = 0; j < kSize; ++j) dst[j] = C{work[j].re * third, work[j].im * third};
  }
  template <typename C>
  static void interleave(std::span<C> dst, std::span<const C> rows) {
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) dst[3 * j + r] = rows[kRow * r + j];
    }
  }
  template <typename C>
  static void deinterleave(std::span<C> rows, std::span<const C> src) {
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) rows[kRow * r + j] = src[3 * j + r];
    }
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
  Path::front(work, src.first(kSize), twiddle);
  Dit384Buffers<C>& buffers = kernels::threadBlock<Dit384Buffers<C>>();
  const std::span<C> out(buffers.out);
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Path::transform128(out.subspan(kRow * r, kRow), std::span<const C>(work.subspan(kRow * r, kRow)),
                            Precision<C>::forwardSubTwiddle(), std::span<C>(buffers.subScratch), false)) {
      return false;
    }
  }
  Path::interleave(dst.first(kSize), std::span<const C>(out));
  return true;
}

template <typename Path, typename C>
bool inverse384(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!acceptsArguments(dst, src, twiddle, scratch)) return false;
  Dit384Buffers<C>& buffers = kernels::threadBlock<Dit384Buffers<C>>();
  const std::span<C> out(buffers.out);
  Path::deinterleave(out, src.first(kSize));
  const std::span<C> work = scratch.first(kSize);
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Path::transform128(work.subspan(kRow * r, kRow), std::span<const C>(out.subspan(kRow * r, kRow)),
                            Precision<C>::inverseSubTwiddle(), std::span<C>(buffers.subScratch), true)) {
      return false;
    }
  }
  Path::back(dst.first(kSize), work, twiddle, Precision<C>::third);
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
