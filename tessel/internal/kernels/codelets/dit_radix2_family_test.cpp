#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/in_place_test_support.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Radix2;

template <typename C>
using DitRadix2FamilyTest = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(DitRadix2FamilyTest, portable_test::Precisions);

// A dst longer than src that starts at src is in place: the bit-reversed
// first stage must not overwrite source elements it has yet to read.
TYPED_TEST(DitRadix2FamilyTest, LongerDstAtSrcIsInPlace) {
  for (const auto& row : portable_test::familyRows<TypeParam>(kFamily)) {
    EXPECT_TRUE(testing::InPlaceWithLongerDst(portable_test::subjectOf(row), 3));
  }
}

// The stages of the family in long double with the given table: span s
// multiplies j = 0 by twiddle[0] from span `firstJ0Span` on.
template <typename C>
std::vector<std::complex<long double>> radix2Model(std::span<const C> x, std::span<const C> twiddle, bool inverse,
                                                   std::size_t firstJ0Span) {
  using L = std::complex<long double>;
  const std::size_t n = x.size();
  const int bits = std::countr_zero(n);
  std::vector<L> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t r = 0;
    for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1U) << (bits - 1 - b);
    v[i] = L(x[r].re, x[r].im);
  }
  for (std::size_t s = 2; s <= n; s *= 2) {
    for (std::size_t b = 0; b < n; b += s) {
      for (std::size_t j = 0; j < s / 2; ++j) {
        L c = v[b + j + s / 2];
        if (s > 2 && (j != 0 || s >= firstJ0Span)) {
          const C w = twiddle[j * (n / s)];
          c *= L(w.re, inverse ? -w.im : w.im);
        }
        const L a = v[b + j];
        v[b + j] = a + c;
        v[b + j + s / 2] = a - c;
      }
    }
  }
  if (inverse) {
    for (L& e : v) e /= static_cast<long double>(n);
  }
  return v;
}

// With twiddle[0] = 2 + 0i the 128- and 512-point members multiply by it in
// every stage from span 4 on, the 256-point members from span 32 on.
TYPED_TEST(DitRadix2FamilyTest, TwiddleZeroIsMultipliedWhereStated) {
  using C = TypeParam;
  const long double tolerance = sizeof(RealOfT<C>) == 4 ? 1e-5L : 1e-13L;
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
    auto twiddle = conformance::ForwardTable<C>(row.n);
    twiddle[0] = C{2, 0};
    const auto x = conformance::RandomInput<C>(row.n, 8);
    const auto got = portable_test::callOutOfPlace<C>(row, x, twiddle);
    const auto want = radix2Model<C>(x, twiddle, row.inverse, row.n == 256 ? 32 : 4);
    long double error = 0, norm = 0;
    for (std::size_t k = 0; k < got.size(); ++k) {
      error += std::norm(std::complex<long double>(got[k].re, got[k].im) - want[k]);
      norm += std::norm(want[k]);
    }
    EXPECT_LE(std::sqrt(error), tolerance * std::sqrt(norm)) << row.name;
  }
}

}  // namespace
}  // namespace tessel::kernels
