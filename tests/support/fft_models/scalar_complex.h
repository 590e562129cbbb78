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
// -i*x and +i*x, exact.
template <typename C>
C minusI(C x) {
  return {x.im, -x.re};
}
template <typename C>
C plusI(C x) {
  return {-x.im, x.re};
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

}  // namespace tessel::fft_models
