#pragma once
// One radix-4 butterfly name for code written once for both precisions: it
// picks the precision's own butterfly, so the results are that butterfly's
// bit for bit. Only the two complex element types are accepted (at compile
// time). No twiddles, no scaling.

#include <array>
#include <concepts>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/butterflies.h"

namespace tessel::kernels {

template <ComplexElement T>
inline std::array<T, 4> butterfly4Forward(T a0, T a1, T a2, T a3) {
  if constexpr (std::same_as<T, Complex64>) {
    return butterfly4ForwardComplex64(a0, a1, a2, a3);
  } else {
    return butterfly4ForwardComplex128(a0, a1, a2, a3);
  }
}

template <ComplexElement T>
inline std::array<T, 4> butterfly4Inverse(T a0, T a1, T a2, T a3) {
  if constexpr (std::same_as<T, Complex64>) {
    return butterfly4InverseComplex64(a0, a1, a2, a3);
  } else {
    return butterfly4InverseComplex128(a0, a1, a2, a3);
  }
}

}  // namespace tessel::kernels
