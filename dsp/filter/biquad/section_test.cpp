/*
 * Checks a single section against a long double reference of different structure, then its edge
 * cases: zeroed and identity coefficients, non-finite input, Reset, and blocks of mixed lengths
 * compared with the per-sample path. The noise has a fixed seed, so failures repeat.
 */
#include "dsp/filter/biquad/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace dsp::biquad {
namespace {

// Direct form I in long double: y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2]
// - a1 y[n-1] - a2 y[n-2]. Same transfer function, different structure.
std::vector<long double> directFormOne(const Coefficients& c, const std::vector<double>& x) {
  std::vector<long double> y(x.size());
  long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    const long double xn = x[n];
    y[n] = (long double)c.B0 * xn + (long double)c.B1 * x1 + (long double)c.B2 * x2 - (long double)c.A1 * y1 -
           (long double)c.A2 * y2;
    // The older value moves on first; assigning x1 before x2 would lose x[n-1].
    x2 = x1;
    x1 = xn;
    y2 = y1;
    y1 = y[n];
  }
  return y;
}

// n must be at least 1, because x[0] is written unconditionally.
std::vector<double> testSignal(std::size_t n) {
  std::vector<double> x(n);
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  for (double& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits of s fit a double exactly; scaled by 2^-52 they lie in [0, 2), so v lies in
    // [-1, 1).
    v = static_cast<double>(s >> 11) * 0x1p-52 - 1.0;
  }
  x[0] = 1;  // an impulse up front, then noise
  return x;
}

TEST(SectionTest, MatchesDirectFormOneReference) {
  const Coefficients kCases[] = {
      {0.5, 0.25, 0.125, -0.5, 0.25},                                             // dyadic
      {0.2928932188134524, 0.5857864376269049, 0.2928932188134524, 0, 0.1715728752538099},  // low-pass
      {0.9, -1.8, 0.9, -1.78, 0.81},                                              // high-pass, poles near 1
      {1, -2, 1, 1.2, 0.5},                                                       // odd sign pattern
  };
  const std::vector<double> x = testSignal(256);
  for (const Coefficients& c : kCases) {
    Section s{c};
    const std::vector<long double> want = directFormOne(c, x);
    for (std::size_t n = 0; n < x.size(); ++n) {
      const double got = s.ProcessSample64(x[n]);
      ASSERT_NEAR(got, static_cast<double>(want[n]), 1e-12) << "B0=" << c.B0 << " n=" << n;
    }
  }
}

TEST(SectionTest, ZeroedSectionIsSilentAndIdentityPassesThrough) {
  Section zeroed;
  Section identity{{1, 0, 0, 0, 0}};
  // 0x1p-1074 is the smallest positive double; its half rounds to 0, so the second block sample is
  // then 0 on both sides of the check.
  for (double x : {0.5, -3.0, 1e300, 0x1p-1074, 7.25}) {
    EXPECT_EQ(zeroed.ProcessSample64(x), 0.0);
    EXPECT_EQ(identity.ProcessSample64(x), x);
    std::vector<double> block{x, x / 2};
    identity.ProcessBlock64(block);
    EXPECT_EQ(block[0], x);
    EXPECT_EQ(block[1], x / 2);
  }
  EXPECT_EQ(identity.d0, 0.0);
  EXPECT_EQ(identity.d1, 0.0);
  EXPECT_EQ(zeroed.d0, 0.0);
  EXPECT_EQ(zeroed.d1, 0.0);
}

TEST(SectionTest, NonFiniteInputStaysInTheStatesUntilReset) {
  const Coefficients c{0.3, 0.2, 0.1, -0.4, 0.2};
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Section s{c};
    // For infinity, y and d0 become infinite and d1 = inf - inf is NaN, which the next steps carry
    // into d0 and y. Feedback then keeps it there whatever the input.
    s.ProcessSample64(bad);
    EXPECT_FALSE(std::isfinite(s.d0));
    EXPECT_FALSE(std::isfinite(s.d1));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(std::isfinite(s.ProcessSample64(1.0))) << i;

    s.Reset();
    EXPECT_EQ(s.d0, 0.0);
    EXPECT_EQ(s.d1, 0.0);
    EXPECT_EQ(s.Coefficients.B0, c.B0);
    EXPECT_EQ(s.Coefficients.A2, c.A2);
    // From cleared states the first output is B0 * 1 + 0, exactly B0.
    EXPECT_EQ(s.ProcessSample64(1.0), c.B0);
  }
}

TEST(SectionTest, BlocksContinueFromTheStatesOfThePreviousBlock) {
  const Coefficients c{0.02, 0.04, 0.02, -1.56, 0.64};
  const std::vector<double> x = testSignal(40);
  Section perSample{c};
  std::vector<double> want;
  for (double v : x) want.push_back(perSample.ProcessSample64(v));

  Section blocks{c};
  std::vector<double> got = x;
  std::size_t at = 0;
  // The lengths sum to 40 and include empty, odd and even blocks, so both the pair loop and the
  // single-sample tail of the kernel run.
  for (std::size_t len : {0, 1, 2, 3, 0, 5, 8, 21}) {
    blocks.ProcessBlock64(std::span<double>(got).subspan(at, len));
    at += len;
  }
  ASSERT_EQ(at, x.size());
  // Both paths go through the same Step, so no tolerance is allowed.
  EXPECT_EQ(got, want);
  EXPECT_EQ(blocks.d0, perSample.d0);
  EXPECT_EQ(blocks.d1, perSample.d1);
}

}  // namespace
}  // namespace dsp::biquad
