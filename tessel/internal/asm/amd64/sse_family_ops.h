#pragma once
// What the SSE2/SSE3 codelet families share beyond the vector layer: the
// vector of each element type, one complex element per vector (the low half
// of an F32x4), the pool's 1/N, the sign masks, the twiddle product of each
// precision with its two ways of conjugating, the exact rotations, and the
// permutation, scale and copy passes over a work buffer. Include inside an
// "sse2" or "sse3" region, after vec_sse2.h (and vec_sse3.h for single
// precision, whose product needs the add-subtract).

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_sse2.h"

namespace tessel::amd64 {
namespace {

// The constant pool's 1/N, N = 4, 8, ..., 32768.
template <typename Real>
constexpr Real poolScale(std::int64_t n) {
  const float single[] = {quarter32, eighth32, sixteenth32, thirtySecond32, sixtyFourth32, oneTwentyEighth32,
                          twoFiftySixth32, fiveHundredTwelfth32, oneThousandTwentyFourth32, twoThousandFortyEighth32,
                          oneFourThousandNinetySixth32, eightThousandOneHundredThirtySecond32,
                          oneSixteenThousandThreeHundredEightyFourth32,
                          oneThirtyTwoThousandSevenHundredSixtyEighth32};
  const double doubles[] = {quarter64, eighth64, sixteenth64, thirtySecond64, sixtyFourth64, oneTwentyEighth64,
                           twoFiftySixth64, fiveHundredTwelfth64, oneThousandTwentyFourth64, twoThousandFortyEighth64,
                           oneFourThousandNinetySixth64, eightThousandOneHundredThirtySecond64,
                           oneSixteenThousandThreeHundredEightyFourth64,
                           oneThirtyTwoThousandSevenHundredSixtyEighth64};
  const int k = std::countr_zero(static_cast<std::uint64_t>(n)) - 2;
  if constexpr (sizeof(Real) == sizeof(float)) {
    return single[k];
  } else {
    return doubles[k];
  }
}

// One complex element per vector, for either precision: a Complex128 fills
// an F64x2; a Complex64 sits in the low half of an F32x4.
inline F32x4 loadElement(const Complex64* p) { return F32x4::loadOne(p); }
inline F64x2 loadElement(const Complex128* p) { return F64x2::load(p); }
inline void storeElement(Complex64* p, F32x4 v) { storeOne(p, v); }
inline void storeElement(Complex128* p, F64x2 v) { store(p, v); }

// The vector of an element type: F32x4 for Complex64, F64x2 for Complex128.
template <typename C>
using SseVec = decltype(loadElement(static_cast<const C*>(nullptr)));

template <typename V>
struct SseMasks;
template <>
struct SseMasks<F32x4> {
  static F32x4 negLo() { return F32x4::loadBits(maskNegLoPS); }
  static F32x4 negHi() { return F32x4::loadBits(maskNegHiPS); }
};
template <>
struct SseMasks<F64x2> {
  static F64x2 negLo() { return F64x2::loadBits(maskNegLoPD); }
  static F64x2 negHi() { return F64x2::loadBits(maskNegHiPD); }
};

// rho: -i*x forward, +i*x inverse, exact. opposite: the other one.
template <typename V, bool Forward>
inline V rho(V x) {
  return rotate(x, Forward ? SseMasks<V>::negHi() : SseMasks<V>::negLo());
}
template <typename V, bool Forward>
inline V rhoOpposite(V x) {
  return rotate(x, Forward ? SseMasks<V>::negLo() : SseMasks<V>::negHi());
}

// How an inverse conjugates a twiddle it reads: by flipping the sign bit of
// the imaginary part, or (single precision in the radix-4 family) by
// subtracting the broadcast imaginary part from zero. They differ only in
// the sign of a zero imaginary part.
enum class Conjugation { SignMask, ZeroMinus };

// t = w * x for w = twiddle entry *w, conjugated for the inverse.
// Single precision: broadcast parts, x*wr and swap(x)*wi joined by one
// add-subtract. Double precision: dup(x.re)*w + dup(x.im)*(swap(w) with its
// real slot negated).
template <bool Forward, Conjugation Conj = Conjugation::SignMask, typename V>
inline V twiddleProduct(V x, const typename V::Complex* w) {
  if constexpr (V::kComplex == 1) {
    const V wv = Forward ? V::load(w) : xorBits(V::load(w), SseMasks<V>::negHi());
    return plainProductSignMask(x, wv, SseMasks<V>::negLo());
  } else if constexpr (Forward) {
    return plainProduct(x, Split<V>{V::broadcast(w->re), V::broadcast(w->im)});
  } else if constexpr (Conj == Conjugation::ZeroMinus) {
    return plainProduct(x, Split<V>{V::broadcast(w->re), sub(V::zero(), V::broadcast(w->im))});
  } else {
    return plainProduct(x, split(xorBits(loadElement(w), SseMasks<V>::negHi())));
  }
}

// Real slots interleaved from the low halves: (a0, b0, a1, b1).
inline F32x4 interleaveLowReals(F32x4 a, F32x4 b) { return {_mm_unpacklo_ps(a.v, b.v)}; }

// W[i] = x[T[i]], each element moved whole without arithmetic.
template <typename C, typename Index>
inline void permutationPass(C* work, const C* src, const Index* table, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) work[i] = src[table[i]];
}

// out[i] = in[i] * scale, both parts; two single-precision values per vector.
template <typename V>
inline void scalePass(typename V::Complex* out, const typename V::Complex* in, typename V::Real scale, std::int64_t n) {
  const V factor = V::broadcast(scale);
  for (std::int64_t i = 0; i < n; i += V::kComplex) store(out + i, mul(V::load(in + i), factor));
}

template <typename V>
inline void copyPass(typename V::Complex* out, const typename V::Complex* in, std::int64_t n) {
  for (std::int64_t i = 0; i < n; i += V::kComplex) store(out + i, V::load(in + i));
}

// Where a member that holds all its values in registers puts its N results:
// - WorkBuffer: into W (scaled first for the inverse), then the copy to dst
//   when W is scratch;
// - Destination: straight into dst (all input was read before), scratch
//   never touched;
// - ScratchThenScaledCopy: unscaled into scratch, in place or not, then
//   dst[k] = scratch[k] * scale.
enum class SmallOutput { WorkBuffer, Destination, ScratchThenScaledCopy };

template <typename V, SmallOutput Out, bool Inverse, int N>
inline void emitResults(const V (&y)[N], typename V::Complex* dst, const typename V::Complex* src,
                        typename V::Complex* scratch, typename V::Real scale) {
  if constexpr (Out == SmallOutput::ScratchThenScaledCopy) {
    for (int k = 0; k < N; ++k) storeElement(scratch + k, y[k]);
    scalePass<V>(dst, scratch, scale, N);
  } else if constexpr (Out == SmallOutput::Destination) {
    for (int k = 0; k < N; ++k) storeElement(dst + k, Inverse ? mul(y[k], V::broadcast(scale)) : y[k]);
  } else {
    typename V::Complex* work = dst == src ? scratch : dst;
    for (int k = 0; k < N; ++k) storeElement(work + k, Inverse ? mul(y[k], V::broadcast(scale)) : y[k]);
    if (work != dst) copyPass<V>(dst, work, N);
  }
}

}  // namespace
}  // namespace tessel::amd64
