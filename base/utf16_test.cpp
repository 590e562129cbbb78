/*
 * Runs tables of named cases through both directions of the conversion, then a round trip. The
 * malformed rows fix how many U+FFFD come out, not merely that some do.
 */
#include "base/utf16.h"

#include <gtest/gtest.h>

namespace base::utf16 {
namespace {

struct EncodeCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(UTF16, FromUTF8EncodesEveryPlaneAndReplacesEachBadByte) {
  // A rejected sequence costs one byte, and decoding resumes at the next. The encoded surrogate ED
  // A0 80 therefore gives three replacements: one for the lead, then one for each stray
  // continuation byte.
  const EncodeCase cases[] = {
      {"empty", "", u""},
      {"ascii", "Gain", u"Gain"},
      {"two-byte", "\xC3\xA9", {0x00E9}},
      {"three-byte", "\xE2\x82\xAC", {0x20AC}},
      {"supplementary", "\xF0\x9F\x8E\xB8", {0xD83C, 0xDFB8}},
      {"last code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
      {"lone continuation", "a\x80" "b", {u'a', 0xFFFD, u'b'}},
      {"truncated sequence", "\xE2\x82", {0xFFFD, 0xFFFD}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"0xFF byte", "\xFF", {0xFFFD}},
  };
  for (const auto& c : cases) EXPECT_EQ(fromUTF8(c.utf8), c.utf16) << c.name;
}

struct DecodeCase {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

TEST(UTF16, ToUTF8PairsSurrogatesAndReplacesUnpairedOnes) {
  // In lead, lead, trail the first lead is replaced alone and the second still finds its partner.
  // The embedded zero needs an explicit length, because a bare literal would end at it.
  const DecodeCase cases[] = {
      {"empty", u"", ""},
      {"ascii", u"dB", "dB"},
      {"bmp", {0x00E9, 0x20AC}, "\xC3\xA9\xE2\x82\xAC"},
      {"pair", {0xD83C, 0xDFB8}, "\xF0\x9F\x8E\xB8"},
      {"lead at end", {u'x', 0xD83C}, "x\xEF\xBF\xBD"},
      {"lone trail", {0xDFB8, u'y'}, "\xEF\xBF\xBDy"},
      {"lead then lead then trail", {0xD83C, 0xD83C, 0xDFB8}, "\xEF\xBF\xBD\xF0\x9F\x8E\xB8"},
      {"reversed pair", {0xDFB8, 0xD83C}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"embedded zero kept", {u'a', 0, u'b'}, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(toUTF8(c.utf16), c.utf8) << c.name;
}

TEST(UTF16, RoundTripOfValidText) {
  // Holds two-, three- and four-byte sequences. Only valid text survives the trip, since
  // replacement loses the original bytes.
  const std::string text = "Drive \xE2\x80\x94 \xF0\x9F\x8E\xB8 \xC3\xA9t\xC3\xA9";
  EXPECT_EQ(toUTF8(fromUTF8(text)), text);
}

}  // namespace
}  // namespace base::utf16
