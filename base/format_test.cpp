/*
 * Pins the exact text of the formatter through tables of values and single calls. Floats are
 * checked in shortest and fixed form, the latter under each rounding mode, followed by integers,
 * quoting, padding and the markers left by misuse.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace base {
namespace {

struct FloatCase {
  double v;
  const char* text;
};

TEST(Format, ShortestFloat) {
  const double inf = std::numeric_limits<double>::infinity();
  // The values sit on both sides of the switches in form: 0.0001 and 123456 stay plain, 0.00001
  // and 1e6 take an exponent. Negative zero must keep its sign.
  const FloatCase cases[] = {
      {0.0, "0"},         {-0.0, "-0"},       {1.0, "1"},
      {0.1, "0.1"},       {-2.5, "-2.5"},     {48000, "48000"},
      {123456, "123456"}, {1e6, "1e+06"},     {1234567, "1.234567e+06"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.0 / 3, "0.3333333333333333"},
      {1e21, "1e+21"},    {5e-324, "5e-324"}, {std::nan(""), "NaN"},
      {inf, "+Inf"},      {-inf, "-Inf"},     {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFloat(c.v), c.text) << c.text;
    EXPECT_EQ(format("%v", c.v), c.text);
    EXPECT_EQ(format("%g", c.v), c.text);
  }
  // A float must not show the digits that widening to double would bring out.
  EXPECT_EQ(formatFloat32(0.1f), "0.1");
  EXPECT_EQ(format("%v", 44100.5f), "44100.5");
}

TEST(Format, FixedIsCorrectlyRoundedWhateverTheRoundingMode) {
  struct Case {
    double v;
    const char* two;
    const char* none;
  };
  // 0.125, 0.375, 2.5 and 3.5 are exact in binary and thus true ties, which go to the even digit:
  // 2.5 gives "2" but 3.5 gives "4".
  const Case cases[] = {
      {6.0, "6.00", "6"},      {0.125, "0.12", "0"},    {0.375, "0.38", "0"},  {2.5, "2.50", "2"},
      {3.5, "3.50", "4"},      {-0.004, "-0.00", "-0"}, {1.005, "1.00", "1"},  // 1.005 is below the tie
      {-15, "-15.00", "-15"},  {1e20, "100000000000000000000.00", "100000000000000000000"},
  };
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const auto& c : cases) {
      EXPECT_EQ(format("%.2f", c.v), c.two) << c.v << " mode " << mode;
      EXPECT_EQ(format("%.0f", c.v), c.none) << c.v << " mode " << mode;
    }
  }
  // The rounding mode outlives the test body, so it is put back before other tests run.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(format("%.2f", std::nan("")), "NaN");
  EXPECT_EQ(format("%.0f", -std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(Format, IntegersStringsAndQuotes) {
  EXPECT_EQ(format("%d/%d", -42, 7u), "-42/7");
  EXPECT_EQ(format("%08X", uint32_t{0xBEEF}), "0000BEEF");
  EXPECT_EQ(format("%08X", uint32_t{0xDEADBEEF}), "DEADBEEF");
  EXPECT_EQ(format("%x", 255), "ff");
  EXPECT_EQ(format("[%s]", std::string("a b")), "[a b]");
  EXPECT_EQ(format("%q", "Gain"), "\"Gain\"");
  EXPECT_EQ(format("%q", "a\"b\\c\n\t\x01"), "\"a\\\"b\\\\c\\n\\t\\x01\"");
  // A lone 0xff byte is not valid UTF-8 and must appear as an escape.
  EXPECT_EQ(format("%q", "\xff"), "\"\\xff\"");
  EXPECT_EQ(format("%q", "\xc3\xa9"), "\"\xc3\xa9\"");  // printable UTF-8 stays
  EXPECT_EQ(format("%v %t", true, false), "true false");
  EXPECT_EQ(format("100%%"), "100%");
  // Covers both alignments: three spaces before 42, two after 1.
  EXPECT_EQ(format("%5d|%-3d|", 42, 1), "   42|1  |");
}

TEST(Format, MisuseIsVisibleNotFatal) {
  EXPECT_EQ(format("%d"), "%!d(MISSING)");
  EXPECT_EQ(format("%d", "x"), "%!d(string=x)");
  EXPECT_EQ(format("a", 1), "a%!(EXTRA 1)");
}

}  // namespace
}  // namespace base
