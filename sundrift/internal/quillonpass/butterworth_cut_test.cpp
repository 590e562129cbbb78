/*
 * Checks the flushing filter against fixed values and against the plain library filter running on
 * the same input. Outputs below 1e-30 must be +0, the others must equal the plain filter's
 * exactly, and Reset must clear the states without touching the design. Signs are checked apart
 * from values, because -0.0 == 0.0 holds.
 */
#include "sundrift/internal/quillonpass/butterworth_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace sundrift::quillonpass {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FlushCase {
  double in;
  double out;
};

TEST(QuillonpassButterworthCut, FlushesMagnitudesBelowTheThresholdToPositiveZero) {
  // Order 0 with gain 1 passes the input through, so the threshold is hit exactly.
  const FlushCase kCases[] = {
      {1e-30, 1e-30},
      {-1e-30, -1e-30},
      {std::nextafter(1e-30, 0.0), 0},
      {std::nextafter(-1e-30, 0.0), 0},
      {1e-34, 0},
      {-1e-34, 0},
      {-0.0, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
      {0.5, 0.5},
      {-10000, -10000},
      {20000, 0},  // the embedded filter's blow-up guard
      {kNaN, 0},
  };
  ButterworthCut f;
  f.Configure(0, false, 1000, 48000);
  // The table relies on a pure pass-through, so the test stops here if order or gain would alter
  // the inputs.
  ASSERT_EQ(f.order, 0);
  ASSERT_EQ(f.gain, 1);
  for (const FlushCase& c : kCases) {
    const double y = f.ProcessSample64(c.in);
    EXPECT_EQ(y, c.out) << c.in;
    EXPECT_EQ(std::signbit(y), std::signbit(c.out)) << c.in;
  }
}

// The flush changes only what is returned: the cascade's states run on as in
// the plain filter, so both agree again once the outputs grow.
TEST(QuillonpassButterworthCut, MatchesThePlainFilterExceptForFlushedOutputs) {
  for (int order : {1, 2, 7, 16}) {
    ButterworthCut f;
    dsp::pass::ButterworthCut plain;
    f.Configure(order, false, 9000, 96000);
    plain.Configure(order, false, 9000, 96000);
    std::vector<double> in;
    for (int i = 0; i < 64; ++i) in.push_back(i % 2 == 0 ? 1e-33 : -1e-34);  // outputs mostly below 1e-30
    for (int i = 0; i < 64; ++i) in.push_back(std::sin(0.3 * i));
    for (int i = 0; i < 2000; ++i) in.push_back(0);  // a tail that decays through the threshold
    int flushed = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      // Both filters take every sample, flushed or not, so their states stay in step and exact
      // equality can be asked of later outputs.
      const double want = plain.ProcessSample64(in[i]);
      const double got = f.ProcessSample64(in[i]);
      if (std::fabs(want) < 1e-30) {
        EXPECT_EQ(got, 0) << "order " << order << " sample " << i;
        EXPECT_FALSE(std::signbit(got)) << "order " << order << " sample " << i;
        ++flushed;
      } else {
        EXPECT_EQ(got, want) << "order " << order << " sample " << i;
      }
    }
    // Both branches must have run: the input has 64 + 64 + 2000 = 2128 samples, so between 65 and
    // 2063 of them have to be flushed.
    EXPECT_GT(flushed, 64) << order;
    EXPECT_LT(flushed, static_cast<int>(in.size()) - 64) << order;
  }
}

TEST(QuillonpassButterworthCut, ResetIsTheEmbeddedFiltersAndKeepsTheDesign) {
  ButterworthCut f;
  f.Configure(5, false, 4000, 48000);
  const auto before = f.pairs;
  // Moves the states first, since on a freshly configured filter the zero checks below could pass
  // without Reset doing anything.
  for (int i = 0; i < 10; ++i) (void)f.ProcessSample64(1.0);
  f.Reset();
  for (std::size_t i = 0; i < f.pairs.size(); ++i) {
    EXPECT_EQ(f.pairs[i].d0, 0) << i;
    EXPECT_EQ(f.pairs[i].d1, 0) << i;
    EXPECT_EQ(f.pairs[i].Coefficients.B0, before[i].Coefficients.B0) << i;
    EXPECT_EQ(f.pairs[i].Coefficients.A2, before[i].Coefficients.A2) << i;
  }
  EXPECT_EQ(f.order, 5);
  EXPECT_EQ(f.gain, 1);
}

TEST(QuillonpassButterworthCut, ZeroedFilterOutputsPositiveZero) {
  // Configure is deliberately not called: a default-constructed filter must give +0 for any of
  // these inputs, NaN included.
  ButterworthCut f;
  for (double x : {1.0, -1.0, 1e-40, kNaN}) {
    const double y = f.ProcessSample64(x);
    EXPECT_EQ(y, 0) << x;
    EXPECT_FALSE(std::signbit(y)) << x;
  }
}

}  // namespace
}  // namespace sundrift::quillonpass
