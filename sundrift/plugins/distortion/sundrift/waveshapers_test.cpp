/*
 * Pins the curves by index: their names, printed values, error against tanh, and the behaviour
 * that groups of them share for zero, NaN, huge and infinite inputs. The tests sweep the table and
 * single out curves through isOdd, isPowerBased or literal numbers, so inserting a curve in the
 * middle means updating those numbers as well as the lists.
 */
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace sundrift {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A second copy of the names, written out here so that a reordered or renamed entry in the
// library's table fails.
constexpr const char* kNames[kWaveshaperCount] = {
    "Tanh (Math)",
    "Tanh (Quillon_Types)",
    "FastTanhOpt3Term",
    "FastTanhOpt4Term",
    "FastTanhOpt5Term",
    "FastTanhOpt6Term",
    "FastTanhOpt7Term",
    "FastTanhContinousError2Waveshaper",
    "FastTanhContinousError3Waveshaper",
    "FastTanhContinousError4Waveshaper",
    "FastTanhContinousError5Waveshaper",
    "FastTanhMinError2Waveshaper",
    "FastTanhMinError3Waveshaper",
    "FastTanhMinError4Waveshaper",
    "FastTanhMinError5Waveshaper",
    "TanhLike1Waveshaper",
    "TanhLike2Waveshaper",
    "TanhLike3Waveshaper",
    "TanhLike4Waveshaper",
    "Veddick",
    "misterharrow 3-Term",
    "misterharrow 4-Term",
    "Pellucid",
    "Pellucid vs. Mr.Harrow",
    "Brask",
};

// The curves that are exactly odd; the power curves (7 to 14) and "Veddick"
// (19) are not.
bool isOdd(std::size_t index) { return index <= 6 || (index >= 15 && index <= 18) || index >= 20; }
// The exact complement of isOdd: 9 indices here and 16 there make up the 25 curves.
bool isPowerBased(std::size_t index) { return (index >= 7 && index <= 14) || index == 19; }

// Nine digits hide differences in the last bits of a double while still pinning the value: tanh(1)
// = 0.76159415595... prints as 0.761594156. The longest result, such as -1.23456789e-308, takes 16
// characters and fits the buffer easily.
std::string nineDigits(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The index is not checked, so callers must stay below kWaveshaperCount.
double curve(std::size_t index, double x) { return waveshapers[index].Fn(x); }

TEST(Waveshapers, TableHoldsTheNamedCurvesInOrder) {
  ASSERT_EQ(waveshapers.size(), 25u);
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    EXPECT_EQ(waveshapers[i].Name, kNames[i]) << i;
    EXPECT_NE(waveshapers[i].Fn, nullptr) << i;
  }
}

TEST(ModeName, EditionZeroRenamesOnlyIndexOne) {
  struct Case {
    std::uint8_t edition;
    std::size_t index;
    const char* name;
  };
  constexpr Case kCases[] = {
      {0, 1, "Tanh (Quillon_Common)"},        {1, 1, "Tanh (Quillon_Types)"},
      {2, 1, "Tanh (Quillon_Types)"},         {0, 0, "Tanh (Math)"},
      {0, 12, "FastTanhMinError3Waveshaper"}, {1, 12, "FastTanhMinError3Waveshaper"},
      {2, 12, "FastTanhMinError3Waveshaper"}, {0, 11, "FastTanhMinError2Waveshaper"},
      {0, 14, "FastTanhMinError5Waveshaper"}, {1, 24, "Brask"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(modeName(c.edition, c.index), c.name) << int{c.edition} << "/" << c.index;
  }
  // Of the 75 edition and index pairs, the one renamed pair is left out and the other 74 must show
  // the table's name.
  for (std::uint8_t edition = 0; edition <= 2; ++edition) {
    for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
      if (edition == 0 && i == 1) continue;
      EXPECT_EQ(modeName(edition, i), kNames[i]) << int{edition} << "/" << i;
    }
  }
}

TEST(ModeName, IndexAboveTheTableIsAContractViolation) {
  EXPECT_THROW((void)modeName(1, 25), std::out_of_range);
  // The cast gives the largest size_t, which is what a negative index turns into when a caller
  // forgets to clamp.
  EXPECT_THROW((void)modeName(0, static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(Waveshapers, ValuesAtOne) {
  struct Case {
    std::size_t index;
    double x;
    const char* value;
  };
  // Index 20 appears a second time at 5, where its value of 1.01564692 shows that it passes 1
  // instead of saturating.
  constexpr Case kCases[] = {
      {0, 1, "0.761594156"},   {1, 1, "0.761594156"},   {2, 1, "0.771707957"},
      {6, 1, "0.761610357"},   {7, 1, "0.761248529"},   {7, -1, "-0.761261165"},
      {10, 1, "0.761594117"},  {14, 1, "0.761594117"},  {15, 1, "0.400000006"},
      {18, 1, "0.785714269"},  {19, 1, "0.761547304"},  {20, 1, "0.760406152"},
      {22, 1, "0.764150943"},  {23, 1, "0.636943071"},  {24, 1, "0.773573798"},
      {20, 5, "1.01564692"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(nineDigits(curve(c.index, c.x)), c.value) << kNames[c.index] << " at " << c.x;
  }
}

TEST(Waveshapers, ZeroMapsToZero) {
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    EXPECT_EQ(curve(i, 0.0), 0.0) << kNames[i];
    // The comparison treats 0.0 and -0.0 as equal, so the sign of the resulting zero is left open.
    EXPECT_EQ(curve(i, -0.0), 0.0) << kNames[i];
  }
}

// Comparisons with NaN are false, so a curve that picks a saturation branch by comparing could
// easily return a limit here. The sign of the NaN must not matter either.
TEST(Waveshapers, NaNGivesNaN) {
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    EXPECT_TRUE(std::isnan(curve(i, kNaN))) << kNames[i];
    EXPECT_TRUE(std::isnan(curve(i, -kNaN))) << kNames[i];
  }
}

// Hand-picked magnitudes from 1e-300 to 1000, followed by 2000 even steps that end near 24.69.
std::vector<double> symmetrySweep() {
  std::vector<double> xs{1e-300, 1e-9, 0.1, 0.5, 1, 1.5, 2.75, 3, 7.25, 44.5, 1000};
  for (int k = 1; k <= 2000; ++k) xs.push_back(k * 0.0123456789);
  return xs;
}

TEST(Waveshapers, OddCurvesAreExactlyOdd) {
  const std::vector<double> xs = symmetrySweep();
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    if (!isOdd(i)) continue;
    for (double x : xs) {
      // No tolerance: x and -x must round alike to the last bit. The fatal check stops at the
      // first miss instead of reporting up to 2011 points per curve.
      ASSERT_EQ(curve(i, -x), -curve(i, x)) << kNames[i] << " at " << x;
    }
  }
}

// One point is enough to tell them apart: for index 7, curve(-1) is -0.761261165 while -curve(1)
// is -0.761248529.
TEST(Waveshapers, PowerBasedCurvesAreNotOdd) {
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    if (!isPowerBased(i)) continue;
    EXPECT_NE(curve(i, -1), -curve(i, 1)) << kNames[i];
  }
}

// Although these curves are not odd, both ends must reach exactly 1 and -1, with no rounding
// residue, from 45 up to infinity.
TEST(Waveshapers, PowerBasedCurvesSaturateExactlyFrom45) {
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    if (!isPowerBased(i)) continue;
    for (double x : {45.0, 45.5, 100.0, 1e10, 1e300, kInf}) {
      EXPECT_EQ(curve(i, x), 1.0) << kNames[i] << " at " << x;
      EXPECT_EQ(curve(i, -x), -1.0) << kNames[i] << " at " << -x;
    }
  }
}

TEST(Waveshapers, BoundedCurvesApproachOneForLargeInputs) {
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    if (i == 20 || i == 21) continue;  // the misterharrow curves are not bounded by 1
    for (double x : {1e3, 1e6}) {
      // The tolerance narrows with the input, 0.002 at 1e3 and 0.000002 at 1e6, which leaves room
      // for curves that close in on 1 as slowly as 1/x.
      EXPECT_NEAR(curve(i, x), 1.0, 2 / x) << kNames[i] << " at " << x;
      EXPECT_NEAR(curve(i, -x), -1.0, 2 / x) << kNames[i] << " at " << -x;
    }
  }
}

TEST(Waveshapers, MisterHarrowCurvesForLargeInputs) {
  // The 3-term curve grows like 0.1071000671*x, the 4-term one falls off like
  // (1/0.79772974129 + 1/0.11306387017) / (x/2).
  for (double x : {1e6, 1e9, -1e12}) {
    // Dividing by x leaves the slope. The 3/x² term allows 3e-12 at 1e6; at 1e9 it is only 3e-18,
    // so the 1e-15 term takes over and covers rounding.
    EXPECT_NEAR(curve(20, x) / x, 0.1071000671, 3 / (x * x) + 1e-15) << x;
    const double h = x / 2;
    // Multiplying by h cancels the decay and leaves a constant of about 10.098. For the negative
    // input both factors are negative, so the product has the same sign.
    EXPECT_NEAR(curve(21, x) * h, 1 / 0.79772974129 + 1 / 0.11306387017, 1e-6) << x;
  }
}

TEST(Waveshapers, ApproximateTanhWithinTheirKnownError) {
  // Worst deviation from tanh over [-4, 4], with some headroom: a wrong
  // coefficient or a missing term shows up as a much larger error.
  constexpr double kBound[kWaveshaperCount] = {
      0,      0,      0.011,  0.0035, 0.001, 0.0003, 1e-4,   0.0015, 6e-5,  2e-6,   1.5e-7, 0.0011, 6e-5,
      2e-6,   1.5e-7, 0.41,   0.16,   0.05,  0.027,  0.005,  0.01,   0.009, 0.065,  0.29,   0.015,
  };
  // A bound of 0 for indices 0 and 1 demands the very result of std::tanh at every step. Index 15
  // has the widest bound, 0.41: at 1 it gives 0.400000006 against 0.761594156, already 0.36 off.
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    double worst = 0;
    for (int k = -4000; k <= 4000; ++k) {
      // Computed from the integer each time, so rounding does not build up over the 8001 points.
      const double x = k * 0.001;
      worst = std::fmax(worst, std::fabs(curve(i, x) - std::tanh(x)));
    }
    EXPECT_LE(worst, kBound[i]) << kNames[i];
  }
}

TEST(Waveshapers, HugeInputsNeverGiveNaN) {
  // Float audio times the largest gain and oversampling factor reaches about
  // 3e40; the formulas of several approximations overflow long before that.
  const double huge[] = {6e11, 1e13, 1e19, 1.7e38, 3.2e40, 1e52, 1e155, 1e300,
                         std::numeric_limits<double>::max(), kInf};
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    for (double x : huge) {
      EXPECT_FALSE(std::isnan(curve(i, x))) << kNames[i] << " at " << x;
      EXPECT_FALSE(std::isnan(curve(i, -x))) << kNames[i] << " at " << -x;
    }
    // A curve that replaces an overflowed result by its limit must still pass on a NaN that came
    // in as input.
    EXPECT_TRUE(std::isnan(curve(i, kNaN))) << kNames[i];
  }
  // Being a number is not enough here: index 18 must have reached its limit exactly.
  EXPECT_EQ(curve(18, 1e19), 1.0);
  EXPECT_EQ(curve(18, -1e19), -1.0);
}

TEST(Waveshapers, InfiniteInputsGiveEachCurvesLimit) {
  // Where a formula turns an infinite input into NaN, the curve gives its
  // limit instead: 1 for the tanh approximations, but the 3-term misterharrow
  // curve is unbounded and the 4-term one decays to 0, as their finite huge
  // inputs already show.
  for (std::size_t i = 0; i < kWaveshaperCount; ++i) {
    // Negated below for minus infinity, which for index 21 makes the expected value -0.0.
    const double limit = i == 20 ? kInf : (i == 21 ? 0.0 : 1.0);
    const double huge = std::numeric_limits<double>::max();
    const double atInf = curve(i, kInf), atMinusInf = curve(i, -kInf);
    EXPECT_EQ(atInf, limit) << kNames[i];
    EXPECT_EQ(atMinusInf, -limit) << kNames[i];
    // The equality checks above cannot tell 0.0 from -0.0, so the sign bit is tested separately;
    // this matters for index 21.
    EXPECT_EQ(std::signbit(atInf), false) << kNames[i];
    EXPECT_EQ(std::signbit(atMinusInf), true) << kNames[i];
    if (i == 21) {
      EXPECT_EQ(curve(i, huge), 0.0);
      EXPECT_EQ(curve(i, -huge), 0.0);
    } else {
      // Index 20 is divided by its input to compare slopes, the others by 1.0 to compare values,
      // so one tolerance serves both.
      EXPECT_NEAR(curve(i, huge) / (i == 20 ? huge : 1.0), i == 20 ? 0.1071000671 : 1.0, 1e-9) << kNames[i];
    }
  }
}

}  // namespace
}  // namespace sundrift
