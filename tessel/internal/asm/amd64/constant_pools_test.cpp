#include "tessel/internal/asm/amd64/constant_pools.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace tessel::amd64 {
namespace {

TEST(ConstantPools, InverseScalesAreExactPowersOfTwoInBothPrecisions) {
  struct Row {
    float single;
    double dbl;
    int log2n;
  };
  const Row rows[] = {
      {quarter32, quarter64, 2},
      {eighth32, eighth64, 3},
      {sixteenth32, sixteenth64, 4},
      {thirtySecond32, thirtySecond64, 5},
      {sixtyFourth32, sixtyFourth64, 6},
      {oneTwentyEighth32, oneTwentyEighth64, 7},
      {twoFiftySixth32, twoFiftySixth64, 8},
      {fiveHundredTwelfth32, fiveHundredTwelfth64, 9},
      {oneThousandTwentyFourth32, oneThousandTwentyFourth64, 10},
      {twoThousandFortyEighth32, twoThousandFortyEighth64, 11},
      {oneFourThousandNinetySixth32, oneFourThousandNinetySixth64, 12},
      {eightThousandOneHundredThirtySecond32, eightThousandOneHundredThirtySecond64, 13},
      {oneSixteenThousandThreeHundredEightyFourth32, oneSixteenThousandThreeHundredEightyFourth64, 14},
      {oneThirtyTwoThousandSevenHundredSixtyEighth32, oneThirtyTwoThousandSevenHundredSixtyEighth64, 15},
  };
  for (const Row& r : rows) {
    // A power of two has a zero mantissa and the exponent -log2n.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.single), static_cast<std::uint32_t>(127 - r.log2n) << 23) << r.log2n;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.dbl), static_cast<std::uint64_t>(1023 - r.log2n) << 52) << r.log2n;
    EXPECT_EQ(r.dbl * std::ldexp(1.0, r.log2n), 1.0);
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(one32), 0x3F800000u);
}

TEST(ConstantPools, SignBitsAndMasksHoldTheSignBitAloneWhereTheyName) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(signbit32), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(signbit64), 0x8000000000000000u);
  const std::uint32_t negLoPS[4] = {0x80000000u, 0, 0x80000000u, 0};
  const std::uint32_t negHiPS[4] = {0, 0x80000000u, 0, 0x80000000u};
  const std::uint64_t negLoPD[2] = {0x8000000000000000u, 0};
  const std::uint64_t negHiPD[2] = {0, 0x8000000000000000u};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(maskNegLoPS[i], negLoPS[i]) << i;
    EXPECT_EQ(maskNegHiPS[i], negHiPS[i]) << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(maskNegLoPD[i], negLoPD[i]) << i;
    EXPECT_EQ(maskNegHiPD[i], negHiPD[i]) << i;
  }
  for (const void* mask : {static_cast<const void*>(maskNegLoPS), static_cast<const void*>(maskNegHiPS),
                           static_cast<const void*>(maskNegLoPD), static_cast<const void*>(maskNegHiPD)}) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mask) % 16, 0u);
  }
}

}  // namespace
}  // namespace tessel::amd64
