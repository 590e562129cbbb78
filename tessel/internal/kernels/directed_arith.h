#pragma once
// Arithmetic whose direction is a template parameter, so that a forward and an
// inverse kernel share one body: the rotation is -i forward and +i inverse,
// a twiddle multiplies as it stands forward and conjugated inverse. Plus a
// loop over compile-time indices for the straight-line kernels.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "tessel/internal/kernels/complex_arith.h"

namespace tessel::kernels {

// a + rot(b): a - i*b forward, a + i*b inverse.
template <bool Forward, typename C>
inline C plusRotated(C a, C b) {
  if constexpr (Forward) {
    return subTimesI(a, b);
  } else {
    return addTimesI(a, b);
  }
}

// a - rot(b): a + i*b forward, a - i*b inverse.
template <bool Forward, typename C>
inline C minusRotated(C a, C b) {
  return plusRotated<!Forward>(a, b);
}

// A twiddle entry as a kernel of this direction uses it: as it stands
// forward, conjugated inverse.
template <bool Forward, typename C>
inline C directed(C w) {
  if constexpr (Forward) {
    return w;
  } else {
    return conj(w);
  }
}

// x * w forward, x * conj(w) inverse, as a full complex product.
template <bool Forward, typename C>
inline C twiddled(C x, C w) {
  return mul(x, directed<Forward>(w));
}

// f(std::integral_constant<std::size_t, I>{}) for I = 0 .. N-1, written out
// by the compiler: every index in the body is a constant.
template <std::size_t N, typename F>
inline void forEachIndex(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (f(std::integral_constant<std::size_t, I>{}), ...);
  }(std::make_index_sequence<N>{});
}

}  // namespace tessel::kernels
