// Display and parsing of the effect's parameters, directly and through the
// parameters each edition registers.

#include "sundrift/plugins/distortion/sundrift/parameter_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/format.h"
#include "base/parse.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"

namespace sundrift {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IntegerDisplay, RoundsHalfToEven) {
  struct Case {
    double plain;
    const char* text;
  };
  // -0.4 and -0.0 round to negative zero, and the integer conversion drops its sign. 1e15 + 0.5 is
  // exact as a double, so it is a true tie and goes to the even 1e15. The last three rows fail the
  // int64 range check and are printed as floats.
  const Case kCases[] = {
      {15.5, "16"}, {2.5, "2"},  {3.5, "4"},   {1.5, "2"},   {0.5, "0"},  {1, "1"},      {16, "16"},
      {8.49, "8"},  {8.51, "9"}, {-2.5, "-2"}, {-0.4, "0"},  {-0.0, "0"}, {-3.5, "-4"},  {1e15 + 0.5, "1000000000000000"},
      {kNaN, "NaN"}, {kInf, "+Inf"}, {1e300, "1e+300"},
  };
  for (const Case& c : kCases) EXPECT_EQ(integerDisplay(c.plain), c.text) << c.plain;
}

TEST(FormatMode, NamesTheRoundedClampedCurveOfItsEdition) {
  struct Case {
    std::uint8_t edition;
    int max;
    double plain;
    const char* text;
  };
  // Ties go to the even index: 11.5 and 12.5 both give 12, 0.5 gives 0 and 1.5 gives 2. With a
  // maximum of 40 the limit is first cut to the last curve, 24, so the value 30 shows that curve's
  // name.
  const Case kCases[] = {
      {0, 14, 0, "Tanh (Math)"},
      {0, 14, 1, "Tanh (Quillon_Common)"},
      {1, 24, 1, "Tanh (Quillon_Types)"},
      {0, 14, 12, "FastTanhMinError3Waveshaper"},  // shown under its own name although it plays 11
      {1, 24, 12, "FastTanhMinError3Waveshaper"},
      {0, 14, 11.5, "FastTanhMinError3Waveshaper"},
      {0, 14, 12.5, "FastTanhMinError3Waveshaper"},
      {0, 14, 0.5, "Tanh (Math)"},
      {0, 14, 1.5, "FastTanhOpt3Term"},
      {0, 14, 20, "FastTanhMinError5Waveshaper"},  // clamped to 14
      {1, 24, 20, "misterharrow 3-Term"},
      {1, 24, 24, "Brask"},
      {1, 24, 99, "Brask"},
      {1, 24, -3, "Tanh (Math)"},
      {1, 24, kNaN, "Tanh (Math)"},
      {1, 24, kInf, "Brask"},
      {1, 24, -kInf, "Tanh (Math)"},
      {1, 40, 30, "Brask"},  // never past the table
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(formatMode(c.edition, c.max, c.plain), c.text)
        << base::format("edition %d max %d plain %v", c.edition, c.max, c.plain);
  }
}

TEST(ParseMode, AcceptsTheExactNamesOfItsEditionAndNumbers) {
  struct Case {
    std::uint8_t edition;
    int max;
    const char* text;
    double value;
  };
  // Names are tried before numbers: "Pellucid" returns its index 22, while "3" matches no name and
  // gets its 3 from the number parser. The same route lets -2.5 and 99 come back outside 0..max.
  const Case kCases[] = {
      {0, 14, "Tanh (Math)", 0},
      {0, 14, "Tanh (Quillon_Common)", 1},
      {1, 24, "Tanh (Quillon_Types)", 1},
      {0, 14, "FastTanhMinError3Waveshaper", 12},
      {0, 14, "FastTanhMinError5Waveshaper", 14},
      {1, 24, "Brask", 24},
      {1, 24, "Pellucid", 22},
      {1, 24, "Pellucid vs. Mr.Harrow", 23},
      {0, 14, "3", 3},
      {1, 24, "-2.5", -2.5},
      {1, 24, "99", 99},  // numbers are not clamped here
      {1, 24, "1e2", 100},
  };
  for (const Case& c : kCases) {
    const base::Result<double> r = parseMode(c.edition, c.max, c.text);
    // ASSERT leaves the test at a failed parse, so value() is not read from a result that holds an
    // error.
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
    EXPECT_EQ(r.value(), c.value) << c.text;
  }
}

TEST(ParseMode, PassesOnTheNumberParsersError) {
  struct Case {
    std::uint8_t edition;
    int max;
    const char* text;
    // Compared by kind, so the wording of the parser's message may change without breaking the
    // rows.
    const base::ErrorKind* kind;
  };
  // The maximum bounds the name search: "Brask" has index 24, so with 14 it is not found and the
  // number parser reports a syntax error. "1e400" is well-formed but too large for a double, hence
  // the range error.
  const Case kCases[] = {
      {0, 14, "Tanh (Quillon_Types)", &base::ErrSyntax},  // edition 1's name
      {1, 24, "Tanh (Quillon_Common)", &base::ErrSyntax},  // edition 0's name
      {0, 14, "Veddick", &base::ErrSyntax},               // beyond edition 0's curves
      {0, 14, "Brask", &base::ErrSyntax},
      {1, 24, "brask", &base::ErrSyntax},   // names match byte for byte
      {1, 24, " Brask", &base::ErrSyntax},
      {1, 24, "Brask ", &base::ErrSyntax},
      {1, 24, "", &base::ErrSyntax},
      {1, 24, " 3", &base::ErrSyntax},
      {1, 24, "1e400", &base::ErrRange},
  };
  for (const Case& c : kCases) {
    const base::Result<double> r = parseMode(c.edition, c.max, c.text);
    ASSERT_TRUE(r.failed()) << c.text;
    EXPECT_TRUE(r.error().is(*c.kind)) << c.text << ": " << r.error().text();
  }
}

// The texts hosts see: through FormatValue and ParseValue of each edition's
// parameters, which take normalised values.
TEST(ParameterText, EachEditionsParametersShowAndReadTheirTexts) {
  struct Case {
    std::uint8_t edition;
    uint32_t id;
    double normalized;
    const char* text;
  };
  // The plain value is min + normalised · (max - min). Oversampling at 0.5 is 1 + 0.5 · 7 = 4.5 in
  // edition 0 and 1 + 0.5 · 15 = 8.5 in edition 1; 14.5 / 15 gives 15.5, shown as "16". Gain at
  // 0.7 is -15 + 0.7 · 30 = 6 dB.
  const Case kCases[] = {
      {0, 0, 0, "1"},
      {0, 0, 1, "8"},
      {0, 0, 0.5, "4"},  // 4.5 to even
      {1, 0, 1, "16"},
      {1, 0, 0.5, "8"},  // 8.5 to even
      {2, 0, 14.5 / 15, "16"},
      {1, 1, 1, "16"},
      {2, 1, 0, "1"},
      {0, 1, 0.7, "6.00"},
      {1, 2, 0, "-15.00"},
      {2, 2, 0.5, "0.00"},
      {0, 2, 1.0 / 14, "Tanh (Quillon_Common)"},
      {1, 3, 1.0 / 24, "Tanh (Quillon_Types)"},
      {0, 2, 1, "FastTanhMinError5Waveshaper"},
      {1, 3, 1, "Brask"},
      {1, 3, 19.0 / 24, "Veddick"},
  };
  for (const Case& c : kCases) {
    auto p = newProcessor(c.edition);
    const plexa::param::Parameter* param = p->GetParameters()->Get(c.id);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->FormatValue(c.normalized), c.text)
        << base::format("edition %d id %d value %v", c.edition, c.id, c.normalized);
  }

  struct ParseCase {
    std::uint8_t edition;
    uint32_t id;
    const char* text;
    double normalized;
  };
  // Results are normalised, (plain - min) / (max - min): in edition 1 "4" gives (4 - 1) / 15, "6"
  // dB gives (6 + 15) / 30 = 0.7 and "-0.00" gives 15 / 30 = 0.5.
  const ParseCase kParses[] = {
      {0, 0, "8", 1},
      {1, 0, "4", 3.0 / 15},
      {1, 1, "16", 1},
      {1, 2, "6", 0.7},
      {1, 2, "-0.00", 0.5},
      {0, 2, "Tanh (Quillon_Common)", 1.0 / 14},
      {1, 3, "Veddick", 19.0 / 24},
      {1, 3, "3", 3.0 / 24},
      {1, 3, "99", 1},  // the parameter clamps
  };
  for (const ParseCase& c : kParses) {
    auto p = newProcessor(c.edition);
    const base::Result<double> r = p->GetParameters()->Get(c.id)->ParseValue(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.value(), c.normalized) << c.text;
  }

  // In edition 0, ID 2 is "Type", which doesn't know edition 1's name for curve 1; ID 0 is
  // "Oversampling", which is given no parser of its own; ID 1 is "Gain", whose text must come
  // without the unit.
  auto e0 = newProcessor(0);
  EXPECT_TRUE(e0->GetParameters()->Get(2)->ParseValue("Tanh (Quillon_Types)").failed());
  EXPECT_TRUE(e0->GetParameters()->Get(0)->ParseValue("four").failed());
  EXPECT_TRUE(e0->GetParameters()->Get(1)->ParseValue("6 dB").failed());
}

// A Gain text just either side of 0 dB shows as "0.00", which reads back as
// 0 dB and shows the same again.
TEST(ParameterText, GainNearZeroSettlesOnZero) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Two decimals are shown, so -0.00499 rounds to zero and must lose its minus sign, while -0.006
  // rounds to -0.01 and keeps it.
  const Case kCases[] = {
      {"-5e-5", "0.00"}, {"-0.004", "0.00"}, {"-0.00499", "0.00"}, {"-0", "0.00"},
      {"4e-3", "0.00"},  {"-0.006", "-0.01"},
  };
  for (std::uint8_t edition = 0; edition < 3; ++edition) {
    auto p = newProcessor(edition);
    // Edition 0 has no "OS Order", so its "Gain" sits one ID lower. The name check below stops the
    // test if that order changes.
    const uint32_t gain = edition == 0 ? 1 : 2;
    const plexa::param::Parameter* param = p->GetParameters()->Get(gain);
    ASSERT_EQ(param->Name, "Gain");
    for (const Case& c : kCases) {
      const base::Result<double> value = param->ParseValue(c.text);
      ASSERT_TRUE(value.ok()) << c.text;
      const std::string shown = param->FormatValue(*value);
      EXPECT_EQ(shown, c.shown) << base::format("edition %d text %s", edition, c.text);
      // The shown text goes through a second round trip: a host that writes the displayed text
      // back must not see it change.
      const base::Result<double> again = param->ParseValue(shown);
      ASSERT_TRUE(again.ok()) << shown;
      EXPECT_EQ(param->FormatValue(*again), shown) << base::format("edition %d text %s", edition, c.text);
    }
  }
}

}  // namespace
}  // namespace sundrift
