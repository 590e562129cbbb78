#pragma once
// The fixed-size AVX2 codelets' steps one element at a time, in plain scalar
// code: every operation one IEEE operation, std::fma where a step is fused.
// The tests require the vector codelets to give these bits, so a product of
// the wrong form (fused, plain, conjugate), a skipped or added multiplication
// by twiddle[0], a rotation made by a product or a scale in another place
// shows even where the accuracy bounds cannot see it.

#include <cstdint>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"
#include "tests/support/fft_models/scalar_complex.h"

namespace tessel::amd64::models {

using namespace tessel::fft_models;

template <typename C>
using Real = RealOfT<C>;

template <typename C>
std::vector<C> scaledIfInverse(std::vector<C> x, bool inverse) {
  if (inverse) {
    for (C& v : x) v = scale(v, Real<C>(1) / static_cast<Real<C>>(x.size()));
  }
  return x;
}

// 4 points: (a, b) = (x0 + x2, x1 + x3), (c, d) = (x0 - x2, x1 - x3);
// a + b, c + s*d, a - b, c - s*d.
template <typename C>
std::vector<C> radix4Size4(const std::vector<C>& x, const std::vector<C>&, bool inverse) {
  const C a = add(x[0], x[2]), b = add(x[1], x[3]), c = sub(x[0], x[2]), d = turn(sub(x[1], x[3]), inverse);
  return scaledIfInverse<C>({add(a, b), add(c, d), sub(a, b), sub(c, d)}, inverse);
}

// Iterative radix-2 over the bit-reversed input: span 2 without products,
// every later butterfly t = upper * twiddle[j*N/s] by the fused product
// (conjugate form inverse), j = 0 included when multiplyAtZero; lower + t,
// lower - t. The inverse scales the outputs.
template <typename C>
std::vector<C> radix2(const std::vector<C>& x, const std::vector<C>& tw, bool inverse, bool multiplyAtZero) {
  const auto n = static_cast<std::int64_t>(x.size());
  std::vector<C> a(x.size());
  int bits = 0;
  while ((std::int64_t{1} << bits) < n) ++bits;
  for (std::int64_t p = 0; p < n; ++p) {
    std::int64_t r = 0;
    for (int b = 0; b < bits; ++b) r |= ((p >> b) & 1) << (bits - 1 - b);
    a[p] = x[r];
  }
  for (std::int64_t s = 2; s <= n; s *= 2) {
    for (std::int64_t b = 0; b < n; b += s) {
      for (std::int64_t j = 0; j < s / 2; ++j) {
        const C lower = a[b + j], upper = a[b + j + s / 2];
        const bool multiply = s > 2 && (j > 0 || multiplyAtZero);
        const C t = multiply ? fusedProduct(upper, tw[j * (n / s)], inverse) : upper;
        a[b + j] = add(lower, t);
        a[b + j + s / 2] = sub(lower, t);
      }
    }
  }
  return scaledIfInverse(a, inverse);
}

template <typename C>
std::vector<C> radix2MultiplyingAtZero(const std::vector<C>& x, const std::vector<C>& tw, bool inverse) {
  return radix2(x, tw, inverse, true);
}
template <typename C>
std::vector<C> radix2SkippingZero(const std::vector<C>& x, const std::vector<C>& tw, bool inverse) {
  return radix2(x, tw, inverse, false);
}

// 8 points from the 4-point DFTs of the evens and the odds, exact quarter
// turns; twiddle[1] and twiddle[3] by fused products of the conjugated entry
// (inverse), twiddle[2] by the plain product, k = 0 not multiplied.
template <typename C>
std::vector<C> radix4Size8(const std::vector<C>& x, const std::vector<C>& tw, bool inverse) {
  const auto dft4 = [&](C a0, C a1, C a2, C a3) {
    const C s = add(a0, a2), d = sub(a0, a2), s2 = add(a1, a3), r = turn(sub(a1, a3), inverse);
    return std::vector<C>{add(s, s2), add(d, r), sub(s, s2), sub(d, r)};
  };
  const std::vector<C> e = dft4(x[0], x[2], x[4], x[6]);
  const std::vector<C> o = dft4(x[1], x[3], x[5], x[7]);
  const auto w = [&](int k) { return inverse ? conj(tw[k]) : tw[k]; };
  const C t[4] = {o[0], fusedProduct(o[1], w(1), false), plainProduct(o[2], w(2)), fusedProduct(o[3], w(3), false)};
  std::vector<C> out(8);
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  for (int k = 1; k < 4; ++k) {
    out[k] = add(e[k], t[k]);
    out[k + 4] = sub(e[k], t[k]);
  }
  return scaledIfInverse(out, inverse);
}

// 8 points in natural order: x_k +- x_k+4, exact quarter turns, then
// t_k = O_k * twiddle[k] fused (conjugate form inverse), k = 0 included when
// multiplyAtZero.
template <typename C>
std::vector<C> radix8Size8(const std::vector<C>& x, const std::vector<C>& tw, bool inverse, bool multiplyAtZero) {
  C s[4], m[4];
  for (int k = 0; k < 4; ++k) {
    s[k] = add(x[k], x[k + 4]);
    m[k] = sub(x[k], x[k + 4]);
  }
  const C e[4] = {add(s[0], s[2]), add(m[0], turn(m[2], inverse)), sub(s[0], s[2]), sub(m[0], turn(m[2], inverse))};
  const C o[4] = {add(s[1], s[3]), add(m[1], turn(m[3], inverse)), sub(s[1], s[3]), sub(m[1], turn(m[3], inverse))};
  std::vector<C> out(8);
  for (int k = 0; k < 4; ++k) {
    const C t = k > 0 || multiplyAtZero ? fusedProduct(o[k], tw[k], inverse) : o[k];
    out[k] = add(e[k], t);
    out[k + 4] = sub(e[k], t);
  }
  return scaledIfInverse(out, inverse);
}

template <typename C>
std::vector<C> radix8Size8MultiplyingAtZero(const std::vector<C>& x, const std::vector<C>& tw, bool inverse) {
  return radix8Size8(x, tw, inverse, true);
}
template <typename C>
std::vector<C> radix8Size8SkippingZero(const std::vector<C>& x, const std::vector<C>& tw, bool inverse) {
  return radix8Size8(x, tw, inverse, false);
}

// 16 = 4 x 4: column DFTs (rotation s), twiddles (twiddle[0..3], [0, 2, 4, 6],
// [0, 3, 6] and 0 - twiddle[1]) conjugated before their fused products
// (inverse), row DFTs with r = +i*q1, Z1 = q0 - r forward, q0 + r inverse.
inline std::vector<Complex64> radix16Size16(const std::vector<Complex64>& x, const std::vector<Complex64>& tw,
                                            bool inverse) {
  using C = Complex64;
  const C minusW1{0.0f - tw[1].re, 0.0f - tw[1].im};
  const C w[4][4] = {{}, {tw[0], tw[1], tw[2], tw[3]}, {tw[0], tw[2], tw[4], tw[6]}, {tw[0], tw[3], tw[6], minusW1}};
  C y[4][4];  // y[k1][j]
  for (int j = 0; j < 4; ++j) {
    const C s = add(x[j], x[j + 8]), d = sub(x[j], x[j + 8]), s2 = add(x[j + 4], x[j + 12]);
    const C r = turn(sub(x[j + 4], x[j + 12]), inverse);
    y[0][j] = add(s, s2);
    y[1][j] = add(d, r);
    y[2][j] = sub(s, s2);
    y[3][j] = sub(d, r);
    for (int k1 = 1; k1 < 4; ++k1) y[k1][j] = fusedProduct(y[k1][j], inverse ? conj(w[k1][j]) : w[k1][j], false);
  }
  std::vector<C> out(16);
  for (int k1 = 0; k1 < 4; ++k1) {
    const C p0 = add(y[k1][0], y[k1][2]), p1 = add(y[k1][1], y[k1][3]);
    const C q0 = sub(y[k1][0], y[k1][2]), r = plusI(sub(y[k1][1], y[k1][3]));
    out[k1] = add(p0, p1);
    out[k1 + 8] = sub(p0, p1);
    out[k1 + 4] = inverse ? add(q0, r) : sub(q0, r);
    out[k1 + 12] = inverse ? sub(q0, r) : add(q0, r);
  }
  return scaledIfInverse(out, inverse);
}

// 32 = 4 x 8: column DFTs with r = +i*(b - d), Y1 = (a - c) - r forward,
// (a - c) + r inverse; Y_k1[j] times twiddle[j*k1]; per row two 4-point DFTs
// (rotation s) joined by twiddle[4h], h = 0 included. Every twiddle is
// conjugated before its fused product in the inverse.
inline std::vector<Complex64> radix32Size32(const std::vector<Complex64>& x, const std::vector<Complex64>& tw,
                                            bool inverse) {
  using C = Complex64;
  const auto w = [&](int k) { return inverse ? conj(tw[k]) : tw[k]; };
  C rows[4][8];
  for (int j = 0; j < 8; ++j) {
    const C a = x[j], b = x[j + 8], c = x[j + 16], d = x[j + 24];
    const C s = add(a, c), s2 = add(b, d), m = sub(a, c), r = plusI(sub(b, d));
    rows[0][j] = add(s, s2);
    rows[2][j] = fusedProduct(sub(s, s2), w(2 * j), false);
    rows[1][j] = fusedProduct(inverse ? add(m, r) : sub(m, r), w(j), false);
    rows[3][j] = fusedProduct(inverse ? sub(m, r) : add(m, r), w(3 * j), false);
  }
  std::vector<C> out(32);
  for (int k1 = 0; k1 < 4; ++k1) {
    const C* u = rows[k1];
    const auto dft4 = [&](int first) {
      const C s04 = add(u[first], u[first + 4]), d04 = sub(u[first], u[first + 4]);
      const C s26 = add(u[first + 2], u[first + 6]), r = turn(sub(u[first + 2], u[first + 6]), inverse);
      return std::vector<C>{add(s04, s26), add(d04, r), sub(s04, s26), sub(d04, r)};
    };
    const std::vector<C> a = dft4(0), b = dft4(1);
    for (int h = 0; h < 4; ++h) {
      const C t = fusedProduct(b[h], w(4 * h), false);
      out[k1 + 4 * h] = add(a[h], t);
      out[k1 + 4 * (h + 4)] = sub(a[h], t);
    }
  }
  return scaledIfInverse(out, inverse);
}

}  // namespace tessel::amd64::models
