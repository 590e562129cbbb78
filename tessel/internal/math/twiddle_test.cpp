/*
 * Holds ComputeTwiddleFactors to its accuracy in both precisions. Empty and one-element tables
 * come first, then the four quarter turns, where the tiny rounding residues have to be present.
 * After that the single table is compared bit for bit with the rounded double table, and both
 * tables are measured against sines and cosines taken in long double. The sweeping tests share one
 * list of lengths, and SCOPED_TRACE together with the streamed k names the length and index of a
 * failure.
 */
#include "tessel/internal/math/twiddle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessel::math {
namespace {

// e^(-2*pi*i*k/n) in long double, from the exact fraction k/n.
struct Reference {
  long double re;
  long double im;
};
// The product and the division are done in long double, so where that type is wider than double
// the reference error is far below the bounds used here. For k = 1, n = 4 the angle is -pi/2 and
// the result is close to (0, -1).
Reference reference(std::int64_t k, std::int64_t n) {
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  const long double angle = -2.0L * kPi * static_cast<long double>(k) / static_cast<long double>(n);
  return {std::cos(angle), std::sin(angle)};
}

const std::vector<std::int64_t>& testLengths() {
  // Built on the first call and kept, since the sweeping tests all walk it. It holds 72 lengths: 1
  // to 64 without gaps, then eight larger ones that mix powers of two with lengths such as 100 and
  // 5000.
  static const std::vector<std::int64_t> lengths = [] {
    std::vector<std::int64_t> v;
    for (std::int64_t n = 1; n <= 64; ++n) v.push_back(n);
    for (std::int64_t n : {96, 100, 384, 1000, 1024, 4096, 5000, 65536}) v.push_back(n);
    return v;
  }();
  return lengths;
}

TEST(ComputeTwiddleFactors, NothingBelowLengthOne) {
  for (std::int64_t n : {0, -3}) {
    EXPECT_TRUE(ComputeTwiddleFactors<Complex64>(n).empty()) << n;
    EXPECT_TRUE(ComputeTwiddleFactors<Complex128>(n).empty()) << n;
  }
}

TEST(ComputeTwiddleFactors, LengthOneIsOneMinusZeroI) {
  const auto single = ComputeTwiddleFactors<Complex64>(1);
  const auto dual = ComputeTwiddleFactors<Complex128>(1);
  ASSERT_EQ(single.size(), 1u);
  ASSERT_EQ(dual.size(), 1u);
  // Bits are compared because -0.0 == 0.0 would hide the sign. For k = 0 the angle is 0 times a
  // negative constant, which is -0.0, and the sine of -0.0 is -0.0, hence the lone sign bit in the
  // imaginary part.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(single.view()[0].re), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(single.view()[0].im), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(dual.view()[0].re), 0x3FF0000000000000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(dual.view()[0].im), 0x8000000000000000u);
}

// Quarter turns come from their own angles: no entry is snapped to 0 or +-1,
// and entry 3 is not the conjugate of entry 1.
TEST(ComputeTwiddleFactors, FourPointsInDoublePrecision) {
  struct Expected {
    double re;
    double im;
  };
  // Four significant digits of what double arithmetic yields. The angle for k = 1 is the double
  // nearest -pi/2, not -pi/2 itself, so its cosine is 6.123e-17 and not 0.
  constexpr Expected kExpected[] = {{1, -0.0}, {6.123e-17, -1}, {-1, -1.225e-16}, {-1.837e-16, 1}};
  const auto table = ComputeTwiddleFactors<Complex128>(4);
  ASSERT_EQ(table.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Complex128 w = table.view()[k];
    // The tolerance is relative, as an absolute one would accept 0 in place of 6.123e-17. Where
    // the expected part is zero the tolerance is zero too, so the value must then equal zero
    // exactly.
    EXPECT_NEAR(w.re, kExpected[k].re, 5e-4 * std::fabs(kExpected[k].re));
    EXPECT_NEAR(w.im, kExpected[k].im, 5e-4 * std::fabs(kExpected[k].im));
    // EXPECT_NEAR cannot tell -0.0 from 0.0, so the signs are checked apart.
    EXPECT_EQ(std::signbit(w.re), std::signbit(kExpected[k].re));
    EXPECT_EQ(std::signbit(w.im), std::signbit(kExpected[k].im));
  }
  // The cosine of the double nearest pi/2.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(table.view()[1].re), 0x3C91A62633145C00u);
}

TEST(ComputeTwiddleFactors, SinglePrecisionIsTheDoubleTableRounded) {
  for (std::int64_t n : testLengths()) {
    SCOPED_TRACE(n);
    const auto single = ComputeTwiddleFactors<Complex64>(n);
    const auto dual = ComputeTwiddleFactors<Complex128>(n);
    ASSERT_EQ(single.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(dual.size(), static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < single.size(); ++k) {
      const Complex64 w = single.view()[k];
      const Complex128 d = dual.view()[k];
      // Comparing bit patterns makes the sign of zero count, as in the -0.0 imaginary part of
      // entry 0.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(w.re), std::bit_cast<std::uint32_t>(static_cast<float>(d.re))) << k;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(w.im), std::bit_cast<std::uint32_t>(static_cast<float>(d.im))) << k;
    }
  }
  // The tiny parts of the quarter turns survive the rounding.
  const auto four = ComputeTwiddleFactors<Complex64>(4);
  // A float can hold 6.1e-17, as its normal range goes down to about 1e-38, so narrowing must not
  // flush these to zero.
  EXPECT_NE(four.view()[1].re, 0.0f);
  EXPECT_NE(four.view()[2].im, 0.0f);
  EXPECT_NE(four.view()[3].re, 0.0f);
}

// Rounding a double within a few 1e-16 of the true root to float is off by at
// most half a float ulp, which is at most 2^-24 of the magnitude.
TEST(ComputeTwiddleFactors, SinglePrecisionAgainstLongDoubleReference) {
  // The absolute part of the bound carries entries whose true value is near zero. At n = 4, k = 1
  // the real part is 6.1e-17 while the reference is almost 0, so the relative term alone would
  // reject it.
  constexpr long double kDoubleError = 4e-15L;
  for (std::int64_t n : testLengths()) {
    SCOPED_TRACE(n);
    const auto table = ComputeTwiddleFactors<Complex64>(n);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k) {
      const Reference ref = reference(k, n);
      const Complex64 w = table.view()[static_cast<std::size_t>(k)];
      ASSERT_LE(std::fabs(w.re - ref.re), std::ldexp(std::fabs(ref.re), -24) + kDoubleError) << k;
      ASSERT_LE(std::fabs(w.im - ref.im), std::ldexp(std::fabs(ref.im), -24) + kDoubleError) << k;
    }
  }
}

TEST(ComputeTwiddleFactors, DoublePrecisionAgainstLongDoubleReference) {
  // The angle comes close to 2*pi, where neighbouring doubles lie 8.9e-16 apart. Rounding in the
  // constant, the product and the quotient adds up to a few such steps, and sine and cosine do not
  // enlarge an angle error.
  constexpr long double kBound = 4e-15L;
  for (std::int64_t n : testLengths()) {
    SCOPED_TRACE(n);
    const auto table = ComputeTwiddleFactors<Complex128>(n);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k) {
      const Reference ref = reference(k, n);
      const Complex128 w = table.view()[static_cast<std::size_t>(k)];
      ASSERT_LE(std::fabs(w.re - ref.re), kBound) << k;
      ASSERT_LE(std::fabs(w.im - ref.im), kBound) << k;
    }
  }
}

}  // namespace
}  // namespace tessel::math
