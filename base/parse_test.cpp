/*
 * Checks which texts parseFloat accepts, with the value each yields, and which it refuses, with
 * the kind of error. Range limits are tested at both ends: too small becomes zero, too large
 * fails.
 */
#include "base/parse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace base {
namespace {

TEST(ParseFloat, AcceptsPlainDecimalLiterals) {
  struct Case {
    const char* text;
    double v;
  };
  const Case cases[] = {{"0.5", 0.5},   {"-15", -15},   {"+3", 3},     {"1e3", 1000}, {"2.5E-1", 0.25},
                        {".5", 0.5},    {"5.", 5},      {"007", 7},    {"1e-400", 0}, {"0.1", 0.1},
                        {"-0", -0.0}};
  for (const auto& c : cases) {
    auto r = parseFloat(c.text);
    // Stops the test here, because reading the value of a failed result would throw.
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
    EXPECT_EQ(*r, c.v) << c.text;
  }
  // Zero and negative zero compare equal, so the table above cannot notice a lost sign.
  EXPECT_TRUE(std::signbit(*parseFloat("-0")));
}

TEST(ParseFloat, RefusesAnythingElse) {
  for (const char* text : {"", " 0.5", "0.5 ", "abc", "1e", "e5", ".", "+", "--1", "0x10", "1,5", "inf", "NaN", "1e+"}) {
    auto r = parseFloat(text);
    EXPECT_TRUE(r.failed()) << text;
    EXPECT_TRUE(r.error().is(ErrSyntax)) << text;
  }
  auto big = parseFloat("1e400");
  ASSERT_TRUE(big.failed());
  EXPECT_TRUE(big.error().is(ErrRange));
  EXPECT_EQ(big.error().text(), "parsing \"1e400\": value out of range");
  EXPECT_EQ(parseFloat("x").error().text(), "parsing \"x\": invalid syntax");
  // The mantissa is long, but the value lies well inside the double range.
  EXPECT_TRUE(parseFloat("1000000000000000000000000000000000e-1").ok());
}

}  // namespace
}  // namespace base
