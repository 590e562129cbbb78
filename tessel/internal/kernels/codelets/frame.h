#pragma once
// The frame every portable decimation-in-time codelet shares: all four views
// at least N long, the in-place test, the work array (scratch in place, dst
// otherwise), the copy-back of exactly N elements, the two forms of the
// inverse scale by 1/N (real: both parts times 1/N; complex: a full product
// with 1/N + 0i, which turns the other part of an infinite value into NaN),
// and the own arrays of the larger codelets.

#include <algorithm>
#include <cstddef>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/thread_blocks.h"

namespace tessel::kernels::frame {

// False when any view holds fewer than N elements; nothing is read before.
template <std::size_t N, typename C>
inline bool viewsHold(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                      std::span<C> scratch) {
  return dst.size() >= N && twiddle.size() >= N && scratch.size() >= N && src.size() >= N;
}

// In place: dst and src start at the same element (lengths not compared).
template <typename C>
inline bool startsTogether(std::span<C> dst, std::span<const C> src) {
  return dst.data() == src.data();
}

// The array the last stage writes.
template <typename C>
inline C* workArray(bool inPlace, std::span<C> dst, std::span<C> scratch) {
  return inPlace ? scratch.data() : dst.data();
}

// Copies the first N elements of the work array into dst unless it is dst.
template <std::size_t N, typename C>
inline void copyBack(const C* work, std::span<C> dst) {
  if (work != dst.data()) std::copy_n(work, N, dst.data());
}

// 1/N in the element precision (N is a power of two: exact).
template <std::size_t N, typename C>
inline constexpr RealOfT<C> inverseScale = RealOfT<C>(1) / RealOfT<C>(N);

// The real scale: both parts of v[0..N) times 1/N.
template <std::size_t N, typename C>
inline void realScale(C* v) {
  for (std::size_t k = 0; k < N; ++k) v[k] = scale(v[k], inverseScale<N, C>);
}

// The complex scale of one value: v * (1/N + 0i) as a full product.
template <std::size_t N, typename C>
inline C complexScale(C v) {
  return mul(v, C{inverseScale<N, C>, RealOfT<C>(0)});
}

// The frame most codelets run in: the views checked, compute(work) writes
// the whole result into the work array (reading all of src it needs before
// its first store there), the copy-back, and for the inverse the real scale
// on dst.
template <bool Forward, std::size_t N, typename C, typename Compute>
inline bool run(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                Compute&& compute) {
  if (!viewsHold<N>(dst, src, twiddle, scratch)) return false;
  const bool inPlace = startsTogether(dst, src);
  C* const work = workArray(inPlace, dst, scratch);
  compute(work);
  if (inPlace) copyBack<N>(work, dst);
  if constexpr (!Forward) realScale<N>(dst.data());
  return true;
}

// The own arrays of the larger codelets: Count arrays of N elements each, one
// set per thread, element type and size (a block of thread_blocks.h), made on
// the thread's first call of that size. Members with the same element type,
// size and count share a set (forward and inverse, and at 512 points the
// radix-8 and radix-4-then-2 ones): a thread runs one call at a time.
template <typename C, std::size_t N, std::size_t Count>
struct WorkArrays {
  alignas(64) C elements[N * Count];
};

template <typename C, std::size_t N, std::size_t Count>
inline C* threadWorkArrays() {
  return threadBlock<WorkArrays<C, N, Count>>().elements;
}

}  // namespace tessel::kernels::frame
