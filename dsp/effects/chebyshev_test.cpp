/*
 * Checks the coefficient table in independent ways: against a closed form in integer arithmetic,
 * against rows written out by hand, and by evaluating each row as a polynomial and comparing it
 * with cos(n * theta). The closed form shares no code with the recurrence that builds the table,
 * so an error in one is not hidden by the other.
 */
#include "dsp/effects/chebyshev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "dsp/effects/polynomial.h"

namespace dsp::effects {
namespace {

std::int64_t binomial(std::int64_t n, std::int64_t k) {
  // The closed form relies on this zero: for k = 0 it asks for C(n-1, -1).
  if (k < 0 || n < 0 || k > n) return 0;
  std::int64_t r = 1;
  // Multiplying before dividing keeps each division exact, since r is itself a binomial after
  // every step. C(5, 2) goes 1, 4, 10.
  for (std::int64_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// Closed form: for n >= 1 the coefficient of x^(n-2k) in T_n is
// (-1)^k * 2^(n-2k-1) * (C(n-k, k) + C(n-k-1, k-1)).
std::int64_t closedFormCoefficient(int n, int power) {
  if (n == 0) return power == 0 ? 1 : 0;
  if (power > n || (n - power) % 2 != 0) return 0;
  const int k = (n - power) / 2;
  const std::int64_t sum = binomial(n - k, k) + binomial(n - k - 1, k - 1);
  // The constant term would need 2^-1, so the sum is halved instead. For T_2, k = 1 gives sum 2
  // and magnitude 1, and the odd k makes it -1.
  const std::int64_t magnitude = power == 0 ? sum / 2 : (std::int64_t{1} << (power - 1)) * sum;
  return k % 2 == 0 ? magnitude : -magnitude;
}

TEST(ChebyshevPowerBasis, EveryEntryMatchesTheClosedForm) {
  for (int n = 0; n < 25; ++n) {
    for (int k = 0; k < 25; ++k) {
      EXPECT_EQ(chebyshevPowerBasis[n][k], static_cast<double>(closedFormCoefficient(n, k)))
          << "row " << n << " column " << k;
    }
  }
}

TEST(ChebyshevPowerBasis, KnownRows) {
  struct Case {
    int row;
    int column;
    double value;
  };
  constexpr Case kCases[] = {
      {0, 0, 1},   {1, 0, 0},   {1, 1, 1},    {2, 0, -1},        {2, 1, 0},      {2, 2, 2},
      {3, 0, 0},   {3, 1, -3},  {3, 2, 0},    {3, 3, 4},         {24, 0, 1},     {24, 1, 0},
      {24, 2, -288}, {24, 23, 0}, {24, 24, 8388608}, {4, 0, 1},  {4, 2, -8},     {4, 4, 8},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(chebyshevPowerBasis[c.row][c.column], c.value) << "row " << c.row << " column " << c.column;
  }
  EXPECT_EQ(chebyshevPowerBasis[2][3], 0);
}

TEST(ChebyshevPowerBasis, LargestMagnitudeIsInRow24) {
  double largest = 0;
  int row = -1;
  for (int n = 0; n < 25; ++n) {
    for (double c : chebyshevPowerBasis[n]) {
      EXPECT_EQ(c, std::trunc(c));
      if (std::fabs(c) > largest) {
        largest = std::fabs(c);
        row = n;
      }
    }
  }
  EXPECT_EQ(largest, 199229440);
  EXPECT_EQ(row, 24);
}

TEST(ChebyshevPowerBasis, RowsEvaluateToCosineOfMultipleAngle) {
  for (int n = 0; n < 25; ++n) {
    for (double theta : {0.0, 0.3, 1.0, 2.5, 3.14159}) {
      const double x = std::cos(theta);
      // The tolerance leaves room for cancellation between large coefficients of alternating sign
      // in the high rows.
      EXPECT_NEAR(EvaluatePowerPolynomial(chebyshevPowerBasis[n], x), std::cos(n * theta), 1e-6)
          << "T" << n << " at cos(" << theta << ")";
    }
    // At 1 and -1 every intermediate is an integer far below 2^53, so exact equality holds.
    EXPECT_EQ(EvaluatePowerPolynomial(chebyshevPowerBasis[n], 1.0), 1.0) << n;
    EXPECT_EQ(EvaluatePowerPolynomial(chebyshevPowerBasis[n], -1.0), n % 2 == 0 ? 1.0 : -1.0) << n;
  }
}

}  // namespace
}  // namespace dsp::effects
