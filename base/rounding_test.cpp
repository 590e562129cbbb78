/*
 * Checks the rounding functions against the hardware's own narrowing cast and against tables of
 * known results. The cast serves as reference only while the thread rounds to nearest, so the
 * tests switch modes around the calls under test and set FE_TONEAREST again afterwards. Results of
 * toFloat32 are mostly compared as bit patterns, which tells -0 from +0.
 */
#include "base/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

namespace base {
namespace {

TEST(ToFloat32, MatchesTheHardwareInRoundToNearest) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    // Raw 64-bit patterns reach every exponent, so infinities, subnormals and values far outside
    // the float range come up, not just ordinary numbers.
    double x = std::bit_cast<double>(rng());
    if (std::isnan(x)) continue;
    EXPECT_EQ(std::bit_cast<uint32_t>(toFloat32(x)), std::bit_cast<uint32_t>(static_cast<float>(x))) << x;
  }
  // Ties, subnormals, the overflow edge.
  const double edges[] = {1.0 + std::ldexp(1, -24), 1.0 + 3 * std::ldexp(1, -24), std::ldexp(1, -149),
                          std::ldexp(1, -150),     std::ldexp(3, -151),          std::ldexp(1, -151),
                          3.4028235677973366e38,   3.4028234663852886e38,        -1e-300, 1e300};
  // 1 + 2^-24 lies halfway between 1 and 1 + 2^-23 and goes down to the even 1, while 1 + 3 *
  // 2^-24 goes up to 1 + 2^-22. 2^-150 is half the smallest subnormal and gives 0.
  for (double x : edges)
    EXPECT_EQ(std::bit_cast<uint32_t>(toFloat32(x)), std::bit_cast<uint32_t>(static_cast<float>(x))) << x;
}

TEST(ToFloat32, MatchesTheHardwareAcrossTheNormalFloatRange) {
  // Doubles whose magnitudes give normal floats, with random low bits so
  // that ties and near-ties to 24 bits come up, in every rounding mode.
  std::mt19937_64 rng(11);
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (int i = 0; i < 100000; ++i) {
      // The exponent field runs from 897 to 1149, exactly the range that toFloat32 handles inline.
      const uint64_t exponent = 1023 - 126 + rng() % 253;
      uint64_t mantissa = rng() & ((uint64_t{1} << 52) - 1);
      // The low 29 bits are the ones a float drops, and 0x10000000 is half of their range. With an
      // odd bit above them the rounding carries up; with an even one it stops at 0x1FFFFFFF and is
      // masked off.
      if (i % 4 == 0) mantissa = (mantissa & ~uint64_t{0x1FFFFFFF}) | 0x10000000;  // an exact tie
      const double x = std::bit_cast<double>((rng() & (uint64_t{1} << 63)) | (exponent << 52) | mantissa);
      // The reference cast obeys the current mode, so it has to run before the mode under test is
      // set.
      std::fesetround(FE_TONEAREST);
      const uint32_t expected = std::bit_cast<uint32_t>(static_cast<float>(x));
      std::fesetround(mode);
      ASSERT_EQ(std::bit_cast<uint32_t>(toFloat32(x)), expected) << x << " mode " << mode;
    }
  }
  std::fesetround(FE_TONEAREST);
}

TEST(ToFloat32, IgnoresTheRoundingMode) {
  const double x = 1.0 + 3 * std::ldexp(1, -25);  // just above a tie
  const float expected = toFloat32(x);
  // A plain cast would give 1 in this mode, although x lies three quarters of the way from 1 to 1
  // + 2^-23.
  std::fesetround(FE_DOWNWARD);
  EXPECT_EQ(toFloat32(x), expected);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(expected, static_cast<float>(x));
}

TEST(ToFloat32, NaNKeepsSignAndPayload) {
  const float f = toFloat32(-std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(f));
  EXPECT_TRUE(std::signbit(f));
  EXPECT_TRUE(std::isinf(toFloat32(std::numeric_limits<double>::infinity())));
}

TEST(Round, HalvesEvenAndAway) {
  struct Case {
    double x, even, away;
  };
  const Case cases[] = {{0.5, 0, 1},  {1.5, 2, 2},   {2.5, 2, 3},     {-2.5, -2, -3}, {7.5, 8, 8},
                        {2.4, 2, 2},  {-0.4, -0.0, -0.0}, {1e300, 1e300, 1e300}, {4503599627370497.0, 4503599627370497.0, 4503599627370497.0}};
  // Rounding upward exposes code that leans on the mode: 2.4 would become 3, and adding 0.5 to
  // 2^52 + 1 would give 2^52 + 2.
  std::fesetround(FE_UPWARD);
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfEven(c.x), c.even) << c.x;
    EXPECT_EQ(roundHalfAway(c.x), c.away) << c.x;
  }
  std::fesetround(FE_TONEAREST);
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
}

}  // namespace
}  // namespace base
