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

// The stage kernels' constants c_k = cos(2*pi*k/r) and s_k = sin(2*pi*k/r),
// from the angle (k * 6.283185307179586) / r: the double constants are the
// routine's results bit for bit (four of them are not the correctly rounded
// sine or cosine of their angle) and the single constants those doubles
// rounded to float.
constexpr double stageAngle(int k, int r) { return (k * 6.283185307179586) / r; }

enum class Which { Sin, Cos };

struct PinnedCase {
  const char* name;
  double angle;
  Which which;
  std::uint64_t bits64;
  std::uint32_t bits32;  // 0: no single-precision constant pinned
};

constexpr PinnedCase kPinned[] = {
    {"cos(pi/2)", 1.5707963267948966, Which::Cos, 0x3C91A62633145C00u, 0},
    {"sin(pi/4)", 0.7853981633974483, Which::Sin, 0x3FE6A09E667F3BCCu, 0},
    {"cos(pi/4)", 0.7853981633974483, Which::Cos, 0x3FE6A09E667F3BCDu, 0},
    {"radix 5 c1", stageAngle(1, 5), Which::Cos, 0x3FD3C6EF372FE950u, 0x3E9E377Au},
    {"radix 5 c2", stageAngle(2, 5), Which::Cos, 0xBFE9E3779B97F4A8u, 0xBF4F1BBDu},
    {"radix 5 s1", stageAngle(1, 5), Which::Sin, 0x3FEE6F0E134454FFu, 0x3F737871u},
    {"radix 5 s2", stageAngle(2, 5), Which::Sin, 0x3FE2CF2304755A5Fu, 0x3F167918u},
    {"radix 7 c1", stageAngle(1, 7), Which::Cos, 0x3FE3F3A0E28BEDD2u, 0x3F1F9D07u},
    {"radix 7 c2", stageAngle(2, 7), Which::Cos, 0xBFCC7B90E3024580u, 0xBE63DC87u},
    {"radix 7 c3", stageAngle(3, 7), Which::Cos, 0xBFECD4BCA9CB5C70u, 0xBF66A5E5u},
    {"radix 7 s1", stageAngle(1, 7), Which::Sin, 0x3FE904C37505DE4Bu, 0x3F48261Cu},
    {"radix 7 s2", stageAngle(2, 7), Which::Sin, 0x3FEF329C0558E96Au, 0x3F7994E0u},
    {"radix 7 s3", stageAngle(3, 7), Which::Sin, 0x3FDBC4C04D71ABC3u, 0x3EDE2602u},
    {"radix 11 c1", stageAngle(1, 11), Which::Cos, 0x3FEAEB8C8764F0BAu, 0x3F575C64u},
    {"radix 11 c2", stageAngle(2, 11), Which::Cos, 0x3FDA9628D9C712B6u, 0x3ED4B147u},
    {"radix 11 c3", stageAngle(3, 11), Which::Cos, 0xBFC2375F640F44D6u, 0xBE11BAFBu},
    {"radix 11 c4", stageAngle(4, 11), Which::Cos, 0xBFE4F49E7F775886u, 0xBF27A4F4u},
    {"radix 11 c5", stageAngle(5, 11), Which::Cos, 0xBFEEB42A9BCD5057u, 0xBF75A155u},
    {"radix 11 s1", stageAngle(1, 11), Which::Sin, 0x3FE14CEDF8BB580Bu, 0x3F0A6770u},
    {"radix 11 s2", stageAngle(2, 11), Which::Sin, 0x3FED1BB48EEE2C13u, 0x3F68DDA4u},
    {"radix 11 s3", stageAngle(3, 11), Which::Sin, 0x3FEFAC9E043842F0u, 0x3F7D64F0u},
    {"radix 11 s4", stageAngle(4, 11), Which::Sin, 0x3FE82F19BB3A28A2u, 0x3F4178CEu},
    {"radix 11 s5", stageAngle(5, 11), Which::Sin, 0x3FD207E7FD768DBEu, 0x3E903F40u},
};

TEST(SinCos, PinnedBitForBit) {
  for (const PinnedCase& c : kPinned) {
    SCOPED_TRACE(c.name);
    const SinCosValue v = SinCos(c.angle);
    const double value = c.which == Which::Sin ? v.sin : v.cos;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), c.bits64) << std::hex << std::bit_cast<std::uint64_t>(value);
    if (c.bits32 != 0) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(value)), c.bits32)
          << std::hex << std::bit_cast<std::uint32_t>(static_cast<float>(value));
    }
  }
}

}  // namespace
}  // namespace tessel::math
