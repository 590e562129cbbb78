/*
 * Tests the two conversions, the setters, text display and parsing, and the hand-over to a
 * smoother. Parameters come from the builder, mostly through two helpers for linear and stepped
 * ranges. Tables compare results exactly where the arithmetic allows it; tolerances appear where a
 * value makes a round trip or passes through the logarithmic curve.
 */
#include "plexa/framework/param/parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/parse.h"
#include "plexa/framework/param/builder.h"

namespace plexa::param {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Build drops validation errors, which lets the tables use empty and inverted ranges.
std::shared_ptr<Parameter> linear(double min, double max) { return New(1, "Linear").Range(min, max).Build(); }
std::shared_ptr<Parameter> stepped(double min, double max, int32_t steps) {
  return New(2, "Stepped").Range(min, max).Steps(steps).Build();
}

// One row for either direction: `in` is plain for Normalize and normalised for Denormalize.
struct ConversionCase {
  const char* name;
  std::shared_ptr<Parameter> param;
  double in;
  double expected;
};

// Plain 6 in -15..15 lies 21 / 30 = 0.7 along the range. Infinity clamps to an end, whereas NaN is
// caught first and gives 0; an empty or inverted range gives 0 for any input.
TEST(Parameter, NormalizeMapsThePlainRangeOntoTheUnitLine) {
  const ConversionCase cases[] = {
      {"linear 6 of -15..15", linear(-15, 15), 6, 0.7},
      {"linear above max", linear(-15, 15), 100, 1},
      {"linear below min", linear(-15, 15), -100, 0},
      {"linear min", linear(-15, 15), -15, 0},
      {"linear NaN", linear(-15, 15), kNaN, 0},
      {"linear +Inf", linear(-15, 15), kInf, 1},
      {"empty range", linear(3, 3), 3, 0},
      {"empty range other input", linear(3, 3), 7, 0},
      {"inverted range", linear(1, 0), 0.5, 0},
      {"stepped between steps is not rounded", stepped(1, 16, 15), 8.5, 0.5},
      {"stepped on a step", stepped(1, 16, 15), 4, 0.2},
      {"stepped above", stepped(1, 16, 15), 17, 1},
      {"stepped NaN", stepped(1, 16, 15), kNaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.param->Normalize(c.in), c.expected) << c.name;
}

// The first expectation is written as the same expression the code evaluates, because 0.7 is not
// exact in binary and the result need not be exactly 6. With three steps, 0.16 is 0.48 of a step
// and falls to 0, while 1.0 / 6 reaches the half and goes up to 1. In -2..2, 0.375 is 1.5 steps,
// which rounds to 2 and gives plain 0; rounding the plain value -0.5 away from zero would give -1.
TEST(Parameter, DenormalizeClampsFirstAndRoundsStepsHalfAway) {
  const ConversionCase cases[] = {
      {"linear 0.7", linear(-15, 15), 0.7, 0.7 * 30 - 15},
      {"linear 0", linear(-15, 15), 0, -15},
      {"linear 1", linear(-15, 15), 1, 15},
      {"linear above 1", linear(-15, 15), 3, 15},
      {"linear below 0", linear(-15, 15), -1, -15},
      {"linear NaN gives min", linear(-15, 15), kNaN, -15},
      {"empty range", linear(3, 3), 0.8, 3},
      {"stepped 7.5 rounds up", stepped(1, 16, 15), 0.5, 9},
      {"stepped clamped", stepped(1, 16, 15), 1.3, 16},
      {"stepped NaN gives min", stepped(1, 16, 15), kNaN, 1},
      {"three steps 1.5 rounds away", stepped(0, 3, 3), 0.5, 2},
      {"three steps just below half", stepped(0, 3, 3), 0.16, 0},
      {"three steps 0.5 of a step", stepped(0, 3, 3), 1.0 / 6, 1},
      {"range below zero", stepped(-2, 2, 4), 0.375, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.param->Denormalize(c.in), c.expected) << c.name;
}

// Quotients such as 1 / 15 are inexact, but rounding to the nearest step must recover each of the
// 16 integers exactly.
TEST(Parameter, SteppedRoundTripHitsEveryStep) {
  auto p = stepped(-3, 12, 15);
  for (int plain = -3; plain <= 12; ++plain) EXPECT_EQ(p->Denormalize(p->Normalize(plain)), plain);
}

TEST(Parameter, SettersClampAndIgnoreNonFiniteValues) {
  auto p = linear(-15, 15);
  // Starts away from both ends, so an ignored input, which leaves 0.25, can be told from one
  // clamped to 0 or 1.
  p->SetNormalized(0.25);
  struct Case {
    const char* name;
    void (*set)(Parameter&);
    double expected;
  };
  // Infinity is ignored by both setters, unlike a finite value out of range: plain 40 gives 55 /
  // 30 and clamps to 1.
  const Case cases[] = {
      {"above one", [](Parameter& q) { q.SetNormalized(1.7); }, 1},
      {"below zero", [](Parameter& q) { q.SetNormalized(-0.2); }, 0},
      {"inside", [](Parameter& q) { q.SetNormalized(0.25); }, 0.25},
      {"+Inf ignored", [](Parameter& q) { q.SetNormalized(kInf); }, 0.25},
      {"-Inf ignored", [](Parameter& q) { q.SetNormalized(-kInf); }, 0.25},
      {"NaN ignored", [](Parameter& q) { q.SetNormalized(kNaN); }, 0.25},
      {"plain NaN ignored", [](Parameter& q) { q.SetPlain(kNaN); }, 0.25},
      {"plain +Inf ignored", [](Parameter& q) { q.SetPlain(kInf); }, 0.25},
      {"plain 6", [](Parameter& q) { q.SetPlain(6); }, 0.7},
      {"plain beyond max", [](Parameter& q) { q.SetPlain(40); }, 1},
  };
  for (const auto& c : cases) {
    c.set(*p);
    EXPECT_EQ(p->GetNormalized(), c.expected) << c.name;
    // Puts the starting value back so that no case depends on the one before it.
    p->SetNormalized(0.25);
  }
  p->SetPlain(6);
  // Compares with a tolerance because 6 is stored as 0.7 and recomputed as 0.7 * 30 - 15.
  EXPECT_DOUBLE_EQ(p->GetPlain(), 6);
}

TEST(Parameter, FormatValueUsesTwoDecimalsWhenContinuousAndNoneWhenStepped) {
  struct Case {
    const char* name;
    std::shared_ptr<Parameter> param;
    double normalized;
    const char* text;
  };
  // The negative zero case needs the logarithmic curve: there Denormalize returns Min itself at 0,
  // sign included, while the linear formula adds 0 and -0.0 and loses the sign. A stepped range
  // from -0.4 shows the same effect without decimals, since its first value is -0.4 and prints as
  // zero. The sign goes only when all printed digits are zero, so -0.005 still shows as "-0.01".
  const Case kCases[] = {
      {"linear 6", linear(-15, 15), 0.7, "6.00"},
      {"linear min", linear(-15, 15), 0, "-15.00"},
      {"exact tie rounds to even", linear(0, 1), 0.125, "0.12"},
      {"0.005 is above the tie in binary", linear(0, 1), 0.005, "0.01"},
      {"negative zero", New(3, "Log").Range(-0.0, 1).Logarithmic(9).Build(), 0, "0.00"},
      {"-0.004 rounds to zero", linear(-1, 0), 0.996, "0.00"},
      {"-0.00499 rounds to zero", linear(-1, 0), 0.99501, "0.00"},
      {"-5e-5 rounds to zero", linear(-15, 15), 0.5 - 5e-5 / 30, "0.00"},
      {"-0.005 keeps its sign", linear(-1, 0), 0.995, "-0.01"},
      {"-0.006 keeps its sign", linear(-1, 0), 0.994, "-0.01"},
      {"stepped 9", stepped(1, 16, 15), 0.5, "9"},
      {"stepped NaN gives min", stepped(1, 16, 15), kNaN, "1"},
      {"stepped -0.4 rounds to zero", stepped(-0.4, 0.6, 1), 0, "0"},
      {"stepped -0.5 rounds to even zero", stepped(-0.5, 0.5, 1), 0, "0"},
      {"stepped -10", stepped(-10, 0, 10), 0, "-10"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.param->FormatValue(c.normalized), c.text) << c.name;
  auto custom =
      New(4, "Custom").Range(0, 10).Formatter([](double plain) { return base::format("<%v>", plain); }, nullptr).Build();
  EXPECT_EQ(custom->FormatValue(0.5), "<5>");
}

// Without a custom parser, blanks and unit texts around the number are refused. A number outside
// the range is no error: 1e3 clamps to 1. But 1e999 does not fit a double and fails with a
// different kind than bad syntax.
TEST(Parameter, ParseValueReadsTheWholeTextAsANumber) {
  auto unit = linear(0, 1);
  auto half = unit->ParseValue("0.5");
  ASSERT_TRUE(half.ok());
  EXPECT_EQ(*half, 0.5);
  EXPECT_EQ(*linear(-15, 15)->ParseValue("6"), 0.7);
  EXPECT_EQ(*linear(-15, 15)->ParseValue("1e3"), 1);
  for (const char* bad : {" 0.5", "0.5 ", "abc", "", "0.5dB"})
    EXPECT_TRUE(unit->ParseValue(bad).error().is(base::ErrSyntax)) << bad;
  EXPECT_TRUE(unit->ParseValue("1e999").error().is(base::ErrRange));
}

TEST(Parameter, ParseValueNormalisesTheCustomParsersResultAndPassesItsErrorOn) {
  // Static storage lets the parser below name this kind without capturing it.
  static constexpr base::ErrorKind kBad{"bad text"};
  auto p = New(5, "Custom")
               .Range(0, 100)
               .Formatter(nullptr,
                          [](std::string_view text) -> base::Result<double> {
                            if (text == "max") return 100.0;
                            return kBad;
                          })
               .Build();
  EXPECT_EQ(*p->ParseValue("max"), 1);
  // "50" is a valid number within the range, so its failure shows that a custom parser's error
  // does not lead to a second try with the number parser.
  auto failed = p->ParseValue("50");
  ASSERT_TRUE(failed.failed());
  EXPECT_TRUE(failed.error().is(kBad));
}

// With 20000 / 20 = 1000 = 1 + 999, the curve is purely logarithmic: plain = 20 * 1000^x, so the
// middle position lies near 632 instead of 10010.
TEST(Parameter, LogarithmicConversionsAreInverseAndExactAtTheEnds) {
  auto p = New(6, "Freq").Range(20, 20000).Logarithmic(999).Build();
  EXPECT_EQ(p->Denormalize(0), 20);
  EXPECT_EQ(p->Denormalize(1), 20000);
  EXPECT_EQ(p->Normalize(20), 0);
  EXPECT_EQ(p->Normalize(20000), 1);
  for (double plain : {25.0, 100.0, 1000.0, 5000.0, 19999.0}) {
    // The reference is computed from the formula in long double, so it does not simply repeat the
    // code's own rounding.
    long double t = (static_cast<long double>(plain) - 20) / 19980;
    long double expected = std::log1pl(t * 999) / std::log1pl(999.0L);
    EXPECT_NEAR(p->Normalize(plain), static_cast<double>(expected), 1e-15) << plain;
    // The tolerance grows with the value because rounding errors of the round trip scale with it.
    EXPECT_NEAR(p->Denormalize(p->Normalize(plain)), plain, plain * 1e-13) << plain;
  }
  // A factor too small to bend the line leaves both conversions linear.
  auto flat = New(7, "Flat").Range(0, 10).Logarithmic(1e-17).Build();
  EXPECT_EQ(flat->Normalize(2.5), 0.25);
  EXPECT_EQ(flat->Denormalize(0.25), 2.5);
}

TEST(Smoother, SetTargetIgnoresNonFiniteAndChangesSmallerThanTheThreshold) {
  Smoother s;
  s.SetThreshold(0.5);
  s.SetTarget(1);
  ASSERT_EQ(s.Target(), 1);
  // Cleared by hand so that a later true can come only from a target that was accepted.
  s.smoothing = false;
  // Differs from the current target by 0.25, below the threshold of 0.5, so neither the target nor
  // the flag may change.
  s.SetTarget(1.25);
  EXPECT_EQ(s.Target(), 1);
  EXPECT_FALSE(s.IsSmoothing());
  s.SetTarget(kNaN);
  s.SetTarget(kInf);
  EXPECT_EQ(s.Target(), 1);
  EXPECT_FALSE(s.IsSmoothing());
  s.SetTarget(1.5);  // a difference equal to the threshold counts
  EXPECT_EQ(s.Target(), 1.5);
  EXPECT_TRUE(s.IsSmoothing());
}

// The smoother gets plain values, not normalised ones: 0.7 arrives as about 6, and 2 is clamped to
// 1 first and arrives as 15. NaN returns before the smoother is reached.
TEST(Smoother, AnAttachedSmootherReceivesEachNewPlainValue) {
  auto p = linear(-15, 15);
  Smoother s;
  p->AttachSmoother(&s);
  p->SetNormalized(0.7);
  EXPECT_DOUBLE_EQ(s.Target(), 6);
  p->SetNormalized(kNaN);
  EXPECT_DOUBLE_EQ(s.Target(), 6);
  p->SetNormalized(2);
  EXPECT_EQ(s.Target(), 15);
  p->AttachSmoother(nullptr);
  p->SetNormalized(0);
  // After detaching, the parameter moves to -15 while the smoother keeps its last target.
  EXPECT_EQ(s.Target(), 15);
}

}  // namespace
}  // namespace plexa::param
