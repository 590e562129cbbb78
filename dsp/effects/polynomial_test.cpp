/*
 * Pins down the polynomial evaluator at its edges: empty and single-coefficient input, infinite
 * and NaN x, coefficient order, separate rounding of product and sum, and use at compile time.
 */
#include "dsp/effects/polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace dsp::effects {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(EvaluatePowerPolynomial, EmptyIsZeroForAnyX) {
  for (double x : {0.0, -3.5, 1e300, kInf, -kInf, kNaN}) {
    const double r = EvaluatePowerPolynomial({}, x);
    EXPECT_EQ(r, 0) << x;
    // Negative zero also compares equal to 0, so the sign is checked separately.
    EXPECT_FALSE(std::signbit(r)) << x;
  }
}

TEST(EvaluatePowerPolynomial, SingleCoefficientIsItselfForAnyX) {
  const std::vector<double> c{-2.25};
  // A lone coefficient must come back without being multiplied by x; a term such as 0 * infinity
  // would turn it into NaN.
  for (double x : {0.0, 7.0, kInf, kNaN}) EXPECT_EQ(EvaluatePowerPolynomial(c, x), -2.25) << x;
}

TEST(EvaluatePowerPolynomial, AscendingPowers) {
  struct Case {
    std::vector<double> coefficients;
    double x;
    double expected;
  };
  const Case kCases[] = {
      {{1, 2, 3}, 2, 17},  // 3*2 + 2 = 8, then 8*2 + 1
      {{1, 2, 3}, -1, 2},
      {{0, 0, 0, 1}, 3, 27},
      {{5, 0, -1}, 0.5, 4.75},
      {{1, 1}, kInf, kInf},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluatePowerPolynomial(c.coefficients, c.x), c.expected) << c.x;
  // NaN equals nothing, itself included, so this case can't go in the table above.
  EXPECT_TRUE(std::isnan(EvaluatePowerPolynomial(std::vector<double>{1, 2}, kNaN)));
}

TEST(EvaluatePowerPolynomial, RoundsTheProductBeforeTheSum) {
  // (1+2^-30)^2 = 1 + 2^-29 + 2^-60: the product rounds to 1 + 2^-29 and the
  // sum cancels to exactly 0; a fused multiply-add would leave 2^-60.
  const double y = 1 + std::ldexp(1.0, -30);
  // The evaluator starts from r = y, forms y * y and then adds the negated rounded square.
  const std::vector<double> c{-(1 + std::ldexp(1.0, -29)), y};
  EXPECT_EQ(EvaluatePowerPolynomial(c, y), 0.0);
}

TEST(EvaluatePowerPolynomial, IsUsableInConstantExpressions) {
  constexpr double kCoefficients[] = {1, 2, 3};
  // A static_assert makes a loss of constant evaluation fail the build rather than a run.
  static_assert(EvaluatePowerPolynomial(kCoefficients, 2) == 17);
}

}  // namespace
}  // namespace dsp::effects
