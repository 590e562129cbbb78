// The two-lane operations against base's scalar ones where they carry
// logic of their own: rounding to 32-bit and the curves' overflow rule.

#include "sundrift/plugins/distortion/sundrift/lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/rounding.h"

namespace sundrift::lanes {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Lanes, StoreRoundedRoundsEachLaneAsBaseDoes) {
  ASSERT_TRUE(defaultEnvironment()) << "the tests run in the default floating-point environment";
  const double kValues[] = {
      1.0 + 0x1p-24,                    // a tie: to the even neighbour, 1
      1.0 + 3 * 0x1p-24,                // a tie: to the even neighbour above
      -(1.0 + 0x1p-24),                 // ties keep the sign
      1.0 + 0x1p-24 + 0x1p-52,          // just past a tie
      0x1p-126,                         // the smallest normal float
      std::nextafter(0x1p-126, 0.0),    // rounds up to it, from the subnormal side
      0x1p-140,                         // a float subnormal
      std::nextafter(0x1p127, 0.0),     // rounds up to 2^127
      std::nextafter(0x1p128, 0.0),     // overflows
      3.4028235677973366e38,            // the float maximum's rounding tie: to infinity
      1e-50, -0.0, 0.0, kInf, -kInf, kNaN, -kNaN, 0.1, -7.25, 1e30,
      std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),  // a signalling NaN
      std::bit_cast<double>(std::uint64_t{0xFFFABCDEF1234567}),  // a quiet NaN with a payload
  };
  for (const double a : kValues) {
    for (const double b : {0.5, a, -0.1, 1e-45}) {
      float out[2], converted[2];
      storeRounded(out, pairOf(a, b));
      storeConverted(converted, pairOf(a, b));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(out[0]), std::bit_cast<std::uint32_t>(base::toFloat32(a))) << a;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(out[1]), std::bit_cast<std::uint32_t>(base::toFloat32(b))) << b;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(converted), std::bit_cast<std::uint64_t>(out)) << a << " " << b;
    }
  }
}

TEST(Lanes, LimitWhereNaNReplacesOnlyNaNsTheInputDidNotCarry) {
  struct Case {
    double y;
    double x;
  };
  const Case kCases[] = {{kNaN, 3}, {kNaN, -3}, {kNaN, 0.0}, {kNaN, -0.0}, {kNaN, kNaN}, {0.5, 2}, {-kInf, -1}};
  for (const double limit : {1.0, 0.0, kInf}) {
    for (const Case& c : kCases) {
      const Pair got = limitWhereNaN(pairOf(c.y, 0.25), pairOf(c.x, 0.25), limit);
      const double want = limitWhereNaN(c.y, c.x, limit);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(lane(got, 0)), std::bit_cast<std::uint64_t>(want)) << c.y << " " << c.x;
      EXPECT_EQ(lane(got, 1), 0.25);
    }
  }
}

}  // namespace
}  // namespace sundrift::lanes
