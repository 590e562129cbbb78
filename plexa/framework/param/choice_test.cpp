/*
 * Checks choice parameters from both sides: the text shown for a value and the value parsed from a
 * text. Display is probed with plain values that a stepped list could not produce, so a helper
 * turns the choice into a continuous parameter first. The last tests cover lists of one option and
 * of none, which report an error but still return a usable parameter.
 */
#include <gtest/gtest.h>

#include <limits>

#include "plexa/framework/param/builder.h"

namespace plexa::param {
namespace {

std::vector<ChoiceOption> lowMidHigh() {
  return {{0, "Low", {}}, {1, "Mid", {"medium", "Mid"}}, {2, "High", {"hi", "\xC3\x96L"}}};
}

// The choice's text for any plain value: a continuous range starting at that
// value denormalises 0 to exactly it.
std::string display(std::vector<ChoiceOption> options, double plain) {
  // Steps(0) keeps Denormalize from taking the stepped path. At 1e300 adding 1 changes nothing and
  // the range is empty, yet 0 * 0 + Min still yields the value; Build ignores the range error.
  return Choice(1, "C", std::move(options)).Range(plain, plain + 1).Steps(0).Build()->FormatValue(0);
}

TEST(Choice, IsAListOverTheOptionValuesStartingAtTheFirst) {
  auto [p, err] = Choice(9, "Tone", {{2, "Two", {}}, {3, "Three", {}}, {4, "Four", {}}}).TryBuild();
  ASSERT_TRUE(err.ok()) << err.text();
  EXPECT_EQ(p->Name, "Tone");
  EXPECT_EQ(p->Min, 2);
  EXPECT_EQ(p->Max, 4);
  EXPECT_EQ(p->StepCount, 2);
  EXPECT_EQ(p->Flags, kCanAutomate | kIsList);
  EXPECT_EQ(p->DefaultValue, 0);
  EXPECT_EQ(p->GetPlain(), 2);
  EXPECT_EQ(p->FormatValue(0), "Two");
  // Half of 2 steps is step 1, and adding the minimum of 2 gives plain 3, "Three".
  EXPECT_EQ(p->FormatValue(0.5), "Three");
  EXPECT_EQ(p->FormatValue(1), "Four");
}

TEST(Choice, DisplayPrefersAnExactValueThenThePositionThenUnknown) {
  struct Case {
    double plain;
    const char* text;
  };
  // No option equals 1.7, so it truncates to position 1, "Mid"; 3 is one past the last position.
  const Case cases[] = {{0, "Low"},      {1, "Mid"},       {1.7, "Mid"},      {2, "High"},
                        {2.99, "High"},  {3, "Unknown"},   {5, "Unknown"},    {-0.5, "Low"},
                        {-1, "Unknown"}, {-1e300, "Unknown"}, {1e300, "Unknown"},
                        {std::numeric_limits<double>::quiet_NaN(), "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(display(lowMidHigh(), c.plain), c.text) << c.plain;

  // Values that are not positions: the exact value wins over the position.
  std::vector<ChoiceOption> odd = {{10, "Ten", {}}, {0.5, "Half", {}}, {1, "One", {}}, {0.5, "Twin", {}}};
  EXPECT_EQ(display(odd, 0.5), "Half");  // first of the equal values; position 0 would be Ten
  EXPECT_EQ(display(odd, 10), "Ten");    // position 10 does not exist
  EXPECT_EQ(display(odd, 2), "One");     // by position
  EXPECT_EQ(display(odd, 3.5), "Twin");  // by position
}

TEST(Choice, ParseMatchesNamesAsGivenAndAliasesTrimmed) {
  auto p = Choice(1, "Tone", lowMidHigh()).Build();
  struct Case {
    const char* text;
    double normalized;
  };
  // The options' values 0, 1 and 2 come back normalised over two steps as 0, 0.5 and 1.
  const Case matches[] = {
      {"Mid", 0.5},
      {"mid", 0.5},
      {"HIGH", 1},
      {"medium", 0.5},
      {"  MEDIUM\t", 0.5},          // alias, trimmed
      {" Mid", 0.5},                // no name match, but the alias "Mid"
      {"\xC2\xA0hi\xE3\x80\x80", 1},  // Unicode blanks around an alias
      {"\xC3\xB6l", 1},             // alias ÖL in another case
      {"low", 0},
  };
  for (const auto& c : matches) {
    auto r = p->ParseValue(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
    EXPECT_EQ(*r, c.normalized) << c.text;
  }
  // "Low" has no alias, so a blank on either side is enough to refuse it. "2" fails although it is
  // an option's value, since the choice parser does not read numbers.
  for (const char* text : {" Low", "Low ", "Lo", "", "2", "medium-ish"}) {
    auto r = p->ParseValue(text);
    ASSERT_TRUE(r.failed()) << text;
    EXPECT_TRUE(r.error().is(ErrUnknownOption));
    EXPECT_EQ(r.error().text(), std::string("unknown option: ") + text);
  }
}

TEST(Choice, NameMatchingIgnoresCaseByUnicodeSimpleFolding) {
  // The literals are split before "e" because it is a hex digit and would otherwise extend the
  // escape in front of it.
  auto p = Choice(1, "Shape", {{0, "\xCE\xA3igma", {}}, {1, "Stra\xC3\x9F" "e", {}}, {2, "\xE2\x84\xAA" "elvin", {}}}).Build();
  EXPECT_EQ(*p->ParseValue("\xCF\x82IGMA"), 0);  // final sigma folds like Σ
  EXPECT_EQ(*p->ParseValue("STRA\xC3\x9F" "E"), 0.5);
  EXPECT_TRUE(p->ParseValue("STRASSE").failed());  // needs a full folding
  EXPECT_EQ(*p->ParseValue("kelvin"), 1);
}

// One option means zero steps over 3..3. Normalize then returns 0 for any input, and Denormalize
// returns 3 at any position, so the name is still shown.
TEST(Choice, OneOptionBuildsAnEmptyRangeThatFailsValidation) {
  auto [p, err] = Choice(4, "Solo", {{3, "Only", {}}}).TryBuild();
  EXPECT_TRUE(err.is(ErrInvalidRange));
  EXPECT_EQ(err.text(), "\"Solo\": min 3, max 3: parameter max must be greater than min");
  EXPECT_EQ(p->DefaultValue, 0);
  for (double plain : {3.0, 0.0, 100.0}) EXPECT_EQ(p->Normalize(plain), 0);
  EXPECT_EQ(p->FormatValue(0.3), "Only");
}

// The range and flags stay as New set them. The formatter returns an empty text, while the missing
// parser leaves number parsing in place.
TEST(Choice, NoOptionsShowsNothingAndParsesNumbers) {
  auto [p, err] = Choice(5, "Empty", {}).TryBuild();
  EXPECT_TRUE(err.is(ErrNoOptions));
  EXPECT_EQ(err.text(), "\"Empty\": choice parameter requires at least one option");
  EXPECT_EQ(p->Min, 0);
  EXPECT_EQ(p->Max, 1);
  EXPECT_EQ(p->StepCount, 0);
  EXPECT_EQ(p->Flags, kCanAutomate);
  for (double x : {0.0, 0.5, 1.0}) EXPECT_EQ(p->FormatValue(x), "");
  EXPECT_EQ(*p->ParseValue("0.25"), 0.25);
}

}  // namespace
}  // namespace plexa::param
