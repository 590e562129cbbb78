#pragma once
// The 384-point codelet (3 x 128) written once over its steps, so the AVX2
// path and its portable twin are the same decomposition: radix-3 butterflies
// across the three blocks of 128, the second and third block multiplied by
// twiddle[j] and twiddle[2j], three 128-point radix-4 transforms with the
// sub-twiddle tables of precomputed_tables.h, the output interleaved as
// dst[3k + r]; the inverse the other way round, scaled by 1/128 in its
// sub-transforms and then by 1/3.
//
// Steps supplies, for both precisions:
//   front(work, src, twiddle)          butterflies, then twiddles, into work
//   back(dst, work, twiddle, third)    conjugate twiddles, butterflies, * third
//   interleave(dst, rows), deinterleave(rows, src)
//   transform128(dst, src, subTwiddle, scratch, inverse)   false refuses
//
// The rows between the steps sit in scratch and in a work buffer of the
// calling thread's own (made on its first call, thread_blocks.h): after that
// a call allocates nothing and takes no lock.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/kernels/thread_blocks.h"

namespace tessel::kernels {

namespace size384 {

inline constexpr std::size_t kSize = 384;
inline constexpr std::size_t kRow = 128;

// A thread's work buffers, shared by both paths: the three transformed rows,
// and the scratch the radix-4 codelet is handed. Its source and destination
// are distinct arrays, so it never touches that scratch; it only meets the
// codelet's length test.
template <typename C>
struct Buffers {
  alignas(64) C out[kSize];
  alignas(64) C subScratch[kRow];
};

template <typename C>
struct Precision;
template <>
struct Precision<Complex64> {
  static std::span<const Complex64> forwardSubTwiddle() { return dit384Sub128FwdTwiddleC64; }
  static std::span<const Complex64> inverseSubTwiddle() { return dit384Sub128InvTwiddleC64; }
  static constexpr float third = std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
};
template <>
struct Precision<Complex128> {
  static std::span<const Complex128> forwardSubTwiddle() { return dit384Sub128FwdTwiddleC128; }
  static std::span<const Complex128> inverseSubTwiddle() { return dit384Sub128InvTwiddleC128; }
  static constexpr double third = std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
};

template <typename C>
bool acceptsArguments(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return dst.size() >= kSize && src.size() >= kSize && twiddle.size() >= kSize && scratch.size() >= kSize;
}

template <typename Steps, typename C>
bool forward(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!acceptsArguments(dst, src, twiddle, scratch)) return false;
  const std::span<C> work = scratch.first(kSize);
  Steps::front(work, src.first(kSize), twiddle);
  Buffers<C>& buffers = threadBlock<Buffers<C>>();
  const std::span<C> out(buffers.out);
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Steps::transform128(out.subspan(kRow * r, kRow), std::span<const C>(work.subspan(kRow * r, kRow)),
                             Precision<C>::forwardSubTwiddle(), std::span<C>(buffers.subScratch), false)) {
      return false;
    }
  }
  Steps::interleave(dst.first(kSize), std::span<const C>(out));
  return true;
}

template <typename Steps, typename C>
bool inverse(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!acceptsArguments(dst, src, twiddle, scratch)) return false;
  Buffers<C>& buffers = threadBlock<Buffers<C>>();
  const std::span<C> out(buffers.out);
  Steps::deinterleave(out, src.first(kSize));
  const std::span<C> work = scratch.first(kSize);
  for (std::size_t r = 0; r < 3; ++r) {
    if (!Steps::transform128(work.subspan(kRow * r, kRow), std::span<const C>(out.subspan(kRow * r, kRow)),
                             Precision<C>::inverseSubTwiddle(), std::span<C>(buffers.subScratch), true)) {
      return false;
    }
  }
  Steps::back(dst.first(kSize), work, twiddle, Precision<C>::third);
  return true;
}

}  // namespace size384

// The codelet body of a table row (fftypes/codelet_table.h).
template <bool Forward, typename Steps, typename C>
bool dit384(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if constexpr (Forward) {
    return size384::forward<Steps>(dst, src, twiddle, scratch);
  } else {
    return size384::inverse<Steps>(dst, src, twiddle, scratch);
  }
}

}  // namespace tessel::kernels
