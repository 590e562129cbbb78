/*
 * Compares two rounding helpers with the base library: roundToFloat32 against base::toFloat32 by
 * bit pattern, and detail::nearestEven against base::roundHalfEven by value. Chosen edge cases sit
 * beside broad sweeps, random bit patterns for the first and a regular grid for the second.
 */
#include "sundrift/plugins/distortion/sundrift/float32_rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "base/rounding.h"
#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"

namespace sundrift {
namespace {

void expectSameAsBase(double x) {
  const double expected = base::toFloat32(x);
  const double r = roundToFloat32(x);
  // Comparing bits tells -0.0 from 0.0, which are equal as doubles.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(expected))
      << std::hexfloat << x << " gave " << r << " expected " << expected;
}

TEST(RoundToFloat32, AgreesWithBaseOnEdgeCases) {
  const double kTie = std::ldexp(1.0, -24);  // half a float step at 1
  // 1 + kTie lies midway between 1 and 1 + 2^-23 and goes to the even 1; the 2^-52 offsets move it
  // just off the tie. ldexp(2 - kTie, 127) is the tie above the largest float and becomes
  // infinity.
  const double cases[] = {
      0.0, -0.0, 1.0, -1.0, 1 + kTie, 1 + 3 * kTie, 1 + kTie + std::ldexp(1.0, -52), 1 + kTie - std::ldexp(1.0, -52),
      2 - kTie / 2, -(2 - kTie / 2), 0.1, -0.1, 1e-30, 1e30, 3.4e38, -3.4e38,
      std::ldexp(1.0, -126), std::ldexp(1.0, -126) * (1 - kTie), std::ldexp(1.0, -130), std::ldexp(1.0, -150),
      std::ldexp(1.0, 127), std::ldexp(2 - kTie, 127), std::ldexp(2 - kTie / 2, 127), std::ldexp(1.0, 128), 1e300,
      std::ldexp(2 - kTie, 126), -std::ldexp(2 - kTie, 126), std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
  };
  for (double x : cases) expectSameAsBase(x);
  EXPECT_TRUE(std::isnan(roundToFloat32(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RoundToFloat32, AgreesWithBaseOnRandomBitPatterns) {
  std::mt19937_64 rng(20261231);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = rng();
    const double x = std::bit_cast<double>(bits);
    if (std::isnan(x)) continue;
    // Bias half the draws into the range the curves use.
    int exponent = 0;
    // Odd draws keep their sign and significand but take an exponent from -150 to 149, as bits %
    // 300 is 0 to 299; this reaches float subnormals and overflow.
    const double y = (i % 2 == 0) ? x : std::ldexp(std::frexp(x, &exponent), static_cast<int>(bits % 300) - 150);
    expectSameAsBase(y);
    if (HasFailure()) return;
  }
}

TEST(NearestEven, RoundsHalvesToEven) {
  // A fine grid over the exponent's range, every half and its neighbours,
  // checked against the library.
  for (int k = -130 * 1024; k <= 130 * 1024; ++k) {
    // The quotient is exact: |k| is below 2^24 and the divisor is a power of two.
    const float t = static_cast<float>(k) / 1024;
    ASSERT_EQ(detail::nearestEven(t), static_cast<int>(base::roundHalfEven(t))) << t;
    // Picks the halves only: k = 1536 gives 1.5 and passes, k = 1024 gives 1 and does not.
    if (k % 512 == 0 && k % 1024 != 0) {
      for (float near : {std::nextafter(t, -200.0f), std::nextafter(t, 200.0f)}) {
        ASSERT_EQ(detail::nearestEven(near), static_cast<int>(base::roundHalfEven(near))) << near;
      }
    }
  }
  struct Case {
    float t;
    int expected;
  };
  // 0.49999997f catches rounding done by adding 0.5 and flooring, because that sum is already 1 in
  // float.
  constexpr Case kCases[] = {
      {0.0f, 0},        {-0.0f, 0},         {0.5f, 0},          {1.5f, 2},         {2.5f, 2},
      {-0.5f, 0},       {-1.5f, -2},        {-2.5f, -2},        {0.49999997f, 0},  {-0.49999997f, 0},
      {0.50000006f, 1}, {-0.50000006f, -1}, {127.49999f, 127},  {-126.5f, -126},   {-125.5f, -126},
      {126.5f, 126},    {3.75f, 4},         {-3.75f, -4},       {-3.25f, -3},      {1e-30f, 0},
      {-1e-30f, 0},     {2.5000002f, 3},    {-2.4999998f, -2},  {127.5f, 128},     {-127.5f, -128},
  };
  for (const Case& c : kCases) EXPECT_EQ(detail::nearestEven(c.t), c.expected) << c.t;
}

}  // namespace
}  // namespace sundrift
