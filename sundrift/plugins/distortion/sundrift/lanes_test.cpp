// The two-lane operations against the scalar ones where they carry logic of
// their own: rounding to 32-bit, the curves' overflow rule and the curves
// that round along the way.

#include "sundrift/plugins/distortion/sundrift/lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/rounding.h"
#include "sundrift/plugins/distortion/sundrift/curve_list.h"
#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"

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

// Inputs whose scaled value t lands exactly on a half (where the nearest
// integer is a tie), on the estimate's range ends and beyond, and a dense
// grid, through both lanes of each two-value curve.
TEST(Lanes, RoundingCurvesGiveTheScalarBits) {
  std::vector<double> xs;
  for (int k = -140; k <= 140; ++k) xs.push_back((k + 0.5) / kTwoOverLn2Float32);
  for (int i = -60000; i <= 60000; ++i) xs.push_back(i * 0.00077);
  for (const double x : {0.0, -0.0, 1e-40, -1e-300, 1e-45, 3e-39, 44.0, 44.2, -43.9, -44.0, 1e30, -1e300, kInf, -kInf,
                         kNaN, -kNaN})
    xs.push_back(x);
  std::size_t compared = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const Pair x = pairOf(xs[i], xs[i + 1]);
    for (std::size_t l = 0; l < 2; ++l) {
      const double v = xs[i + l];
      // Which NaN an operation of two NaNs passes on follows the compiler's
      // choice of operand order, in the scalar code as much as here: a NaN
      // matches any NaN.
      auto same = [&](Pair got, double want, const char* what) {
        if (std::isnan(want) && std::isnan(lane(got, l))) return;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lane(got, l)), std::bit_cast<std::uint64_t>(want)) << what << " " << v;
      };
      same(exp2Estimate(curves::kMinError3, x), sundrift::exp2Estimate(curves::kMinError3, v), "exp2Estimate");
      same(curves::Power<curves::kContinuousError5>::shape(x),
           curves::Power<curves::kContinuousError5>::shape(v), "power");
      same(curves::Like<curves::kLike4, 24>::shape(x), curves::Like<curves::kLike4, 24>::shape(v), "tanh-like");
      same(curves::Veddick::shape(x), curves::Veddick::shape(v), "Veddick");
      ++compared;
    }
  }
  EXPECT_GT(compared, 240000u);
}

}  // namespace
}  // namespace sundrift::lanes
