#pragma once
// The closed-form 16-point transform: sixteen values in, sixteen out, by
// value, no memory and no table. Argument i carries x[bitrev4(i)] (the order
// 0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15); result k is
// sum_n x[n] * W_16^(+-n*k) in natural order, unscaled in both directions.
// Four radix-2 stages; every factor W_16^e is formed without a table: e = 0 is
// no product, e = 4 a swap of parts, e = 2 and 6 scale both parts by sqrt(1/2)
// before adding, the odd e are full products with cos(pi/8) and sin(pi/8).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/directed_arith.h"

namespace tessel::kernels {
namespace {

namespace fft16_detail {

template <ComplexElement C>
struct Constants;
template <>
struct Constants<Complex64> {
  static constexpr float c = std::bit_cast<float>(std::uint32_t{0x3f6c835e});
  static constexpr float s = std::bit_cast<float>(std::uint32_t{0x3ec3ef15});
  static constexpr float r = std::bit_cast<float>(std::uint32_t{0x3f3504f3});
};
template <>
struct Constants<Complex128> {
  static constexpr double c = std::bit_cast<double>(std::uint64_t{0x3fed906bcf328d46});
  static constexpr double s = std::bit_cast<double>(std::uint64_t{0x3fd87de2a6aea963});
  static constexpr double r = std::bit_cast<double>(std::uint64_t{0x3fe6a09e667f3bcd});
};

// x * W_16^E forward, x * W_16^(-E) inverse.
template <bool Forward, int E, ComplexElement C>
inline C rotate16(C x) {
  constexpr auto c = Constants<C>::c;
  constexpr auto s = Constants<C>::s;
  constexpr auto r = Constants<C>::r;
  // The odd factors: cos and sin of E*pi/8, sign by direction on the sine.
  constexpr auto sign = Forward ? -1 : 1;
  if constexpr (E == 0) {
    return x;
  } else if constexpr (E == 4) {
    return Forward ? C{x.im, -x.re} : C{-x.im, x.re};
  } else if constexpr (E == 2) {
    if constexpr (Forward) {
      return C{r * x.re + r * x.im, r * x.im - r * x.re};
    } else {
      return C{r * x.re - r * x.im, r * x.re + r * x.im};
    }
  } else if constexpr (E == 6) {
    if constexpr (Forward) {
      return C{r * x.im - r * x.re, -(r * x.re + r * x.im)};
    } else {
      return C{-(r * x.re + r * x.im), r * x.re - r * x.im};
    }
  } else if constexpr (E == 1) {
    return mul(x, C{c, sign * s});
  } else if constexpr (E == 3) {
    return mul(x, C{s, sign * c});
  } else if constexpr (E == 5) {
    return mul(x, C{-s, sign * c});
  } else {
    static_assert(E == 7);
    return mul(x, C{-c, sign * s});
  }
}

// One radix-2 stage of span M on the working set.
template <bool Forward, int M, ComplexElement C>
inline void stage(std::array<C, 16>& v) {
  constexpr int h = M / 2;
  forEachIndex<8>([&](auto p) {
    constexpr int pair = static_cast<int>(decltype(p)::value);
    constexpr int b = (pair / h) * M;
    constexpr int j = pair % h;
    const C u = v[b + j];
    const C t = rotate16<Forward, j * (16 / M)>(v[b + j + h]);
    v[b + j] = add(u, t);
    v[b + j + h] = sub(u, t);
  });
}

}  // namespace fft16_detail

// Always inlined: with several codelets calling it in one source, GCC would
// otherwise share one out-of-line copy, which costs the 16-point codelet most
// of its speed.
template <bool Forward, ComplexElement C>
[[gnu::always_inline]] inline std::array<C, 16> fft16(std::array<C, 16> v) {
  fft16_detail::stage<Forward, 2>(v);
  fft16_detail::stage<Forward, 4>(v);
  fft16_detail::stage<Forward, 8>(v);
  fft16_detail::stage<Forward, 16>(v);
  return v;
}

inline constexpr auto& fft16Complex64 = fft16<true, Complex64>;
inline constexpr auto& fft16Complex64Inverse = fft16<false, Complex64>;
inline constexpr auto& fft16Complex128 = fft16<true, Complex128>;
inline constexpr auto& fft16Complex128Inverse = fft16<false, Complex128>;

}  // namespace
}  // namespace tessel::kernels
