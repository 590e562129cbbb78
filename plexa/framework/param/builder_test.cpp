/*
 * Runs builder chains through TryBuild or Build and checks both halves of the result: the
 * parameter's fields and the joined errors. The problem table fixes the exact text and order of
 * the messages as well as their kinds. Further tests show that a refused setting leaves the
 * earlier one alone and that a parameter comes back even when validation fails.
 */
#include "plexa/framework/param/builder.h"

#include <gtest/gtest.h>

#include <limits>

namespace plexa::param {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Builder, NewMakesAnAutomatableUnitParameter) {
  auto [p, err] = New(3, "Gain").TryBuild();
  EXPECT_TRUE(err.ok()) << err.text();
  EXPECT_EQ(p->ID, 3u);
  EXPECT_EQ(p->Name, "Gain");
  EXPECT_EQ(p->ShortName, "Gain");
  EXPECT_EQ(p->Unit, "");
  EXPECT_EQ(p->Min, 0);
  EXPECT_EQ(p->Max, 1);
  EXPECT_EQ(p->Flags, 1u);
  EXPECT_EQ(p->StepCount, 0);
  EXPECT_EQ(p->UnitID, 0);
  EXPECT_EQ(p->DefaultValue, 0);
  EXPECT_EQ(p->GetNormalized(), 0);
}

// The default becomes (6 + 15) / 30 = 0.7, and the added bit joins the automation flag from New:
// 0x8000 | 1 = 0x8001.
TEST(Builder, TryBuildNormalisesThePlainDefaultAndStartsTheValueThere) {
  auto [p, err] = New(1, "Drive").Range(-15, 15).Unit("dB").Default(6).AddFlags(0x8000).TryBuild();
  ASSERT_TRUE(err.ok()) << err.text();
  EXPECT_EQ(p->Unit, "dB");
  EXPECT_EQ(p->DefaultValue, 0.7);
  EXPECT_EQ(p->GetNormalized(), 0.7);
  EXPECT_EQ(p->Flags, 0x8001u);
}

struct ProblemCase {
  const char* name;
  Builder builder;
  std::string text;
  // The full set of kinds expected in the joined error; kinds not listed here must be absent.
  std::vector<const base::ErrorKind*> kinds;
};

TEST(Builder, ValidationReportsEveryProblemJoinedInOrder) {
  std::vector<ProblemCase> cases;
  // The valid 0.25 before the NaN shows that an earlier good default does not hide the later
  // problem.
  cases.push_back({"NaN default", New(1, "A").Default(0.25).Default(kNaN), "default value NaN: invalid number",
                   {&ErrInvalidNumber}});
  cases.push_back({"+Inf default", New(1, "A").Default(kInf), "default value +Inf: invalid number", {&ErrInvalidNumber}});
  cases.push_back({"-Inf default", New(1, "A").Default(-kInf), "default value -Inf: invalid number", {&ErrInvalidNumber}});
  cases.push_back({"negative steps", New(1, "A").Steps(-1), "step count -1: invalid step count", {&ErrInvalidStepCount}});
  cases.push_back({"steps do not span", New(1, "Mode").Range(1, 16).Steps(16),
                   "\"Mode\": range 1..16 does not span 16 steps: invalid step count", {&ErrInvalidStepCount}});
  // Comparisons with NaN are false, so this range fails the max-over-min check.
  cases.push_back({"NaN range", New(1, "A").Range(kNaN, 1),
                   "\"A\": min NaN, max 1: parameter max must be greater than min", {&ErrInvalidRange}});
  cases.push_back({"empty name and empty range", New(1, "").Range(2, 2),
                   "parameter name must not be empty\n\"\": min 2, max 2: parameter max must be greater than min",
                   {&ErrMissingName, &ErrInvalidRange}});
  // The first two messages follow the order of the calls, Steps before Default; validation then
  // adds the name and the range, although Range was called last.
  cases.push_back({"recorded problems come first", New(1, "").Steps(-2).Default(kNaN).Range(0.5, 0.25),
                   "step count -2: invalid step count\ndefault value NaN: invalid number\n"
                   "parameter name must not be empty\n\"\": min 0.5, max 0.25: parameter max must be greater than min",
                   {&ErrInvalidStepCount, &ErrInvalidNumber, &ErrMissingName, &ErrInvalidRange}});
  // Four steps do span 0..4, so the clash between steps and curve is the one problem left to
  // report.
  cases.push_back({"logarithmic stepped", New(1, "L").Range(0, 4).Steps(4).Logarithmic(3),
                   "\"L\": logarithmic normalization requires a continuous parameter: invalid step count",
                   {&ErrInvalidStepCount}});
  // The bounds are finite and in order, but their difference of 2e308 overflows to infinity.
  cases.push_back({"logarithmic infinite span", New(1, "L").Range(-1e308, 1e308).Logarithmic(3),
                   "\"L\": logarithmic normalization requires a finite range span: "
                   "parameter max must be greater than min",
                   {&ErrInvalidRange}});
  cases.push_back({"logarithmic bad factor", New(1, "L").Logarithmic(-1), "logarithmic factor -1: invalid number",
                   {&ErrInvalidNumber}});
  const base::ErrorKind* all[] = {&ErrInvalidNumber, &ErrInvalidStepCount, &ErrMissingName, &ErrInvalidRange};
  for (auto& c : cases) {
    auto [p, err] = c.builder.TryBuild();
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(err.text(), c.text) << c.name;
    // The count catches an extra error of an expected kind, which the loop over the kinds below
    // would miss.
    EXPECT_EQ(err.members().size(), c.kinds.size()) << c.name;
    for (const base::ErrorKind* kind : all) {
      bool expected = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
      EXPECT_EQ(err.is(*kind), expected) << c.name << ": " << kind->text;
    }
  }
}

// The refused NaN and -1 leave 4 and 10 in force, so the default is 4 / 10 = 0.4, while both
// problems are still reported.
TEST(Builder, RefusedSettingsKeepThePreviousValue) {
  auto [p, err] = New(1, "A").Range(0, 10).Default(4).Default(kNaN).Steps(10).Steps(-1).TryBuild();
  EXPECT_EQ(err.members().size(), 2u);
  EXPECT_EQ(p->StepCount, 10);
  EXPECT_EQ(p->DefaultValue, 0.4);
  EXPECT_EQ(p->GetNormalized(), 0.4);
}

TEST(Builder, ValidStepsAndBuildKeepTheParameterEvenWithProblems) {
  auto [ok, noErr] = New(1, "Mode").Range(1, 16).Steps(15).Default(8).TryBuild();
  EXPECT_TRUE(noErr.ok()) << noErr.text();
  // Normalising 8 gives 7 / 15, which has no exact binary form; rounding to the nearest step
  // brings back exactly 8.
  EXPECT_EQ(ok->GetPlain(), 8);
  auto broken = New(2, "").Range(1, 1).Default(1).Build();
  ASSERT_NE(broken, nullptr);
  // An empty range normalises to 0 instead of dividing by its zero width.
  EXPECT_EQ(broken->DefaultValue, 0);
}

TEST(Builder, FormatterReplacesBothFunctions) {
  auto p = New(1, "A")
               .Formatter([](double) { return std::string("x"); }, [](std::string_view) -> base::Result<double> { return 1.0; })
               .Formatter(nullptr, nullptr)
               .Build();
  // With both functions empty, the parameter falls back to two decimals for display and to plain
  // number parsing.
  EXPECT_EQ(p->FormatValue(0.5), "0.50");
  EXPECT_EQ(*p->ParseValue("0.25"), 0.25);
}

}  // namespace
}  // namespace plexa::param
