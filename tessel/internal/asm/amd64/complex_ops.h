#pragma once
// The three ways a vector kernel applies a root of unity, written once over
// the vector layer (any V of vec_*.h with the operations named). A kernel
// states at each step which one it uses: the choice shows in the last bits.
// Include inside a target region, after the backend's vector header.
//
//   rotate(x, mask)       exact ±i: swap the parts, flip one sign per element.
//                         With a mask of the sign bit in the imaginary slots
//                         ("NegOdd", maskNegHiPS) it is -i*x = (x.im, -x.re);
//                         in the real slots ("NegEven", maskNegLoPS),
//                         +i*x = (-x.im, x.re). No rounding.
//   Split{re, im}         a twiddle held split: each element's real part in
//                         both of its slots, and its imaginary part likewise.
//   fusedProduct(x, w)    AVX families: t = (x.im*w.im, x.re*w.im) rounded,
//                         then x.re*w.re - t.re and x.im*w.re + t.im, each
//                         one fused multiply-add (fmaddsub).
//   fusedProductConj(x, w)  the same with w conjugated: x.re*w.re + t.re and
//                         x.im*w.re - t.im (fmsubadd).
//   plainProduct(x, w)    SSE3 (and AVX kernels that ask for it): the four
//                         products rounded, then one add-subtract:
//                         x.re*w.re - x.im*w.im, x.im*w.re + x.re*w.im.
//   plainProductSignMask(x, w, negLo)  SSE2 double precision:
//                         (x.re*w.re, x.re*w.im) + (-(x.im*w.im), x.im*w.re),
//                         the second term the duplicated imaginary part times
//                         the swapped twiddle with its real slot negated by
//                         maskNegLoPD; the same numbers as plainProduct.

namespace tessel::amd64 {
namespace {

template <typename V>
struct Split {
  V re;
  V im;
};

template <typename V>
inline Split<V> split(V w) {
  return {dupRe(w), dupIm(w)};
}

template <typename V>
inline V rotate(V x, V mask) {
  return xorBits(swapReIm(x), mask);
}

template <typename V>
inline V fusedProduct(V x, Split<V> w) {
  return fmaddsub(x, w.re, mul(swapReIm(x), w.im));
}

template <typename V>
inline V fusedProductConj(V x, Split<V> w) {
  return fmsubadd(x, w.re, mul(swapReIm(x), w.im));
}

template <typename V>
inline V plainProduct(V x, Split<V> w) {
  return addsub(mul(x, w.re), mul(swapReIm(x), w.im));
}

template <typename V>
inline V plainProductSignMask(V x, V w, V negLo) {
  return add(mul(dupRe(x), w), mul(dupIm(x), xorBits(swapReIm(w), negLo)));
}

}  // namespace
}  // namespace tessel::amd64
