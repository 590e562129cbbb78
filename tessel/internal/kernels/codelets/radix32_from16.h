#pragma once
// The 32-point transform the two-factor codelets build on: the even members
// v[2m] and the odd members v[2m + 1] each through the closed-form 16-point
// transform (handed over in bit-reversed order of m), then one block of a
// radix-2 stage of span 32: y[k] = E[k] + b, y[k + 16] = E[k] - b with
// b = O[k] * twiddle[k * Stride] (conjugated inverse), b = O[0] unmultiplied
// for k = 0. Stride is N/32 of the calling codelet's table. Both 16-point
// transforms are done before any result is handed out; y is in natural
// order and unscaled.

#include <array>
#include <cstddef>
#include <type_traits>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/codelets/fft16.h"

namespace tessel::kernels {
namespace {

// Position i of the 16-point argument list carries value bitReversed16[i].
inline constexpr std::array<std::size_t, 16> bitReversed16 = {0, 8, 4, 12, 2, 10, 6, 14,
                                                              1, 9, 5, 13, 3, 11, 7, 15};

// member(i) gives v[i], i < 32; out(k, y[k]) takes each result, k < 32.
template <bool Forward, std::size_t Stride, ComplexElement C, typename Member, typename Out>
inline void radix32From16(Member&& member, const C* twiddle, Out&& out) {
  std::array<C, 16> even;
  std::array<C, 16> odd;
  forEachIndex<16>([&](auto i) {
    constexpr std::size_t m = bitReversed16[decltype(i)::value];
    even[i] = member(2 * m);
    odd[i] = member(2 * m + 1);
  });
  const std::array<C, 16> e = fft16<Forward>(even);
  const std::array<C, 16> o = fft16<Forward>(odd);
  out(std::integral_constant<std::size_t, 0>{}, add(e[0], o[0]));
  out(std::integral_constant<std::size_t, 16>{}, sub(e[0], o[0]));
  forEachIndex<15>([&](auto i) {
    constexpr std::size_t k = decltype(i)::value + 1;
    const C b = twiddled<Forward>(o[k], twiddle[k * Stride]);
    out(std::integral_constant<std::size_t, k>{}, add(e[k], b));
    out(std::integral_constant<std::size_t, k + 16>{}, sub(e[k], b));
  });
}

}  // namespace
}  // namespace tessel::kernels
