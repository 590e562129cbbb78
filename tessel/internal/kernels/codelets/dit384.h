#pragma once
// The 384-point codelets (3 x 128), written once over the path that does
// their three steps: radix-3 butterflies across the three blocks of 128, the
// second and third block multiplied by twiddle[j] and twiddle[2j], three
// 128-point radix-4 transforms with the sub-twiddle tables of
// precomputed_tables.h (InitializePrecomputedTables() must have run; until
// then they refuse), the output interleaved as dst[3k + r]. twiddle is the
// standard forward table of 384 (entries 0 to 254 are read). False, writing
// nothing, unless dst, src, twiddle and scratch each hold at least 384
// elements; only dst elements 0 to 383 are written. The inverse is scaled by
// 1/128 in its sub-transforms and then by 1/3. Work buffers come from
// process-wide pools, shared by every path: after warm-up a call allocates
// nothing; calls on distinct dst and scratch arrays may run at once.
//
// A path is a type with static radix3(data, inverse), twiddles(data, twiddle,
// conjugate) and transform128(dst, src, twiddle, scratch, inverse): the AVX2
// helper kernels and radix-4 codelets, or their portable twins
// (dit384_portable_path.h), which give the same bits.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::kernels {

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
    if constexpr (std::is_same_v<C, Complex64>) {
      return Lease(*this, memory::AllocAlignedComplex64(static_cast<std::int64_t>(N)));
    } else {
      return Lease(*this, memory::AllocAlignedComplex128(static_cast<std::int64_t>(N)));
    }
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

extern constinit BufferPool<Complex64, 384> dit384OutPoolC64;
extern constinit BufferPool<Complex64, 128> dit384SubScratchPoolC64;
extern constinit BufferPool<Complex128, 384> dit384OutPoolC128;
extern constinit BufferPool<Complex128, 128> dit384SubScratchPoolC128;

namespace dit384 {

constexpr std::size_t kSize = 384;
constexpr std::size_t kRow = 128;

// The precision's pools, sub-twiddle tables and 1/3.
template <typename C>
struct Pools {
  static constexpr bool single = std::is_same_v<C, Complex64>;
  static auto& out() {
    if constexpr (single) {
      return dit384OutPoolC64;
    } else {
      return dit384OutPoolC128;
    }
  }
  static auto& subScratch() {
    if constexpr (single) {
      return dit384SubScratchPoolC64;
    } else {
      return dit384SubScratchPoolC128;
    }
  }
  static std::span<const C> subTwiddle(bool inverse) {
    if constexpr (single) {
      return inverse ? dit384Sub128InvTwiddleC64 : dit384Sub128FwdTwiddleC64;
    } else {
      return inverse ? dit384Sub128InvTwiddleC128 : dit384Sub128FwdTwiddleC128;
    }
  }
  static constexpr RealOfT<C> third() {
    if constexpr (single) {
      return std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
    } else {
      return std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
    }
  }
};

template <bool Forward, typename Path, typename C>
bool transform(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (dst.size() < kSize || src.size() < kSize || twiddle.size() < kSize || scratch.size() < kSize) return false;
  const std::span<C> work = scratch.first(kSize);
  if constexpr (Forward) {
    if (src.data() != scratch.data()) std::copy_n(src.begin(), kSize, work.begin());
    Path::radix3(work, false);
    Path::twiddles(work, twiddle, false);
    const auto subScratch = Pools<C>::subScratch().take();
    const auto out = Pools<C>::out().take();
    for (std::size_t r = 0; r < 3; ++r) {
      if (!Path::transform128(out.view().subspan(kRow * r, kRow), std::span<const C>(work.subspan(kRow * r, kRow)),
                              Pools<C>::subTwiddle(false), subScratch.view(), false)) {
        return false;
      }
    }
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) dst[3 * j + r] = out.view()[kRow * r + j];
    }
  } else {
    const auto out = Pools<C>::out().take();
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) out.view()[kRow * r + j] = src[3 * j + r];
    }
    const auto subScratch = Pools<C>::subScratch().take();
    for (std::size_t r = 0; r < 3; ++r) {
      if (!Path::transform128(work.subspan(kRow * r, kRow), std::span<const C>(out.view().subspan(kRow * r, kRow)),
                              Pools<C>::subTwiddle(true), subScratch.view(), true)) {
        return false;
      }
    }
    Path::twiddles(work, twiddle, true);
    Path::radix3(work, true);
    for (std::size_t j = 0; j < kSize; ++j) dst[j] = C{work[j].re * Pools<C>::third(), work[j].im * Pools<C>::third()};
  }
  return true;
}

}  // namespace dit384
}  // namespace tessel::kernels
