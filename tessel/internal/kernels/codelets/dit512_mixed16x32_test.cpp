#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include "tessel/internal/kernels/codelets/radix32_from16.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Mixed16x32;

template <typename C>
using Dit512Mixed16x32Test = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(Dit512Mixed16x32Test, portable_test::Precisions);

// The m-point DFT of the given values in long double, unscaled.
template <typename C>
std::vector<std::complex<long double>> dft(const std::vector<C>& v, bool inverse) {
  using L = std::complex<long double>;
  const std::size_t m = v.size();
  std::vector<L> out(m);
  for (std::size_t k = 0; k < m; ++k) {
    L sum = 0;
    for (std::size_t j = 0; j < m; ++j) {
      const long double angle = (inverse ? 2 : -2) * std::numbers::pi_v<long double> *
                                static_cast<long double>((j * k) % m) / static_cast<long double>(m);
      sum += L(v[j].re, v[j].im) * L(std::cos(angle), std::sin(angle));
    }
    out[k] = sum;
  }
  return out;
}

// Forward: scratch[c + 16*k2] is result k2 of column c's 32-point transform
// times twiddle[c*k2], and dst the 16-point transforms of its rows. Inverse:
// scratch[16*j + i] is result i of column j's inverse 16-point transform
// times conj(twiddle[j*i]), and dst the scaled inverse 32-point transforms
// of its stride-16 columns.
TYPED_TEST(Dit512Mixed16x32Test, ScratchHoldsTheFirstStep) {
  using C = TypeParam;
  using L = std::complex<long double>;
  const long double tolerance = sizeof(RealOfT<C>) == 4 ? 1e-5L : 1e-13L;
  const auto x = conformance::RandomInput<C>(512, 11);
  const auto twiddle = conformance::ForwardTable<C>(512);
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
    std::vector<C> scratch;
    const std::vector<C> y = portable_test::callOutOfPlace<C>(row, x, twiddle, scratch);
    const std::size_t columns = row.inverse ? 32 : 16;
    const std::size_t length = row.inverse ? 16 : 32;
    long double error = 0, norm = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      std::vector<C> column(length);
      for (std::size_t r = 0; r < length; ++r) column[r] = x[c + columns * r];
      const auto want = dft(column, row.inverse);
      for (std::size_t r = 0; r < length; ++r) {
        const C w = twiddle[c * r];
        const L stored = row.inverse ? L(scratch[16 * c + r].re, scratch[16 * c + r].im)
                                     : L(scratch[c + 16 * r].re, scratch[c + 16 * r].im);
        const L expected = want[r] * L(w.re, row.inverse ? -w.im : w.im);
        error += std::norm(stored - expected);
        norm += std::norm(expected);
      }
    }
    EXPECT_LE(std::sqrt(error), tolerance * std::sqrt(norm)) << row.name;

    for (std::size_t g = 0; g < (row.inverse ? 16 : 32); ++g) {
      bool same = true;
      if (row.inverse) {
        std::array<C, 32> z;
        radix32From16<false, 16, C>([&](std::size_t j) { return scratch[g + 16 * j]; }, twiddle.data(),
                                    [&](std::size_t q, C v) { z[q] = v; });
        for (std::size_t q = 0; q < 32; ++q) {
          same = same && portable_test::sameBits(mul(z[q], C{RealOfT<C>(1) / 512, 0}), y[g + 16 * q]);
        }
      } else {
        std::array<C, 16> a;
        for (std::size_t i = 0; i < 16; ++i) a[i] = scratch[16 * g + bitReversed16[i]];
        const auto z = fft16<true>(a);
        for (std::size_t k1 = 0; k1 < 16; ++k1) same = same && portable_test::sameBits(z[k1], y[g + 32 * k1]);
      }
      EXPECT_TRUE(same) << row.name << ": second step " << g << " does not follow from scratch";
    }
  }
}

// An output that overflows in the second step alone (a constant of a
// hundredth of the largest value: 16c stays finite, 512c does not) has an
// infinite real part; the complex scale makes its imaginary part NaN.
TYPED_TEST(Dit512Mixed16x32Test, ComplexScaleTurnsTheOtherPartOfAnInfinityNaN) {
  using C = TypeParam;
  using T = RealOfT<C>;
  const std::vector<C> x(512, C{std::numeric_limits<T>::max() / 100, 0});
  const auto twiddle = conformance::ForwardTable<C>(512);
  const auto y = portable_test::callOutOfPlace<C>(portable_test::familyRows<C>(kFamily)[1], x, twiddle);
  EXPECT_EQ(y[0].re, std::numeric_limits<T>::infinity());
  EXPECT_TRUE(std::isnan(y[0].im));
}

}  // namespace
}  // namespace tessel::kernels
