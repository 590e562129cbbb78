// ProcessSample64 and Reset: the cascade's order, the blow-up guard and the
// measured response.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "dsp/filter/design/pass/butterworth_cut.h"

namespace dsp::pass {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

void fillStates(ButterworthCut& f, double v) {
  for (biquad::Section& s : f.pairs) s.d0 = s.d1 = v;
}

bool allStatesAre(const ButterworthCut& f, double v) {
  for (const biquad::Section& s : f.pairs) {
    if (s.d0 != v || s.d1 != v) return false;
  }
  return true;
}

// The seed is fixed, so each call with the same n gives the same samples, all in [-1, 1).
std::vector<double> noise(std::size_t n) {
  std::vector<double> x(n);
  std::uint64_t s = 12345;
  for (double& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<double>(s >> 11) * 0x1p-52 - 1.0;
  }
  return x;
}

// The gain of 0 turns finite input into 0. Infinity and NaN times 0 give NaN, which the blow-up
// guard catches and replaces by 0.
TEST(ButterworthProcessTest, ZeroedFilterOutputsZero) {
  ButterworthCut f;
  for (double x : {1.0, -5000.0, 1e300, kInf, kNaN}) EXPECT_EQ(f.ProcessSample64(x), 0.0) << x;
}

struct GuardCase {
  double in;
  double out;
  bool clears;
};

TEST(ButterworthProcessTest, OutputsAboveTenThousandResetTheFilterEvenAtOrderZero) {
  // The limit itself passes and the next double above it is the first to trip the guard. NaN fails
  // the <= comparison and so trips it as well.
  const GuardCase kCases[] = {
      {10000, 10000, false},
      {-10000, -10000, false},
      {std::nextafter(10000.0, kInf), 0, true},
      {20000, 0, true},
      {-20000, 0, true},
      {kInf, 0, true},
      {kNaN, 0, true},
  };
  for (const GuardCase& c : kCases) {
    ButterworthCut f;
    f.Configure(0, false, 1000, 48000);
    // At order 0 no section runs, so the states can change here only through the guard's Reset.
    fillStates(f, 0.25);
    const double got = f.ProcessSample64(c.in);
    EXPECT_EQ(got, c.out) << c.in;
    // A tripped guard must return +0, even for a negative input such as -20000.
    EXPECT_FALSE(std::signbit(got) && c.clears) << c.in;
    EXPECT_TRUE(allStatesAre(f, c.clears ? 0.0 : 0.25)) << c.in;
  }
}

TEST(ButterworthProcessTest, UnstableCascadeIsCaughtAndReset) {
  ButterworthCut f;
  f.Configure(5, false, 1000, 48000);
  // z^2 - 2.5 z + 1 has the root 2, so the ringing of this section roughly doubles with each
  // sample and passes 10000 long before the 1000 samples allowed below.
  f.pairs[1].Coefficients = {1, 0, 0, -2.5, 1};  // poles outside the unit circle
  double out = f.ProcessSample64(1.0);
  int samples = 1;
  while (out != 0 && samples < 1000) {
    out = f.ProcessSample64(0.0);
    ++samples;
  }
  EXPECT_EQ(out, 0.0);
  EXPECT_LT(samples, 1000);
  EXPECT_TRUE(allStatesAre(f, 0.0));
  // The guard clears the states alone; the order and the unstable coefficients are still there.
  EXPECT_EQ(f.order, 5);
  EXPECT_EQ(f.pairs[1].Coefficients.A1, -2.5);
}

// Scaling by 2^600 and back is exact only when the upscale runs first; the
// other way round the sample underflows to 0 on the way.
TEST(ButterworthProcessTest, RunsTheHighestSecondOrderSectionFirstAndTheFirstOrderLast) {
  // x is about 2^-500: times 2^600 it is about 2^100, and scaling back is exact. Taking 2^-600
  // first would give about 2^-1100, below the smallest denormal, 2^-1074. The guard sees only the
  // output of the whole cascade, so the large value in between does not trip it.
  constexpr double x = 0x1.5555555555555p-500;
  {
    ButterworthCut f;
    // The other coefficients are 0, so each section just multiplies by B0. The gain has to be set
    // by hand, since it starts at 0.
    f.order = 4;
    f.gain = 1;
    f.pairs[0].Coefficients.B0 = 0x1p-600;
    f.pairs[1].Coefficients.B0 = 0x1p600;
    EXPECT_EQ(f.ProcessSample64(x), x);
  }
  {
    ButterworthCut f;
    // Order 5 runs sections 1, 0 and then 2. The downscale sits in section 2, so x survives only
    // if that one runs after section 1.
    f.order = 5;
    f.gain = 1;
    f.pairs[0].Coefficients.B0 = 1;
    f.pairs[1].Coefficients.B0 = 0x1p600;
    f.pairs[2].Coefficients.B0 = 0x1p-600;  // the first-order section
    EXPECT_EQ(f.ProcessSample64(x), x);
  }
}

TEST(ButterworthProcessTest, FirstOrderSectionNeitherReadsNorWritesItsSecondState) {
  ButterworthCut f;
  f.Configure(3, false, 1000, 48000);
  biquad::Section& first = f.pairs[1];
  // A full second-order step would add d1 into d0 and then overwrite it, so the 42 would show up
  // in the checks below.
  first.d1 = 42;
  const biquad::Coefficients c = first.Coefficients;
  const double in = f.pairs[0].Coefficients.B0 * 1.0;  // what section 0 hands on from rest
  const double y = f.ProcessSample64(1.0);
  EXPECT_EQ(first.d1, 42.0);
  EXPECT_EQ(y, c.B0 * in);
  EXPECT_EQ(first.d0, c.B1 * in - c.A1 * y);
}

TEST(ButterworthProcessTest, OrderFieldOutsideTheRangeActsClamped) {
  struct Case {
    int stored;
    int actsAs;
  };
  constexpr Case kCases[] = {{65, 64}, {1 << 30, 64}, {-1, 0}, {-(1 << 30), 0}};
  const std::vector<double> x = noise(64);
  for (const Case& c : kCases) {
    ButterworthCut odd, want;
    // Both filters share a full design of order 64 and differ in the order field alone; with -1 no
    // section runs and the gain stays 1.
    odd.Configure(64, false, 3000, 48000);
    want = odd;
    odd.order = c.stored;
    want.order = c.actsAs;
    for (double v : x) ASSERT_EQ(odd.ProcessSample64(v), want.ProcessSample64(v)) << c.stored;
  }
}

TEST(ButterworthProcessTest, ResetClearsEveryStateAndKeepsTheDesign) {
  ButterworthCut f;
  f.Configure(7, true, 2000, 48000);
  fillStates(f, -3);
  const ButterworthCut before = f;
  f.Reset();
  EXPECT_TRUE(allStatesAre(f, 0.0));
  EXPECT_EQ(f.order, before.order);
  EXPECT_EQ(f.gain, before.gain);
  for (std::size_t i = 0; i < f.pairs.size(); ++i) EXPECT_EQ(f.pairs[i].Coefficients.A1, before.pairs[i].Coefficients.A1);
}

// Direct form I per section in long double, in the cascade's order.
std::vector<long double> referenceCascade(const ButterworthCut& f, const std::vector<double>& in) {
  std::vector<long double> x(in.begin(), in.end());
  for (long double& v : x) v *= f.gain;
  // Sends the whole signal through one section, replacing x in place. Sections share no state, so
  // going section by section gives the same result as taking each sample through all of them.
  auto run = [&x](const biquad::Coefficients& c) {
    long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (long double& v : x) {
      const long double y = c.B0 * v + c.B1 * x1 + c.B2 * x2 - c.A1 * y1 - c.A2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = y;
    }
  };
  for (int i = f.order / 2 - 1; i >= 0; --i) run(f.pairs[i].Coefficients);
  // B2 and A2 of the first-order section are 0, so the general recurrence serves it too.
  if (f.order % 2 != 0) run(f.pairs[f.order / 2].Coefficients);
  return x;
}

struct Design {
  int order;
  bool highPass;
  double freq, sampleRate;
};

constexpr Design kDesigns[] = {
    {1, false, 1000, 48000}, {2, true, 6000, 48000}, {5, false, 12000, 48000},
    {8, true, 500, 44100},   {16, false, 6000, 48000}, {63, true, 9000, 48000},
};

TEST(ButterworthProcessTest, TracksALongDoubleCascade) {
  const std::vector<double> x = noise(2000);
  for (const Design& d : kDesigns) {
    ButterworthCut f;
    f.Configure(d.order, d.highPass, d.freq, d.sampleRate);
    // The reference reads f's design without running it, so f is still at rest when the loop
    // starts.
    const std::vector<long double> want = referenceCascade(f, x);
    for (std::size_t n = 0; n < x.size(); ++n) {
      ASSERT_NEAR(f.ProcessSample64(x[n]), static_cast<double>(want[n]), 1e-9) << "order " << d.order << " n=" << n;
    }
  }
}

// The spectrum of the impulse response, measured at the cutoff.
TEST(ButterworthProcessTest, ImpulseResponseIsThreeDecibelsDownAtTheCutoff) {
  constexpr Design kCutoffs[] = {
      {2, false, 6000, 48000}, {8, false, 6000, 48000}, {8, true, 6000, 48000},
      {16, true, 6000, 48000}, {63, false, 12000, 48000}, {64, true, 12000, 48000},
  };
  for (const Design& d : kCutoffs) {
    ButterworthCut f;
    f.Configure(d.order, d.highPass, d.freq, d.sampleRate);
    const long double w = 2 * std::numbers::pi_v<long double> * d.freq / d.sampleRate;
    std::complex<long double> sum = 0;
    // Stopping after 16384 samples works because these responses have died out by then; a much
    // lower cutoff would need a longer sum.
    for (int n = 0; n < (1 << 14); ++n) {
      const double y = f.ProcessSample64(n == 0 ? 1.0 : 0.0);
      // Weighting sample n by e^-jwn and summing gives the frequency response at w.
      sum += static_cast<long double>(y) * std::polar(1.0L, -w * n);
    }
    const double got = static_cast<double>(10 * std::log10(std::norm(sum)));
    EXPECT_NEAR(got, -minChebyshev23dBStopbandDB, 1e-9) << "order " << d.order << (d.highPass ? " high" : " low");
  }
}

}  // namespace
}  // namespace dsp::pass
