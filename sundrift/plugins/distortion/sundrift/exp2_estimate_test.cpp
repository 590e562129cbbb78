/*
 * Checks the e^(2x) estimate and its conversion to tanh directly, on chosen values rather than
 * through the waveshaper table. Exact cases pin the constant, zero, the overflow and underflow
 * limits and the ties between two exponents; a sweep then bounds the relative error. An empty
 * coefficient list isolates the power-of-two scaling from the polynomial.
 */
#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace sundrift {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const std::vector<double> kFiveTerms{0.69314706f, 0.24022134f, 0.055505514f, 0.009676921f, 0.0013335566f};

TEST(Exp2Estimate, ConstantIsTwoOverLn2RoundedTo32Bit) {
  EXPECT_EQ(kTwoOverLn2Float32, static_cast<double>(static_cast<float>(2 / std::numbers::ln2)));
  EXPECT_NE(kTwoOverLn2Float32, 2 / std::numbers::ln2);
}

// With t = 0 both n and f are 0, so the mantissa and the scale are exactly 1 whatever the
// coefficients.
TEST(Exp2Estimate, ZeroGivesExactlyOne) {
  EXPECT_EQ(exp2Estimate(kFiveTerms, 0.0), 1.0);
  EXPECT_EQ(exp2Estimate(kFiveTerms, -0.0), 1.0);
  EXPECT_EQ(exp2Estimate({}, 0.0), 1.0);
}

// Without a polynomial the mantissa is 1 and only 2^n remains: x = 1 gives t = 2.885, n = 3 and
// the result 8.
TEST(Exp2Estimate, WithoutCoefficientsIsTwoToTheNearestInteger) {
  for (double x : {0.1, 1.0, -1.0, 10.0, -10.0, 20.3, 43.9, -43.6}) {
    const double t = static_cast<float>(kTwoOverLn2Float32 * x);
    EXPECT_EQ(exp2Estimate({}, x), std::ldexp(1.0, static_cast<int>(std::nearbyint(t)))) << x;
  }
}

TEST(Exp2Estimate, RangeLimits) {
  struct Case {
    double x;
    double expected;  // NaN: finite and non-zero
  };
  const Case kCases[] = {
      {44.0, kNaN},     // t = 126.96, n = 127
      {44.2, kInf},     // t = 127.54, n = 128
      {45.0, kInf},     {1e300, kInf}, {kInf, kInf},
      {-43.8, kNaN},    // t = -126.38, n = -126
      {-43.9, 0.0},     // t = -126.67, n = -127
      {-45.0, 0.0},     {-1e300, 0.0}, {-kInf, 0.0},
  };
  for (const Case& c : kCases) {
    const double r = exp2Estimate(kFiveTerms, c.x);
    // NaN never compares equal, so it serves as a marker and needs this branch of its own.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isfinite(r) && r > 0) << c.x << " gave " << r;
    } else {
      EXPECT_EQ(r, c.expected) << c.x;
    }
  }
}

TEST(Exp2Estimate, HalfwayExponentRoundsToEven) {
  // t = 127.5 exactly rounds up to n = 128 (+inf); t = -126.5 rounds to -126.
  const double up = 127.5 / kTwoOverLn2Float32;
  // Makes sure the division and the rounding land exactly on the tie; otherwise the next check
  // would test an ordinary value.
  ASSERT_EQ(static_cast<float>(kTwoOverLn2Float32 * up), 127.5f);
  EXPECT_EQ(exp2Estimate(kFiveTerms, up), kInf);
  const double down = -126.5 / kTwoOverLn2Float32;
  ASSERT_EQ(static_cast<float>(kTwoOverLn2Float32 * down), -126.5f);
  const double r = exp2Estimate(kFiveTerms, down);
  EXPECT_GT(r, 0);
  // Here n = -126 and f = -0.5, so the mantissa is below 1 and the result is a 32-bit subnormal.
  EXPECT_LT(r, std::ldexp(1.0, -126));
}

TEST(Exp2Estimate, NaNGivesNaN) {
  EXPECT_TRUE(std::isnan(exp2Estimate(kFiveTerms, kNaN)));
  EXPECT_TRUE(std::isnan(exp2Estimate({}, -kNaN)));
}

TEST(Exp2Estimate, IsA32BitValueCloseToTheExponential) {
  for (int k = -400; k <= 400; ++k) {
    const double x = k * 0.1;
    const double r = exp2Estimate(kFiveTerms, x);
    EXPECT_EQ(r, static_cast<double>(static_cast<float>(r))) << x;
    // The estimate is of 2^t for the 32-bit t = (2/ln 2)*x.
    const double reference = std::exp2(static_cast<float>(kTwoOverLn2Float32 * x));
    // The results span roughly 2^-115 to 2^115, so only a ratio gives one tolerance for all of
    // them.
    EXPECT_NEAR(r / reference, 1.0, 1e-6) << x;
  }
}

TEST(TanhFromPower, Values) {
  struct Case {
    double p;
    double expected;
  };
  const Case kCases[] = {
      {1, 0}, {0, -1}, {3, 0.5}, {kInf, 1}, {std::numeric_limits<double>::max(), 1},
  };
  for (const Case& c : kCases) EXPECT_EQ(tanhFromPower(c.p), c.expected) << c.p;
  EXPECT_TRUE(std::isnan(tanhFromPower(kNaN)));
}

}  // namespace
}  // namespace sundrift
