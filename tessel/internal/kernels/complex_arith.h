#pragma once
// Scalar complex arithmetic on our element types, each part one IEEE operation
// in the precision of the type. Products are the plain (ac - bd) + i(ad + bc);
// rotations by -i and +i swap and negate parts, never multiply.

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

template <typename C>
inline C add(C a, C b) {
  return C{a.re + b.re, a.im + b.im};
}

template <typename C>
inline C sub(C a, C b) {
  return C{a.re - b.re, a.im - b.im};
}

template <typename C>
inline C mul(C a, C b) {
  return C{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// a - i*b
template <typename C>
inline C subTimesI(C a, C b) {
  return C{a.re + b.im, a.im - b.re};
}

// a + i*b
template <typename C>
inline C addTimesI(C a, C b) {
  return C{a.re - b.im, a.im + b.re};
}

// Both parts times a real factor.
template <typename C>
inline C scale(C a, RealOfT<C> s) {
  return C{a.re * s, a.im * s};
}

template <typename C>
inline C conj(C a) {
  return C{a.re, -a.im};
}

}  // namespace tessel::kernels
