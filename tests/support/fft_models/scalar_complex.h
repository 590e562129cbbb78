#pragma once
// The scalar vocabulary of the bit models: complex operations one IEEE
// operation per part, in plain code (std::fma where the vector code fuses).

#include <cmath>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft_models {

template <typename C>
C add(C a, C b) {
  return {a.re + b.re, a.im + b.im};
}
template <typename C>
C sub(C a, C b) {
  return {a.re - b.re, a.im - b.im};
}
template <typename C>
C scale(C a, RealOfT<C> f) {
  return {a.re * f, a.im * f};
}
template <typename C>
C conj(C w) {
  return {w.re, -w.im};
}
// -i*x and +i*x, exact.
template <typename C>
C minusI(C x) {
  return {x.im, -x.re};
}
template <typename C>
C plusI(C x) {
  return {-x.im, x.re};
}
// s*x with s = -i forward, +i inverse.
template <typename C>
C turn(C x, bool inverse) {
  return inverse ? plusI(x) : minusI(x);
}
// The fused product x*w, or x*conj(w) when conjugate: t = (x.im*w.im,
// x.re*w.im) rounded, then one fused step per part.
template <typename C>
C fusedProduct(C x, C w, bool conjugate) {
  const RealOfT<C> tre = x.im * w.im;
  const RealOfT<C> tim = x.re * w.im;
  if (!conjugate) return {std::fma(x.re, w.re, -tre), std::fma(x.im, w.re, tim)};
  return {std::fma(x.re, w.re, tre), std::fma(x.im, w.re, -tim)};
}
// The plain product x*w: the four products rounded, then one subtraction
// and one addition.
template <typename C>
C plainProduct(C x, C w) {
  return {x.re * w.re - x.im * w.im, x.im * w.re + x.re * w.im};
}

}  // namespace tessel::fft_models
