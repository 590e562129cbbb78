#pragma once
// The radix-2 stages of span 2 .. N written out on N local values that hold
// the input in bit-reversed order: j = 0 never multiplied, the factors
// twiddle[1 .. N/2) each read once (and conjugated once, inverse) and full
// products; the result in natural order, unscaled.

#include <array>
#include <bit>
#include <cstddef>

#include "tessel/internal/kernels/directed_arith.h"

namespace tessel::kernels {
namespace {

template <bool Forward, std::size_t N, typename C>
inline void radix2Stages(std::array<C, N>& v, const C* twiddle) {
  std::array<C, N / 2> w;
  forEachIndex<N / 2 - 1>([&](auto i) {
    constexpr std::size_t k = decltype(i)::value + 1;
    w[k] = directed<Forward>(twiddle[k]);
  });
  forEachIndex<std::countr_zero(N)>([&](auto level) {
    constexpr std::size_t s = std::size_t{2} << decltype(level)::value;
    constexpr std::size_t h = s / 2;
    forEachIndex<N / 2>([&](auto p) {
      constexpr std::size_t b = (decltype(p)::value / h) * s;
      constexpr std::size_t j = decltype(p)::value % h;
      const C a = v[b + j];
      C c = v[b + j + h];
      if constexpr (j != 0) c = mul(c, w[j * (N / s)]);
      v[b + j] = add(a, c);
      v[b + j + h] = sub(a, c);
    });
  });
}

}  // namespace
}  // namespace tessel::kernels
