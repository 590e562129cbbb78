#pragma once
// The AVX2 radix-4 transform one element at a time, in plain scalar code:
// every operation one IEEE operation in the order the kernels promise, and
// std::fma exactly where they fuse. It shares nothing with the code it checks
// but the library's one sine and cosine routine (it has its own input order,
// table layout, butterfly, products and scale), so the tests can require the
// kernels, the drivers, the prepared tables and the 384-point codelet to give
// these bits.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <sstream>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/math/sincos.h"
#include "tests/support/fft_models/scalar_complex.h"

namespace tessel::amd64::radix4model {

using namespace tessel::fft_models;

template <typename C>
using Real = RealOfT<C>;

// What the model may get wrong on purpose, so a test can show that its inputs
// tell the kernels' choices from the alternatives.
struct Variant {
  bool fused = true;       // false: the four products rounded, then subtract and add
  bool scaleFirst = true;  // false: the scale applied to the finished transform
};

// x times the twiddle w: t = (x.im*w.im, x.re*w.im) rounded first, then
// x.re*w.re - t.re and x.im*w.re + t.im, each one fused multiply-add.
template <typename C>
C times(C x, C w, const Variant& v = {}) {
  return v.fused ? fusedProduct(x, w, false) : plainProduct(x, w);
}

inline int log2Of(std::int64_t n) { return std::countr_zero(static_cast<std::uint64_t>(n)); }

// n when log2 n is even, else n/2 (joined by one radix-2 stage).
inline std::int64_t radix4Length(std::int64_t n) { return log2Of(n) % 2 == 0 ? n : n / 2; }

// value's base-4 digits reversed over `digits` digits.
inline std::int64_t reverseBase4(std::int64_t value, int digits) {
  std::int64_t reversed = 0;
  for (int i = 0; i < digits; ++i) {
    reversed = reversed * 4 + value % 4;
    value /= 4;
  }
  return reversed;
}

// Position j of the first stage's input: the base-4 digit reversal of j, or,
// when the transform ends in a radix-2 stage, the even elements in digit
// reversed order followed by the odd ones.
inline std::vector<std::int64_t> inputOrder(std::int64_t n) {
  std::vector<std::int64_t> p(static_cast<std::size_t>(n));
  const std::int64_t c = radix4Length(n);
  for (std::int64_t j = 0; j < n; ++j) {
    p[static_cast<std::size_t>(j)] =
        c == n ? reverseBase4(j, log2Of(n) / 2) : j / (n / 2) + 2 * reverseBase4(j % (n / 2), log2Of(n / 2) / 2);
  }
  return p;
}

// W_n^m = e^(-+2*pi*i*m/n): the angle ((m mod n) * (2*s*pi)) / n in double
// precision, s = -1 forward and +1 inverse, each part rounded on the store.
template <typename C>
C root(std::int64_t n, std::int64_t m, bool inverse) {
  const double twoSPi = 2.0 * (inverse ? 1.0 : -1.0) * std::numbers::pi;
  const double angle = static_cast<double>(m % n) * twoSPi / static_cast<double>(n);
  const math::SinCosValue v = math::SinCos(angle);
  return {static_cast<Real<C>>(v.cos), static_cast<Real<C>>(v.sin)};
}

// n + 4 entries: per radix-4 stage of span d, from index d/4 - 4, rows
// k = 1..3 of d/4 entries W_d^(k*j); the radix-2 row W_n^j from c - 4; the
// rest zero.
template <typename C>
std::vector<C> preparedTable(std::int64_t n, bool inverse) {
  std::vector<C> table(static_cast<std::size_t>(n + 4), C{0, 0});
  const std::int64_t c = radix4Length(n);
  for (std::int64_t d = 16; d <= c; d *= 4) {
    const std::int64_t e = d / 4;
    for (std::int64_t k = 1; k <= 3; ++k) {
      for (std::int64_t j = 0; j < e; ++j) {
        table[static_cast<std::size_t>(d / 4 - 4 + (k - 1) * e + j)] = root<C>(n, k * j * (n / d), inverse);
      }
    }
  }
  if (c == n / 2) {
    for (std::int64_t j = 0; j < n / 2; ++j) table[static_cast<std::size_t>(c - 4 + j)] = root<C>(n, j, inverse);
  }
  return table;
}

// The transform of src (n = its length, a power of two from 16 to 65536)
// with the prepared table of n and the direction; every output multiplied by
// `factor`, which the first stage applies.
template <typename C>
std::vector<C> transform(const std::vector<C>& src, const std::vector<C>& tw, bool inverse, Real<C> factor,
                         const Variant& v = {}) {
  const auto n = static_cast<std::int64_t>(src.size());
  const std::int64_t c = radix4Length(n);
  const std::vector<std::int64_t> p = inputOrder(n);
  auto butterfly = [&](C(&x)[4]) {
    const C a0 = add(x[0], x[2]), a1 = sub(x[0], x[2]), a2 = add(x[1], x[3]), a3 = sub(x[1], x[3]);
    x[0] = add(a0, a2);
    x[2] = sub(a0, a2);
    x[1] = add(a1, turn(a3, inverse));
    x[3] = add(a1, turn(a3, !inverse));
  };
  auto at = [](std::int64_t i) { return static_cast<std::size_t>(i); };

  std::vector<C> w(src.size());
  const Real<C> firstScale = v.scaleFirst ? factor : Real<C>(1);
  for (std::int64_t g = 0; g < n / 4; ++g) {
    C x[4];
    for (std::int64_t k = 0; k < 4; ++k) x[k] = src[at(p[at(4 * g + k)])];
    butterfly(x);
    for (std::int64_t k = 0; k < 4; ++k) w[at(4 * g + k)] = scale(x[k], firstScale);
  }
  for (std::int64_t d = 16; d <= c; d *= 4) {
    const std::int64_t e = d / 4, t = d / 4 - 4;
    for (std::int64_t b = 0; b < n; b += d) {
      for (std::int64_t j = 0; j < e; ++j) {
        C x[4] = {w[at(b + j)]};
        for (std::int64_t k = 1; k < 4; ++k) x[k] = times(w[at(b + j + k * e)], tw[at(t + (k - 1) * e + j)], v);
        butterfly(x);
        for (std::int64_t k = 0; k < 4; ++k) w[at(b + j + k * e)] = x[k];
      }
    }
  }
  if (c == n / 2) {
    for (std::int64_t j = 0; j < n / 2; ++j) {
      const C x0 = w[at(j)];
      const C u = times(w[at(j + n / 2)], tw[at(c - 4 + j)], v);
      w[at(j)] = add(u, x0);
      w[at(j + n / 2)] = sub(x0, u);
    }
  }
  if (!v.scaleFirst) {
    for (C& y : w) y = scale(y, factor);
  }
  return w;
}

// The drivers' scale: 1 forward, the quotient 1/n in the precision inverse.
template <typename C>
Real<C> driverScale(std::int64_t n, bool inverse) {
  return inverse ? Real<C>(1) / static_cast<Real<C>>(n) : Real<C>(1);
}

// Every element the same bit pattern (so -0 is not 0 and NaN equals itself);
// else the first element that differs.
template <typename C>
::testing::AssertionResult sameBits(const std::vector<C>& got, const std::vector<C>& want) {
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << got.size() << " elements, not " << want.size();
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (std::memcmp(&got[i], &want[i], sizeof(C)) != 0) {
      std::ostringstream text;
      text << std::hexfloat << "element " << i << " is (" << got[i].re << ", " << got[i].im << "), the model gives ("
           << want[i].re << ", " << want[i].im << ")";
      return ::testing::AssertionFailure() << text.str();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tessel::amd64::radix4model
