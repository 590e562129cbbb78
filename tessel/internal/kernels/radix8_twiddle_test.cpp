/*
 * Checks the radix-8 twiddle tables and group index lists against layouts written out by hand. A
 * layout is a list of Block values; expectLayout walks it in order and compares every entry with
 * the plain table of n roots, in both directions and bit for bit. Further tests cover refused
 * arguments, agreement between the two precisions, and selected group indices worked out from
 * digit reversal.
 */
#include "tessel/internal/kernels/radix8_twiddle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tessel/internal/math/twiddle.h"

namespace tessel::kernels {
namespace {

TEST(TwiddleSizeRadix8, IsNPlus8ForPowersOfTwoFrom8To65536) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {8, 16}, {16, 24}, {2048, 2056}, {65536, 65544}, {4, 0}, {12, 0}, {131072, 0}, {0, 0}, {-8, 0}, {1, 0}};
  for (const auto& [n, size] : cases) EXPECT_EQ(twiddleSizeRadix8(n), size) << "n=" << n;
}

// One block of the layout: `count` entries from `start`, entry j the root of
// exponent l(j) of n points in the table's direction.
struct Block {
  // Has to equal the end of the block before it; expectLayout stops at a gap or an overlap.
  std::int64_t start;
  std::int64_t count;
  std::int64_t multiplier;  // l(j) = (multiplier * j) mod n
};

// Every entry is the plain table's root of its exponent, bit for bit: the
// same angle (l * -2pi) / n forward, its negation (so the conjugate) inverse.
template <typename C>
void expectLayout(std::int64_t n, const std::vector<Block>& blocks, std::int64_t zeroFrom) {
  const auto plain = math::ComputeTwiddleFactors<C>(n);
  for (const bool inverse : {false, true}) {
    // The fill is neither a root nor zero, so an entry that was never written fails both the root
    // check and the zero check.
    std::vector<C> table(static_cast<std::size_t>(n + 8), C{-5, 5});
    if constexpr (std::is_same_v<C, Complex64>) {
      prepareTwiddleRadix8Complex64(n, inverse, table);
    } else {
      prepareTwiddleRadix8Complex128(n, inverse, table);
    }
    std::int64_t next = 0;
    for (const Block& b : blocks) {
      ASSERT_EQ(b.start, next);
      for (std::int64_t j = 0; j < b.count; ++j) {
        const C root = plain.view()[static_cast<std::size_t>((b.multiplier * j) % n)];
        const C want = inverse ? C{root.re, -root.im} : root;
        const C got = table[static_cast<std::size_t>(b.start + j)];
        // Comparing bytes also sees the sign of a zero, so where the forward imaginary part is a
        // zero, the inverse one must be a zero of the opposite sign.
        ASSERT_EQ(0, std::memcmp(&got, &want, sizeof(C)))
            << "n=" << n << (inverse ? " inverse" : " forward") << " entry " << b.start + j;
      }
      next = b.start + b.count;
    }
    // Ties the end of the last block to the start of the zeros, so the blocks and the padding
    // together cover all n + 8 entries.
    ASSERT_EQ(next, zeroFrom);
    for (std::int64_t k = zeroFrom; k < n + 8; ++k) {
      const C got = table[static_cast<std::size_t>(k)];
      const C zero{0, 0};
      EXPECT_EQ(0, std::memcmp(&got, &zero, sizeof(C))) << "n=" << n << " entry " << k << " is not +0";
    }
  }
}

// Span-f stage blocks b = 1..7 of f/8 entries, l = b*j*(n/f).
std::vector<Block> stageBlocks(std::int64_t n, std::int64_t f, std::int64_t start) {
  std::vector<Block> blocks;
  // With n = 2048, f = 512 and start = 56, block b = 2 starts at 56 + 64 = 120, has 64 entries and
  // uses the multiplier 2 * 4 = 8.
  for (std::int64_t b = 1; b < 8; ++b) blocks.push_back({start + (b - 1) * (f / 8), f / 8, b * (n / f)});
  return blocks;
}

template <typename C>
class Radix8TableTest : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Radix8TableTest, Precisions);

TYPED_TEST(Radix8TableTest, LaysOut2048AsTwoStagesAndARadix4Tail) {
  // Span 64 at 0..55, span 512 at 56..503, tail blocks of 512 at 504..2039.
  std::vector<Block> blocks = stageBlocks(2048, 64, 0);
  for (const Block& b : stageBlocks(2048, 512, 56)) blocks.push_back(b);
  for (std::int64_t b = 1; b < 4; ++b) blocks.push_back({504 + (b - 1) * 512, 512, b});
  // The tail ends at 504 + 3 * 512 = 2040, which leaves 16 zeros up to 2056.
  expectLayout<TypeParam>(2048, blocks, 2040);
}

TYPED_TEST(Radix8TableTest, LaysOutTheSmallShapes) {
  using C = TypeParam;
  // Length 8 is a single stage of span 8, which takes no roots from the table.
  expectLayout<C>(8, {}, 0);                        // all 16 entries zero
  expectLayout<C>(16, {{0, 8, 1}}, 8);              // radix-2 tail W_16^j
  // Here the radix-8 length is 8 and the tail factor 4, so three tail blocks of 8 follow directly
  // and end at 24.
  expectLayout<C>(32, {{0, 8, 1}, {8, 8, 2}, {16, 8, 3}}, 24);
  expectLayout<C>(64, stageBlocks(64, 64, 0), 56);
  std::vector<Block> blocks512 = stageBlocks(512, 64, 0);
  for (const Block& b : stageBlocks(512, 512, 56)) blocks512.push_back(b);
  expectLayout<C>(512, blocks512, 504);
  std::vector<Block> blocks65536;
  std::int64_t start = 0;
  // 65536 is 2 * 32768, so the spans are 64, 512, 4096 and 32768, starting at 0, 56, 504 and 4088.
  // The radix-2 tail then runs from 32760 to 65528.
  for (std::int64_t f = 64; f <= 32768; f *= 8) {
    for (const Block& b : stageBlocks(65536, f, start)) blocks65536.push_back(b);
    start += 7 * (f / 8);
  }
  blocks65536.push_back({start, 32768, 1});
  expectLayout<C>(65536, blocks65536, 65528);
}

TEST(PrepareTwiddleRadix8, WritesNothingForAnUnsupportedLengthOrAShortDestination) {
  struct Case {
    std::string what;
    std::int64_t n;
    std::size_t dstLength;
  };
  // The refused lengths get a destination of at least n + 8 entries, so only the length can be the
  // reason nothing is written. For n = 64 the table needs 72, and 71 is one short.
  const Case cases[] = {{"n = 12", 12, 64}, {"n = 4", 4, 64}, {"n = 131072", 131072, 131080},
                        {"dst of n + 7", 64, 71}, {"dst of n", 64, 64}};
  for (const Case& c : cases) {
    std::vector<Complex128> dst(c.dstLength, Complex128{-5, 5});
    const auto before = dst;
    prepareTwiddleRadix8Complex128(c.n, false, dst);
    EXPECT_EQ(dst, before) << c.what;
    std::vector<Complex64> dst64(c.dstLength, Complex64{-5, 5});
    const auto before64 = dst64;
    prepareTwiddleRadix8Complex64(c.n, true, dst64);
    EXPECT_EQ(dst64, before64) << c.what;
  }
}

TEST(PrepareTwiddleRadix8, SinglePrecisionIsTheDoubleTableRounded) {
  for (const std::int64_t n : {32, 256, 8192}) {
    for (const bool inverse : {false, true}) {
      std::vector<Complex128> wide(static_cast<std::size_t>(n + 8));
      std::vector<Complex64> narrow(wide.size());
      prepareTwiddleRadix8Complex128(n, inverse, wide);
      prepareTwiddleRadix8Complex64(n, inverse, narrow);
      for (std::size_t k = 0; k < wide.size(); ++k) {
        // This equality needs both precisions to work out the root in double and round once at the
        // end; an angle computed in float would give other values.
        ASSERT_EQ(narrow[k], (Complex64{static_cast<float>(wide[k].re), static_cast<float>(wide[k].im)}))
            << "n=" << n << " entry " << k;
      }
    }
  }
}

struct GroupCase {
  std::int64_t n;
  std::vector<std::int32_t> leading;  // the first entries of the list
  // Pairs of list index and expected value, for places beyond the leading entries.
  std::vector<std::pair<std::size_t, std::int32_t>> probes;
};

TEST(Radix8GroupIndices, StartsEachFirstStageGroup) {
  // Worked example for n = 1024 and g = 65: 8g = 520, which is 1 * 512 + 8. The octal digits 010
  // read the same reversed, so the entry is 1 + 2 * 8 = 17.
  const GroupCase cases[] = {
      {8, {0}, {}},
      {16, {0, 1}, {}},
      {32, {0, 1, 2, 3}, {}},
      {64, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      // Base-8 digit reversal of 8g over three digits: g's two digits swap.
      {512, {0, 8, 16, 24, 32, 40, 48, 56, 1, 9}, {{63, 63}}},
      // Split 2 over L = 512: entry g = 8g / 512 + 2 * rev8(8g mod 512).
      {1024, {0, 16, 32, 48, 64, 80, 96, 112, 2, 18}, {{64, 1}, {65, 17}}},
      // Split 4 over L = 512 at n = 2048.
      {2048, {0, 32, 64, 96}, {{64, 1}, {128, 2}, {192, 3}, {8, 4}}},
  };
  for (const GroupCase& c : cases) {
    const std::span<const std::int32_t> list = radix8GroupIndices(c.n);
    // Must stop the test on failure, because the checks after it index the list without a bounds
    // check.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(c.n / 8)) << "n=" << c.n;
    for (std::size_t g = 0; g < c.leading.size(); ++g) EXPECT_EQ(list[g], c.leading[g]) << "n=" << c.n << " g=" << g;
    for (const auto& [g, v] : c.probes) EXPECT_EQ(list[g], v) << "n=" << c.n << " g=" << g;
    // Building a second list while the first is still held would give another address.
    EXPECT_EQ(radix8GroupIndices(c.n).data(), list.data()) << "built again";
  }
  for (const std::int64_t n : {0, 4, 12, 131072, -8}) EXPECT_TRUE(radix8GroupIndices(n).empty()) << "n=" << n;
}

}  // namespace
}  // namespace tessel::kernels
