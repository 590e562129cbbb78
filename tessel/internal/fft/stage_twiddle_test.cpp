/*
 * Checks which stages qualify for a table, what the tables hold, and when they are shared. The
 * table tests run for both precisions against the process-wide caches, so a key one test has built
 * stays cached for later tests in the same process.
 */
#include "tessel/internal/fft/stage_twiddle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/fft/driver_test_support.h"
#include "tessel/internal/math/twiddle.h"
#include "tests/support/allocation_counter.h"

namespace tessel::fft {
namespace {

TEST(StageVectorizable, LengthAndRadixRules) {
  // Radix 7 is the one case whose answer depends on the machine, so its expectation is computed
  // here.
  const bool kernels = runsFusedKernels(cpu::DetectFeatures());
  struct Case {
    std::int64_t n;
    std::int64_t radix;
    bool expected;
  };
  // The refusals have different causes: 72 at radix 8 has 63 twiddled entries, one too few; 600 at
  // radix 6 has 500, but the radix is not listed; 2^62 at radix -1 must be refused before n - m,
  // which would be 2^63 and overflow.
  const Case cases[] = {
      {64, 2, false},  {128, 2, true},   {77, 11, true},     {77, 7, kernels}, {21, 7, false},
      {28, 7, false},  {600, 6, false},  {900, 9, false},    {1300, 13, false}, {96, 3, true},
      {80, 5, true},   {256, 4, true},   {512, 8, true},     {72, 8, false},   {100, 1, false},
      {-640, 2, false}, {640, -2, false}, {std::int64_t{1} << 62, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mixedRadixStageVectorizable(c.n, c.radix), c.expected) << c.n << " radix " << c.radix;
  }
  // Clearing FMA alone is enough to refuse radix 7, while radix 11 with the same length still
  // qualifies.
  cpu::Features noFMA = cpu::DetectFeatures();
  noFMA.HasFMA = false;
  cpu::ScopedForcedFeatures forced(noFMA);
  EXPECT_FALSE(mixedRadixStageVectorizable(77, 7));
  EXPECT_TRUE(mixedRadixStageVectorizable(77, 11));
}

template <typename C>
class StageTwiddle : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(StageTwiddle, Precisions);

// Row 0 is exactly 1 + 0i; entry j*m + k is entry j*k of n's own forward
// table, conjugated for the inverse.
TYPED_TEST(StageTwiddle, RowsFollowTheData) {
  using C = TypeParam;
  const std::int64_t n = 96;
  const std::int64_t r = 3;
  const std::int64_t m = n / r;
  // The count 384 = 96 * 4 satisfies the stride check; the table itself still has 96 entries.
  const auto forward = testing::stageTwiddle<C>(n, r, 4, n * 4, false);
  const auto inverse = testing::stageTwiddle<C>(n, r, 4, n * 4, true);
  const auto base = math::ComputeTwiddleFactors<C>(n);
  ASSERT_EQ(forward.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(inverse.size(), static_cast<std::size_t>(n));
  EXPECT_NE(forward.data(), inverse.data());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(forward.data()) % 64, 0u);
  for (std::int64_t k = 0; k < m; ++k) {
    EXPECT_EQ(forward[k].re, 1);
    EXPECT_EQ(forward[k].im, 0);
    // Equality treats -0 as 0, so the sign bit needs its own check.
    EXPECT_FALSE(std::signbit(forward[k].im));
    EXPECT_EQ(inverse[k], forward[k]);
  }
  for (std::int64_t j = 1; j < r; ++j) {
    for (std::int64_t k = 0; k < m; ++k) {
      const C w = base.view()[j * k];
      // Exact equality is right here: the table copies these roots and at most flips a sign, with
      // no rounding.
      ASSERT_EQ(forward[j * m + k], w) << j << "," << k;
      ASSERT_EQ(inverse[j * m + k], (C{w.re, -w.im})) << j << "," << k;
    }
  }
}

TYPED_TEST(StageTwiddle, OneTablePerKey) {
  using C = TypeParam;
  const auto first = testing::stageTwiddle<C>(1000, 8, 1, 1000, false);
  ASSERT_FALSE(first.empty());
  // Counting starts after the first request, because building the table allocates.
  testsupport::CountAllocations counter;
  // Another stride with its matching count, 1000 * 3, must find the table built for stride 1.
  const auto again = testing::stageTwiddle<C>(1000, 8, 3, 3000, false);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(again.data(), first.data());
  EXPECT_NE(testing::stageTwiddle<C>(1000, 5, 1, 1000, false).data(), first.data());
  EXPECT_NE(testing::stageTwiddle<C>(1000, 8, 1, 1000, true).data(), first.data());
}

TYPED_TEST(StageTwiddle, EmptyUnlessTheStageQualifies) {
  using C = TypeParam;
  // Each refused request breaks a rule that the accepted one at the end keeps; here the count is
  // one short of 128.
  EXPECT_TRUE((testing::stageTwiddle<C>(128, 2, 1, 127, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(128, 2, 2, 255, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(128, 2, 0, 0, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(0, 2, 1, 0, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(-128, 2, 1, -128, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(64, 2, 1, 64, false).empty()));
  EXPECT_TRUE((testing::stageTwiddle<C>(600, 6, 1, 600, false).empty()));
  // The product 2^80 wraps to 0 in 64 bits, equal to the count given, so the overflow flag has to
  // reject it.
  EXPECT_TRUE((testing::stageTwiddle<C>(std::int64_t{1} << 40, 2, std::int64_t{1} << 40, 0, false).empty()));
  EXPECT_FALSE((testing::stageTwiddle<C>(128, 2, 1, 128, false).empty()));
}

TEST(StageTwiddleDeath, RadixZero) {
  // The threadsafe style runs the death test in a freshly started process instead of continuing
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(mixedRadixStageVectorizable(12, 0),
               "^tessel: mixed-radix driver cannot execute radix 0 \\(scheduler/driver contract violation\\)\n");
  // The count matches 12 * 1, so the request gets past the earlier checks and reaches the radix.
  EXPECT_DEATH(stageTwiddle64(12, 0, 1, 12, false), "cannot execute radix 0");
}

}  // namespace
}  // namespace tessel::fft
