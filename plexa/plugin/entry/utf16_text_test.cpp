/*
 * Exercises both directions of the conversion at their edges: texts around the field's capacity,
 * surrogate pairs at the cut, malformed input and empty spans. Buffers are filled with a sentinel
 * first, so a write beyond the terminator or beyond the span shows up as a changed unit.
 */
#include "plexa/plugin/entry/utf16_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace plexa::plugin {
namespace {

constexpr char16_t kSentinel = 0xBEEF;
const std::string kGuitar = "\xF0\x9F\x8E\xB8";  // U+1F3B8, two UTF-16 units

// What putUTF16 left in a 128-unit field: the units before the terminator,
// the terminator's position, and whether anything after it was touched.
struct Field {
  std::array<char16_t, 130> raw;  // 128 units plus two guard units
  Field() { raw.fill(kSentinel); }
  // Two units short of the array, so that an overrun lands in the guard units and not in foreign
  // memory.
  std::span<char16_t> field() { return std::span<char16_t>(raw.data(), 128); }
  size_t terminator() const {
    for (size_t i = 0; i < 128; ++i)
      if (raw[i] == 0) return i;
    // Stands for no terminator found; the cases expect 127 at most, so the comparison with it
    // fails.
    return 128;
  }
  bool untouchedAfterTerminator() const {
    for (size_t i = terminator() + 1; i < raw.size(); ++i)
      if (raw[i] != kSentinel) return false;
    return true;
  }
};

TEST(PutUTF16, CutsAtTheFieldAndNeverSplitsASurrogatePair) {
  struct Case {
    const char* name;
    std::string text;
    size_t units;  // units kept before the terminator
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"127 units fit whole", std::string(127, 'a'), 127},
      {"128 units lose one", std::string(128, 'a'), 127},
      {"200 units", std::string(200, 'a'), 127},
      {"pair at 126 and 127 dropped whole", std::string(126, 'a') + kGuitar, 126},
      {"pair at 125 and 126 fits", std::string(125, 'a') + kGuitar + "b", 127},
      {"pair at 127 beyond the cut", std::string(127, 'a') + kGuitar, 127},
  };
  for (const auto& c : cases) {
    Field f;
    putUTF16(f.field(), c.text);
    EXPECT_EQ(f.terminator(), c.units) << c.name;
    EXPECT_TRUE(f.untouchedAfterTerminator()) << c.name;
    EXPECT_EQ(f.raw[0], c.units ? char16_t{'a'} : char16_t{0}) << c.name;
  }
}

TEST(PutUTF16, PairThatFitsIsCopiedIntact) {
  Field f;
  putUTF16(f.field(), std::string(125, 'a') + kGuitar + "b");
  // U+1F3B8 less 0x10000 is 0xF3B8; its upper ten bits, 0x3C, go on top of 0xD800 and its lower
  // ten, 0x3B8, on top of 0xDC00.
  EXPECT_EQ(f.raw[125], 0xD83C);
  EXPECT_EQ(f.raw[126], 0xDFB8);
  EXPECT_EQ(f.raw[127], 0);
}

TEST(PutUTF16, OneUnitFieldGetsOnlyTheTerminator) {
  std::array<char16_t, 2> raw{kSentinel, kSentinel};
  putUTF16(std::span<char16_t>(raw.data(), 1), "Gain");
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[1], kSentinel);
}

TEST(PutUTF16, EmptyFieldIsLeftAlone) {
  char16_t guard = kSentinel;
  putUTF16(std::span<char16_t>(&guard, 0), "Gain");
  EXPECT_EQ(guard, kSentinel);
}

TEST(PutUTF16, InvalidUTF8BecomesOneReplacementPerByte) {
  std::array<char16_t, 8> raw{};
  raw.fill(kSentinel);
  // The literal is split because \xC3b would read b as a further hex digit. 0xFF starts no UTF-8
  // sequence and 0xC3 lacks its continuation byte, yet the b after it must survive.
  putUTF16(raw, "a\xFF\xC3" "b");
  const std::array<char16_t, 5> want{u'a', 0xFFFD, 0xFFFD, u'b', 0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(raw[i], want[i]) << i;
}

TEST(TakeUTF16, StopsAtTheFirstZeroOrTakesEverything) {
  const std::array<char16_t, 5> withZero{u'd', u'B', 0, u'x', u'y'};
  EXPECT_EQ(takeUTF16(withZero), "dB");
  const std::array<char16_t, 3> noZero{u'a', u'b', u'c'};
  EXPECT_EQ(takeUTF16(noZero), "abc");
  EXPECT_EQ(takeUTF16(std::span<const char16_t>()), "");
}

TEST(TakeUTF16, DecodesPairsAndReplacesUnpairedSurrogates) {
  // The second 0xD83C is followed by '!', which is no trail surrogate: it alone becomes U+FFFD and
  // the '!' is kept.
  const std::array<char16_t, 6> units{0xD83C, 0xDFB8, u'-', 0xD83C, u'!', 0};
  EXPECT_EQ(takeUTF16(units), kGuitar + "-\xEF\xBF\xBD!");
  // A lead surrogate right before the terminator stays unpaired.
  const std::array<char16_t, 3> cut{u'a', 0xD83C, 0};
  EXPECT_EQ(takeUTF16(cut), "a\xEF\xBF\xBD");
}

TEST(TakeUTF16, ReadsBackWhatPutUTF16Wrote) {
  Field f;
  // Ten units in UTF-16, well within the field, so nothing is cut and the text must come back
  // whole.
  const std::string text = "Drive \xC3\xA9 " + kGuitar;
  putUTF16(f.field(), text);
  EXPECT_EQ(takeUTF16(f.field()), text);
}

}  // namespace
}  // namespace plexa::plugin
