#include "tessel/internal/math/sincos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace tessel::math {
namespace {

TEST(SinCos, PinnedValues) {
  // cos of the double nearest pi/2 and both parts at the double nearest pi/4.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SinCos(1.5707963267948966).cos), 0x3C91A62633145C00u);
  EXPECT_EQ(SinCos(0.7853981633974483).sin, 0.7071067811865475);
  EXPECT_EQ(SinCos(0.7853981633974483).cos, 0.7071067811865476);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SinCos(-0.0).sin), 0x8000000000000000u);
  EXPECT_EQ(SinCos(-0.0).cos, 1.0);
  EXPECT_EQ(SinCos(0.0).sin, 0.0);
}

}  // namespace
}  // namespace tessel::math
