// Configure: coefficients, frequency response, clamps and guards.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "dsp/filter/design/pass/butterworth_cut.h"

namespace dsp::pass {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// |H(e^jw)|^2 of the configured cascade, evaluated in long double.
long double magnitudeSquared(const ButterworthCut& f, long double w) {
  // On the unit circle a delay of one sample is a factor e^-jw, so z1 and z2 stand for z^-1 and
  // z^-2.
  const std::complex<long double> z1 = std::polar(1.0L, -w);
  const std::complex<long double> z2 = z1 * z1;
  std::complex<long double> h = f.gain;
  // The odd section counts too: order 5 has 2 + 1 = 3. Its B2 and A2 are 0, so the second-order
  // formula serves it as well, and order 0 leaves h at the gain.
  const int sections = f.order / 2 + f.order % 2;
  for (int i = 0; i < sections; ++i) {
    const biquad::Coefficients& c = f.pairs[i].Coefficients;
    h *= ((long double)c.B0 + (long double)c.B1 * z1 + (long double)c.B2 * z2) /
         (1.0L + (long double)c.A1 * z1 + (long double)c.A2 * z2);
  }
  return std::norm(h);
}

// The bilinear Butterworth magnitude in closed form, prewarped to K.
long double closedFormSquared(int order, bool highPass, long double K, long double w) {
  // At the cutoff tan(w / 2) equals K, so the ratio is 1 and the result 1/2 for both types,
  // whatever the order. The high-pass ratio is the inverse, which mirrors the curve about the
  // cutoff.
  const long double ratio = highPass ? K / std::tan(w / 2) : std::tan(w / 2) / K;
  return 1 / (1 + std::pow(ratio, 2.0L * order));
}

// The factor is 10 and not 20 because the argument is a squared magnitude; 0.5 gives -3.01 dB.
long double dB(long double power) { return 10 * std::log10(power); }

TEST(ButterworthDesignTest, AttenuationConstantIsTenLogTwo) {
  EXPECT_DOUBLE_EQ(minChebyshev23dBStopbandDB, 10 * std::log10(2.0));
}

// want has two places, so a case may have order 4 at most; a place the order does not use stays
// zero and is not compared.
struct Exact {
  int order;
  bool highPass;
  double freq, sampleRate;
  biquad::Coefficients want[2];
};

// Values worked out separately, step by step in binary64 with the platform's
// tan and sin.
const Exact kExact[] = {
    {2, false, 12000, 48000,
     {{0x1.2bec333018866p-2, 0x1.2bec333018866p-1, 0x1.2bec333018866p-2, -0x1.2bec333018867p-53,
       0x1.5f619980c4338p-3}}},
    {2, true, 12000, 48000,
     {{0x1.2bec333018867p-2, -0x1.2bec333018867p-1, 0x1.2bec333018867p-2, -0x1.2bec333018867p-53,
       0x1.5f619980c4338p-3}}},
    {1, false, 1000, 44100, {{0x1.10d138fe62b28p-4, 0x1.10d138fe62b28p-4, 0, -0x1.bbcbb1c067536p-1, 0}}},
    {1, true, 1000, 44100, {{0x1.dde5d8e033a9bp-1, -0x1.dde5d8e033a9bp-1, 0, -0x1.bbcbb1c067536p-1, 0}}},
    {3, false, 5000, 96000,
     {{0x1.768cfa27fbbc5p-6, 0x1.768cfa27fbbc5p-5, 0x1.768cfa27fbbc5p-6, -0x1.a1b23a6dd3fcbp+0,
       0x1.72361420a770ep-1},
      {0x1.22364421e5866p-3, 0x1.22364421e5866p-3, 0, -0x1.6ee4ddef0d3cep-1, 0}}},
};

// The comparison leaves no room for rounding: regrouping a sum or product in the design, fusing a
// multiply with an add, or a tan or sin that differs in its last bit can fail this test.
TEST(ButterworthDesignTest, CoefficientsAreBitExact) {
  for (const Exact& e : kExact) {
    ButterworthCut f;
    f.Configure(e.order, e.highPass, e.freq, e.sampleRate);
    ASSERT_EQ(f.order, e.order);
    EXPECT_EQ(f.gain, 1.0);
    // Rounding up counts the first-order section: one section for orders 1 and 2, two for order 3.
    for (int i = 0; i < (e.order + 1) / 2; ++i) {
      const biquad::Coefficients& got = f.pairs[i].Coefficients;
      const biquad::Coefficients& want = e.want[i];
      SCOPED_TRACE(testing::Message() << "order " << e.order << (e.highPass ? " high" : " low") << " section " << i);
      EXPECT_EQ(got.B0, want.B0);
      EXPECT_EQ(got.B1, want.B1);
      EXPECT_EQ(got.B2, want.B2);
      EXPECT_EQ(got.A1, want.A1);
      EXPECT_EQ(got.A2, want.A2);
    }
  }
}

// K = tan(pi/4) is about 1 here, so A1, proportional to K2 - 1, nearly vanishes and B0 is 1 / (2 +
// sqrt(2)) = 0.2929. B1 and B2 are derived from B0 and so match it exactly.
TEST(ButterworthDesignTest, SecondOrderAtAQuarterOfTheRate) {
  ButterworthCut f;
  f.Configure(2, false, 12000, 48000);
  const biquad::Coefficients& c = f.pairs[0].Coefficients;
  EXPECT_NEAR(c.B0, 0.29289321881345, 1e-14);
  EXPECT_EQ(c.B2, c.B0);
  EXPECT_EQ(c.B1, 2 * c.B0);
  EXPECT_NEAR(c.A1, 0, 1e-15);
  EXPECT_NEAR(c.A2, 0.17157287525381, 1e-14);
}

struct Response {
  int order;
  bool highPass;
  double freq, sampleRate;
};

// Odd and even orders from 1 to 64, with cutoffs from under a thousandth of the sample rate (40 at
// 48000) to over four tenths of it (20000 at 48000).
const Response kResponses[] = {
    {1, false, 1000, 48000},  {2, false, 12000, 48000}, {3, true, 5000, 96000},   {4, true, 100, 44100},
    {8, false, 1000, 44100},  {16, true, 20000, 48000}, {16, false, 40, 48000},   {33, true, 3000, 48000},
    {63, false, 9000, 48000}, {64, false, 21000, 192000}, {64, true, 11025, 44100},
};

TEST(ButterworthDesignTest, MagnitudeAtTheCutoffIsMinusThreeDecibels) {
  for (const Response& r : kResponses) {
    ButterworthCut f;
    f.Configure(r.order, r.highPass, r.freq, r.sampleRate);
    ASSERT_EQ(f.order, r.order);
    // The cutoff as an angle per sample; 12000 at 48000 gives pi/2.
    const long double w = 2 * std::numbers::pi_v<long double> * r.freq / r.sampleRate;
    EXPECT_NEAR(static_cast<double>(dB(magnitudeSquared(f, w))), -minChebyshev23dBStopbandDB, 1e-10)
        << "order " << r.order << (r.highPass ? " high" : " low") << " at " << r.freq;
  }
}

TEST(ButterworthDesignTest, MagnitudeFollowsTheClosedFormAcrossTheBand) {
  for (const Response& r : kResponses) {
    ButterworthCut f;
    f.Configure(r.order, r.highPass, r.freq, r.sampleRate);
    // K is computed in double with the same expression as in Configure, so both sides share its
    // rounding and the difference shows the error of the sections.
    const long double K = std::tan((r.freq * std::numbers::pi) / r.sampleRate);
    for (long double ratio : {0.01L, 0.3L, 0.7L, 0.95L, 1.05L, 1.5L, 3.0L, 30.0L}) {
      const long double w = 2 * std::numbers::pi_v<long double> * r.freq * ratio / r.sampleRate;
      // A ratio can carry the frequency past half the rate, where there is nothing to compare: 30
      // x 1000 at 48000 would be 30000.
      if (w >= std::numbers::pi_v<long double> * 0.999L) continue;
      const long double want = dB(closedFormSquared(r.order, r.highPass, K, w));
      if (want < -250) continue;  // below what the cascade's rounding can resolve
      EXPECT_NEAR(static_cast<double>(dB(magnitudeSquared(f, w))), static_cast<double>(want), 1e-8)
          << "order " << r.order << (r.highPass ? " high" : " low") << " at " << r.freq << " x " << (double)ratio;
    }
    // Unit gain in the pass band's far end, a zero at the other.
    const long double passEnd = r.highPass ? std::numbers::pi_v<long double> : 0.0L;
    const long double stopEnd = r.highPass ? 0.0L : std::numbers::pi_v<long double>;
    EXPECT_NEAR(static_cast<double>(magnitudeSquared(f, passEnd)), 1.0, 1e-9) << r.order;
    // A low-pass has its zeros at z = -1 and a high-pass at z = 1. The bound leaves room for the
    // rounding of pi and of the coefficients.
    EXPECT_LT(static_cast<double>(magnitudeSquared(f, stopEnd)), 1e-20) << r.order;
  }
}

// wantOrder 0 with wantGain 1 means a pass-through, with wantGain 0 a muted filter; a higher
// wantOrder means a real design.
struct Guard {
  const char* what;
  int order;
  bool highPass;
  double freq, sampleRate;
  int wantOrder;
  double wantGain;
};

// The order is looked at before the other arguments, so order 0 passes through even where a
// high-pass of order 4 would be muted. An infinite cutoff, unlike an infinite rate, is not
// rejected: it counts as above half the rate.
const Guard kGuards[] = {
    {"negative order", -3, false, 1000, 48000, 0, 1},
    {"order 0 ignores a cutoff above half the rate", 0, true, 30000, 48000, 0, 1},
    {"order 0 ignores a NaN cutoff", 0, false, kNaN, 48000, 0, 1},
    {"order above 64", 65, false, 1000, 48000, 64, 1},
    {"order far above 64", 1 << 30, true, 1000, 48000, 64, 1},
    {"NaN cutoff", 4, true, kNaN, 48000, 0, 1},
    {"zero rate", 4, false, 1000, 0, 0, 1},
    {"negative rate", 4, true, 1000, -48000, 0, 1},
    {"NaN rate", 4, true, 1000, kNaN, 0, 1},
    {"infinite rate", 4, false, 1000, kInf, 0, 1},
    {"low-pass at half the rate", 4, false, 24000, 48000, 0, 1},
    {"high-pass at half the rate", 4, true, 24000, 48000, 0, 0},
    {"low-pass above half the rate", 3, false, 30000, 48000, 0, 1},
    {"high-pass at an infinite cutoff", 3, true, kInf, 48000, 0, 0},
    {"low-pass at zero", 2, false, 0, 48000, 0, 0},
    {"low-pass at minus zero", 2, false, -0.0, 48000, 0, 0},
    {"high-pass at zero", 2, true, 0, 48000, 0, 1},
    {"low-pass below zero", 5, false, -kInf, 48000, 0, 0},
    {"high-pass below zero", 5, true, -100, 48000, 0, 1},
    {"just below half the rate", 2, false, std::nextafter(24000.0, 0.0), 48000, 2, 1},
    {"smallest positive cutoff", 1, true, std::numeric_limits<double>::denorm_min(), 48000, 1, 1},
};

TEST(ButterworthDesignTest, ClampsAndGuards) {
  for (const Guard& g : kGuards) {
    ButterworthCut f;
    f.Configure(g.order, g.highPass, g.freq, g.sampleRate);
    EXPECT_EQ(f.order, g.wantOrder) << g.what;
    EXPECT_EQ(f.gain, g.wantGain) << g.what;
    // Order 0 runs no section, so the output is exactly input times gain. When muted, -123.5 * 0
    // is -0.0, which compares equal to 0.
    if (g.wantOrder == 0) {
      EXPECT_EQ(f.ProcessSample64(0.75), 0.75 * g.wantGain) << g.what;
      EXPECT_EQ(f.ProcessSample64(-123.5), -123.5 * g.wantGain) << g.what;
    } else {
      EXPECT_TRUE(std::isfinite(f.ProcessSample64(1.0))) << g.what;
    }
  }
}

// Configure sets the gain to 1 before its checks, so the 0 of an earlier muted design does not
// survive.
TEST(ButterworthDesignTest, ReconfiguringAMutedFilterRestoresTheGain) {
  ButterworthCut f;
  f.Configure(4, true, 30000, 48000);
  ASSERT_EQ(f.gain, 0.0);
  f.Configure(4, true, 3000, 48000);
  EXPECT_EQ(f.order, 4);
  EXPECT_EQ(f.gain, 1.0);
}

struct Layout {
  int order;
  int secondOrder;  // sections 0 .. secondOrder-1
  int firstOrder;   // index of the first-order section, or -1
};

TEST(ButterworthDesignTest, WritesOnlyTheSectionsTheOrderUses) {
  // -1 acts as order 0, and 65 and 200 as 64, which fills all 32 sections. Order 63 has 31
  // second-order sections and its first-order one at index 31.
  constexpr Layout kLayouts[] = {{-1, 0, -1}, {1, 0, 0},   {2, 1, -1},  {3, 1, 1},
                                 {63, 31, 31}, {64, 32, -1}, {65, 32, -1}, {200, 32, -1}};
  // None of these designs produces 7.5, so a section that still holds it was not written.
  constexpr double kStale = 7.5;
  for (const Layout& l : kLayouts) {
    ButterworthCut f;
    for (biquad::Section& s : f.pairs) s.Coefficients = {kStale, kStale, kStale, kStale, kStale};
    f.Configure(l.order, false, 1000, 48000);
    for (int i = 0; i < static_cast<int>(f.pairs.size()); ++i) {
      const biquad::Coefficients& c = f.pairs[i].Coefficients;
      SCOPED_TRACE(testing::Message() << "order " << l.order << " section " << i);
      if (i < l.secondOrder) {
        EXPECT_NE(c.B0, kStale);
        EXPECT_EQ(c.B2, c.B0);
        // A first-order section has A2 = 0, so a nonzero value shows that the second-order design
        // ran.
        EXPECT_NE(c.A2, 0.0);
        EXPECT_NE(c.A2, kStale);
      } else if (i == l.firstOrder) {
        EXPECT_NE(c.B0, kStale);
        EXPECT_EQ(c.B1, c.B0);
        EXPECT_EQ(c.B2, 0.0);
        EXPECT_EQ(c.A2, 0.0);
      } else {
        EXPECT_EQ(c.B0, kStale);
        EXPECT_EQ(c.A2, kStale);
      }
    }
  }
}

// Fills all 32 sections, also those the order does not use, so the checks show that a clear
// reaches every one.
void fillStates(ButterworthCut& f, double v) {
  for (biquad::Section& s : f.pairs) s.d0 = s.d1 = v;
}

bool allStatesAre(const ButterworthCut& f, double v) {
  for (const biquad::Section& s : f.pairs) {
    if (s.d0 != v || s.d1 != v) return false;
  }
  return true;
}

TEST(ButterworthDesignTest, OnlyAChangeOfOrderClearsTheStates) {
  ButterworthCut f;
  f.Configure(6, false, 1000, 48000);
  fillStates(f, 0.5);

  f.Configure(6, true, 2000, 44100);  // same order, new design
  EXPECT_TRUE(allStatesAre(f, 0.5));
  f.Configure(70, false, 1000, 48000);  // clamps to 64: a change
  EXPECT_TRUE(allStatesAre(f, 0.0));
  fillStates(f, 0.5);
  // The clamped order equals the stored 64, so the states are kept; the NaN cutoff then sets the
  // order to 0, and that is why the next call clears them.
  f.Configure(64, false, kNaN, 48000);  // same order, then pass-through
  EXPECT_EQ(f.order, 0);
  EXPECT_TRUE(allStatesAre(f, 0.5));
  f.Configure(64, false, 1000, 48000);  // 0 -> 64 is a change
  EXPECT_TRUE(allStatesAre(f, 0.0));
}

}  // namespace
}  // namespace dsp::pass
