#pragma once
// The mixed-radix driver: a transform of any length n that factors into a
// list of radices, by recursive decimation in time. A step of radix r runs r
// sub-transforms of length m = n/r (sub-transform i over the inputs i, i + r,
// i + 2r, ...) and combines them column by column with twiddles and radix-r
// butterflies. The recursion ping-pongs between the caller's dst and scratch,
// so no level allocates; a step with one radix left may run a registered
// codelet as its leaf, and long stages take the stage-twiddle form.
//
// After a step, dst[q] = sum over t < n of src[t*stride] * w^(q*t), with
// w = e^(-2*pi*i/n) forward and e^(+2*pi*i/n) inverse: the inverse is not
// normalised. A step record or views that break the preconditions below stop
// the process with a "tessel: ..." message.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/registry/codelet_entry.h"

namespace tessel::fft {

// One step of a plan. A step copies the record on entry and never writes
// through the reference. Child i of a step with radix r has n/r, stride*r,
// twiddleStride*r, the radices after the first, the same twiddles, direction
// and leaf, and reads the parent's src from element i*stride on.
//
// Preconditions: n >= 1; radices (each at least 2) multiply to n; stride and
// twiddleStride at least 1; dst and scratch hold n elements, src holds
// element (n-1)*stride, twiddles at least n*twiddleStride entries (exactly
// that many for the stage and leaf twiddle caches to be used); the three
// views do not overlap.
template <typename C>
struct mixedRadixPlanStep {
  std::int64_t n = 0;
  std::int64_t stride = 1;
  // Entry k*twiddleStride of twiddles is e^(-2*pi*i*k/n).
  std::int64_t twiddleStride = 1;
  // Still to apply, the current one first.
  std::span<const std::int64_t> radices;
  // The forward table of the whole transform, shared by all steps.
  std::span<const C> twiddles;
  bool inverse = false;
  // The codelet of a step with one radix left, or none.
  const registry::CodeletEntry<C>* leaf = nullptr;
};
using mixedRadixPlanStep64 = mixedRadixPlanStep<Complex64>;
using mixedRadixPlanStep128 = mixedRadixPlanStep<Complex128>;

// The scalar step: writes dst[0 .. n), reads src[j*stride] for j < n, works
// in scratch. Children run through the recursiveStep hook.
void mixedRadixRecursivePingPongComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<Complex64> scratch, const mixedRadixPlanStep64& step);
void mixedRadixRecursivePingPongComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<Complex128> scratch, const mixedRadixPlanStep128& step);

// The leaf step: with a leaf and one radix left it runs the leaf's codelet
// (its inverse output multiplied by n, so the inverse stays unnormalised)
// and falls back to the scalar step when the codelet refuses; otherwise it is
// the scalar step. It tests no processor feature: the leaf must be an entry
// Lookup matched to this processor. It may overwrite scratch[0 .. n) with the
// gathered input. The codelet's scratch and any gathered twiddles are the
// calling thread's own buffers, and the thread remembers the twiddle tables
// of its last few kinds of leaf: after a thread's first leaf of a kind a step
// takes no lock, allocates nothing and searches no cache. (A leaf codelet
// that runs the driver itself gets pooled buffers for the inner step.)
void mixedRadixRecursivePingPongComplex64AVX2(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<Complex64> scratch, const mixedRadixPlanStep64& step);
void mixedRadixRecursivePingPongComplex128AVX2(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<Complex128> scratch, const mixedRadixPlanStep128& step);

// The scalar combine of one stage of radix 7, 8 or 11 over m columns, the
// twiddle of row j and column k being twiddles[j*k*twiddleStride]
// (conjugated when inverse). Another radix stops the process at the first
// column.
void mixedRadixWideScalarStageComplex64(std::span<Complex64> dst, std::span<const Complex64> in,
                                        std::span<const Complex64> twiddles, std::int64_t m,
                                        std::int64_t twiddleStride, std::int64_t radix, bool inverse);
void mixedRadixWideScalarStageComplex128(std::span<Complex128> dst, std::span<const Complex128> in,
                                         std::span<const Complex128> twiddles, std::int64_t m,
                                         std::int64_t twiddleStride, std::int64_t radix, bool inverse);

// The registered entry this processor would run for the size, when it is of
// level avx2 or above (its own SIMDLevel, not its rank) and has both
// functions; else none.
const registry::CodeletEntry<Complex64>* mixedRadixCodelet64(std::int64_t size);
const registry::CodeletEntry<Complex128>* mixedRadixCodelet128(std::int64_t size);

// A pooled buffer of n elements, to be put back into mrScratchPool64 /
// mrScratchPool128 by the caller. A buffer grows to the longest length ever
// asked of it and never shrinks; its contents are unspecified. A negative n
// stops the process.
std::unique_ptr<std::vector<Complex64>> getMRScratch64(std::int64_t n);
std::unique_ptr<std::vector<Complex128>> getMRScratch128(std::int64_t n);

}  // namespace tessel::fft
