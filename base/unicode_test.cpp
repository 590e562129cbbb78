#include "base/unicode.h"

#include <gtest/gtest.h>

namespace base::unicode {
namespace {

TEST(Unicode, WhiteSpaceIsExactlyTheWhiteSpaceProperty) {
  const char32_t spaces[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20,   0x85,   0xA0,   0x1680, 0x2000,
                             0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t r : spaces) EXPECT_TRUE(isSpace(r)) << std::hex << static_cast<uint32_t>(r);
  // Look-alikes that are not White_Space: zero-width space, Mongolian vowel
  // separator (removed in 6.3), word joiner, BOM, the file separators.
  const char32_t others[] = {0x08, 0x0E, 0x1C, 0x1F, 'a', 0x200B, 0x180E, 0x2060, 0xFEFF, 0x10FFFF};
  for (char32_t r : others) EXPECT_FALSE(isSpace(r)) << std::hex << static_cast<uint32_t>(r);
  int count = 0;
  for (char32_t r = 0; r <= 0x10FFFF; ++r) count += isSpace(r);
  EXPECT_EQ(count, 25);
}

struct CaseVector {
  char32_t in;
  char32_t lower;
  char32_t fold;
};

TEST(Unicode, LowerCaseAndSimpleFoldingOfKnownCharacters) {
  const CaseVector cases[] = {
      {'A', 'a', 'a'},
      {'z', 'z', 'z'},
      {'@', '@', '@'},
      {0x00C9, 0x00E9, 0x00E9},    // É
      {0x00DF, 0x00DF, 0x00DF},    // ß has only a full folding
      {0x1E9E, 0x00DF, 0x00DF},    // capital sharp s: S mapping
      {0x0130, 0x0069, 0x0130},    // İ lower-cases to i but has no simple fold
      {0x0131, 0x0131, 0x0131},    // dotless ı
      {0x017F, 0x017F, 0x0073},    // long s folds to s
      {0x212A, 0x006B, 0x006B},    // Kelvin sign
      {0x2126, 0x03C9, 0x03C9},    // Ohm sign
      {0x03A3, 0x03C3, 0x03C3},    // Σ
      {0x03C2, 0x03C2, 0x03C3},    // final ς folds to σ
      {0x0345, 0x0345, 0x03B9},    // combining ypogegrammeni
      {0x1F88, 0x1F80, 0x1F80},    // ᾈ: S mapping
      {0x01C5, 0x01C6, 0x01C6},    // title-case ǅ
      {0x0100, 0x0101, 0x0101},    // stride-2 run start
      {0x0101, 0x0101, 0x0101},
      {0x012E, 0x012F, 0x012F},    // stride-2 run end
      {0x13A0, 0xAB70, 0x13A0},    // Cherokee folds to upper case
      {0xAB70, 0xAB70, 0x13A0},
      {0x13F8, 0x13F8, 0x13F0},
      {0x10400, 0x10428, 0x10428}, // Deseret
      {0x1E921, 0x1E943, 0x1E943}, // Adlam
      {0x1E922, 0x1E922, 0x1E922},
      {0x10FFFF, 0x10FFFF, 0x10FFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(toLower(c.in)), static_cast<uint32_t>(c.lower)) << std::hex << uint32_t(c.in);
    EXPECT_EQ(static_cast<uint32_t>(simpleFold(c.in)), static_cast<uint32_t>(c.fold)) << std::hex << uint32_t(c.in);
  }
}

TEST(Unicode, TablesHaveTheSizeAndShapeOfTheUnicodeData) {
  int lowered = 0, folded = 0;
  for (char32_t r = 0; r <= 0x10FFFF; ++r) {
    lowered += toLower(r) != r;
    folded += simpleFold(r) != r;
    ASSERT_EQ(simpleFold(simpleFold(r)), simpleFold(r)) << std::hex << uint32_t(r);
    if (r != 0x0130) {
      ASSERT_EQ(simpleFold(toLower(r)), simpleFold(r)) << std::hex << uint32_t(r);
    }
  }
  // Mappings in UnicodeData.txt and C+S lines in CaseFolding.txt, 15.0.
  EXPECT_EQ(lowered, 1433);
  EXPECT_EQ(folded, 1454);
}

TEST(Unicode, TrimSpaceRemovesUnicodeBlanksAtBothEndsOnly) {
  struct Case {
    std::string_view in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {" a b ", "a b"},
      {"\t\n\v\f\rx\r\n", "x"},
      {"\xC2\xA0x\xE3\x80\x80", "x"},           // no-break space, ideographic space
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},        // zero-width space stays
      {"\xC2\x85x\xC2\x85", "x"},                // NEL
      {"\x85x\x85", "\x85x\x85"},                // a stray continuation byte is not NEL
      {" \xC3\xA9 ", "\xC3\xA9"},
      {"\xE2\x80\xA8\xE2\x80\xA9", ""},          // line and paragraph separators
  };
  for (const auto& c : cases) EXPECT_EQ(trimSpace(c.in), c.out) << c.in;
}

TEST(Unicode, ToLowerMapsEveryCharacterAndKeepsBadBytes) {
  EXPECT_EQ(toLower("GAIN Drive"), "gain drive");
  EXPECT_EQ(toLower("\xC3\x96LFILTER"), "\xC3\xB6lfilter");   // ÖLFILTER
  EXPECT_EQ(toLower("\xE2\x84\xAA"), "k");                     // Kelvin sign
  EXPECT_EQ(toLower("\xC4\xB0"), "i");                         // İ
  EXPECT_EQ(toLower("A\xFF" "B"), "a\xFF" "b");
}

TEST(Unicode, EqualFoldComparesUnderSimpleFolding) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {"Mid", "mID", true},
      {"Mid", "Mi", false},
      {"Mi", "Mid", false},
      {"\xCE\xA3", "\xCF\x82", true},            // Σ and ς
      {"s", "\xC5\xBF", true},                   // long s
      {"k", "\xE2\x84\xAA", true},               // Kelvin sign
      {"strasse", "stra\xC3\x9F" "e", false},    // ß needs a full folding
      {"\xC4\xB0", "i", false},                  // İ has no simple fold
      {"\xE1\x8E\xA0", "\xEA\xAD\xB0", true},    // Cherokee Ꭰ and ꭰ
      {"\xFF", "\xFE", true},                    // both invalid: U+FFFD
      {"a", "b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(equalFold(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace base::unicode
