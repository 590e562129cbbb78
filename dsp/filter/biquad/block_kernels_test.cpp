/*
 * Runs the generic, SSE2 and AVX2 biquad block kernels through the same tests and compares them
 * bit for bit with a scalar recurrence written here. Kernels filter a block in place and return
 * the two final states, so each test copies its input before any call and checks samples as well
 * as states. The cases cover short lengths around the vector widths, long blocks with special
 * values, the empty block, and a block cut into pieces with the states carried over.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "dsp/filter/biquad/internal/arch/amd64/avx2/process_block.h"
#include "dsp/filter/biquad/internal/arch/amd64/sse2/process_block.h"
#include "dsp/filter/biquad/internal/arch/generic/process_block.h"

namespace dsp::biquad::arch {
namespace {

using registry::Coefficients;
using registry::OpEntry;
using registry::States;

// The recurrence written out once more, sample by sample.
States reference(const Coefficients& c, double d0, double d1, std::vector<double>& x) {
  // The order of the steps matters: d0 takes the old d1, so d1 is updated after it, and v is
  // overwritten last because d1 still needs the input. The grouping (p - q) + d1 fixes the
  // rounding; another grouping could differ in the last bit.
  for (double& v : x) {
    const double y = c.B0 * v + d0;
    const double p = c.B1 * v;
    const double q = c.A1 * y;
    d0 = (p - q) + d1;
    const double r = c.B2 * v;
    const double s = c.A2 * y;
    d1 = r - s;
    v = y;
  }
  return {d0, d1};
}

// Same bits, except that any NaN matches any NaN (payloads are not specified).
bool sameBits(double a, double b) {
  // Comparing bits tells -0.0 from 0.0, which == would not.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::vector<double> signal(std::size_t n, std::uint64_t seed) {
  std::vector<double> x(n);
  for (double& v : x) {
    // A linear congruential step that relies on unsigned wraparound modulo 2^64, so a seed gives
    // the same samples on every run.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits fit a double exactly; scaled they lie in [0, 1), and after the shift and the
    // factor 4 in [-2, 2).
    v = (static_cast<double>(seed >> 11) * 0x1p-53 - 0.5) * 4;
  }
  return x;
}

struct Kernel {
  OpEntry entry;
  bool needsAvx2;  // the other kernels run on every x86-64 CPU
};

class BlockKernelTest : public testing::TestWithParam<Kernel> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no AVX2 kernel is called on a CPU
    // without it.
    if (GetParam().needsAvx2 && !__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this CPU lacks AVX2";
  }
  registry::ProcessBlockFn fn() const { return GetParam().entry.ProcessBlock; }
};

constexpr Coefficients kCoefficients[] = {
    {0.2928932188134524, 0.5857864376269049, 0.2928932188134524, -1.3e-16, 0.1715728752538099},
    {0.9333942197498176, -1.8667884394996352, 0.9333942197498176, -1.8622, 0.8703},
    {1, 0, 0, 0, 0},
    {0.1, 0.2, 0.3, 0.4, 0.5},
};

TEST_P(BlockKernelTest, MatchesTheRecurrenceBitForBitAroundTheVectorWidths) {
  // Lengths 0 to 9 take in the empty block, whole groups of 2, 4 and 8, and the remainders between
  // them.
  const int maxLen = 2 * 4 + 1;  // twice the widest unroll, plus one
  for (const Coefficients& c : kCoefficients) {
    for (int len = 0; len <= maxLen; ++len) {
      // The starting states change with the length, 1.125 and -0.5625 at length 9, so a kernel
      // that ignored them would be caught.
      const double d0 = 0.125 * len, d1 = -0.0625 * len;
      std::vector<double> want = signal(len, len + 1);
      std::vector<double> got = want;
      std::vector<double> generic = want;
      const States ws = reference(c, d0, d1, want);
      const States gs = fn()(c, d0, d1, got);
      const States gen = generic::processBlock(c, d0, d1, generic);
      for (int i = 0; i < len; ++i) {
        ASSERT_TRUE(sameBits(got[i], want[i])) << "len=" << len << " i=" << i;
        ASSERT_TRUE(sameBits(got[i], generic[i])) << "len=" << len << " i=" << i;
      }
      ASSERT_TRUE(sameBits(gs.d0, ws.d0) && sameBits(gs.d1, ws.d1)) << "len=" << len;
      ASSERT_TRUE(sameBits(gs.d0, gen.d0) && sameBits(gs.d1, gen.d1)) << "len=" << len;
    }
  }
}

TEST_P(BlockKernelTest, LongBlocksWithSpecialValuesMatchTheRecurrence) {
  const Coefficients c = kCoefficients[1];
  // Four consecutive lengths leave remainders 1, 2, 3 and 0 modulo 4.
  for (std::size_t len : {1021, 1022, 1023, 1024}) {
    std::vector<double> want = signal(len, 99);
    want[3] = 0x1p-1070;   // subnormal
    want[10] = -0.0;
    want[100] = 1e300;     // overflows the states to infinity
    // Placed last, the NaN reaches the final sample and both returned states without spreading
    // over the samples before it.
    want[len - 1] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> got = want;
    const States ws = reference(c, 0, 0, want);
    const States gs = fn()(c, 0, 0, got);
    for (std::size_t i = 0; i < len; ++i) ASSERT_TRUE(sameBits(got[i], want[i])) << "len=" << len << " i=" << i;
    EXPECT_TRUE(sameBits(gs.d0, ws.d0) && sameBits(gs.d1, ws.d1));
  }
}

TEST_P(BlockKernelTest, EmptyBlockReturnsTheStatesAndWritesNothing) {
  double sentinel[1] = {42};
  // The span has length zero but points at real storage, so a stray write to the first element
  // would show in the sentinel.
  const States s = fn()(kCoefficients[3], 1.5, -2.5, std::span<double>(sentinel, 0));
  EXPECT_EQ(s.d0, 1.5);
  EXPECT_EQ(s.d1, -2.5);
  EXPECT_EQ(sentinel[0], 42);
}

TEST_P(BlockKernelTest, SplittingABlockChangesNothing) {
  const Coefficients c = kCoefficients[0];
  std::vector<double> whole = signal(50, 7);
  std::vector<double> split = whole;
  const States ws = fn()(c, 0.5, 0.25, whole);
  States s{0.5, 0.25};
  std::size_t at = 0;
  // The pieces add up to 50 and include an empty one; the states returned for each piece start the
  // next, as in streaming use.
  for (std::size_t len : {3, 0, 4, 5, 1, 9, 8, 2, 18}) {
    s = fn()(c, s.d0, s.d1, std::span<double>(split).subspan(at, len));
    at += len;
  }
  ASSERT_EQ(at, split.size());
  EXPECT_EQ(split, whole);
  EXPECT_EQ(s.d0, ws.d0);
  EXPECT_EQ(s.d1, ws.d1);
}

// The entry's name becomes part of the test name, so it must be unique among the kernels and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kernels, BlockKernelTest,
                         testing::Values(Kernel{generic::Entry(), false}, Kernel{sse2::Entry(), false},
                                         Kernel{avx2::Entry(), true}),
                         [](const testing::TestParamInfo<Kernel>& info) { return info.param.entry.Name; });

}  // namespace
}  // namespace dsp::biquad::arch
