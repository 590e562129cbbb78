/*
 * Checks the permutation builders in three ways: against hand-written tables, against slow
 * digit-by-digit and bit-by-bit oracles that share no code with the library, and against each
 * other. The oracles pin down bit and digit reversal first; the split layouts are then checked as
 * blocks built on a digit reversal. Refused arguments are listed apart, and there the expected
 * answer is an absent table, not an empty one. Tests that read a table first assert that it is
 * present, since dereferencing an empty optional is undefined.
 */
#include "tessel/internal/math/permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace tessel::math {
namespace {

using Table = std::vector<std::int64_t>;

// Works by counting: as many values as there are slots, all in range and none repeated, must hit
// each index exactly once. The range test has to come before seen[v], which is unchecked. {0, 2,
// 1, 3, 0, 2} fails at its second 0; an empty table passes.
bool isPermutation(const Table& table) {
  std::vector<bool> seen(table.size(), false);
  for (std::int64_t v : table) {
    if (v < 0 || v >= static_cast<std::int64_t>(table.size()) || seen[v]) return false;
    seen[v] = true;
  }
  return true;
}

// The digits of j in base r, written out and read back in reverse.
std::int64_t reversedDigitsOracle(std::int64_t j, std::int64_t r, int digits) {
  // Digits are stored lowest first, so reading them front to back makes the lowest digit the
  // highest. For j = 6, r = 4 and two digits, d is {2, 1} and the value is 2 * 4 + 1 = 9. With
  // zero digits the result is 0.
  std::vector<std::int64_t> d;
  for (int i = 0; i < digits; ++i, j /= r) d.push_back(j % r);
  std::int64_t value = 0;
  for (std::int64_t digit : d) value = value * r + digit;
  return value;
}

// Moves bit i to position bits - 1 - i one at a time, unlike the group swaps under test. Callers
// keep bits within 0 to 64, so no shift reaches the word's width; 0 skips the loop and gives 0.
std::uint64_t reverseBitsOracle(std::uint64_t x, int bits) {
  std::uint64_t rev = 0;
  for (int i = 0; i < bits; ++i) {
    if ((x >> i) & 1) rev |= std::uint64_t{1} << (bits - 1 - i);
  }
  return rev;
}

TEST(ReverseBits, CasesAndEdges) {
  struct Case {
    std::uint64_t x;
    int bits;
    std::uint64_t expected;
  };
  // The extreme int values show that the range check runs before 64 - bits is formed, which would
  // overflow for the smallest int. 6 over three bits is 110, reversed 011, hence 3.
  const Case cases[] = {
      {1, 64, std::uint64_t{1} << 63},
      {5, 0, 0},
      {5, 65, 0},
      {5, -1, 0},
      {5, std::numeric_limits<int>::min(), 0},
      {5, std::numeric_limits<int>::max(), 0},
      {6, 3, 3},
      {0b1011, 4, 0b1101},
      {0xF0, 4, 0},  // higher bits ignored
      {1, 1, 1},
      {std::uint64_t{1} << 63, 64, 1},
      {~std::uint64_t{0}, 64, ~std::uint64_t{0}},
      {~std::uint64_t{0}, 63, (std::uint64_t{1} << 63) - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReverseBits(c.x, c.bits), c.expected) << c.x << " " << c.bits;
}

TEST(ReverseBits, MatchesBitByBitOracle) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937_64 rng(15);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t x = rng();
    // The remainder is 0 to 63, so bits covers 1 to 64, the whole range that is served.
    const int bits = 1 + static_cast<int>(rng() % 64);
    ASSERT_EQ(ReverseBits(x, bits), reverseBitsOracle(x, bits)) << x << " " << bits;
  }
}

TEST(ComputePermutationIndices, Examples) {
  struct Case {
    std::int64_t n;
    std::int64_t radix;
    Table expected;
  };
  // Shared by codes -24 and 4, because 32 is a power of two but not of four. Entry 1 is 2 * 4 = 8,
  // since 1 reversed over two base-4 digits is 4; entry 16 opens the odd half with 1.
  const Table radix4Then2Of32 = {0, 8, 16, 24, 2, 10, 18, 26, 4, 12, 20, 28, 6, 14, 22, 30,
                                 1, 9, 17, 25, 3, 11, 19, 27, 5, 13, 21, 29, 7, 15, 23, 31};
  // For n = 6 the highest set bit is at position 2, so only two bits are reversed: 4 and 5 lose
  // their top bit and repeat the entries of 0 and 1.
  const Case cases[] = {
      {16, 2, {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}},
      {16, 4, {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}},
      {32, -24, radix4Then2Of32},
      {32, 4, radix4Then2Of32},
      {8, 4, {0, 2, 4, 6, 1, 3, 5, 7}},
      {8, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
      {5, 0, {0, 1, 2, 3, 4}},
      {1, 2, {0}},
      {1, 4, {0}},
      {1, 3, {0}},
      {6, 2, {0, 2, 1, 3, 0, 2}},  // not a permutation, by definition
      {9, 3, {0, 3, 6, 1, 4, 7, 2, 5, 8}},
  };
  for (const Case& c : cases) {
    const auto table = ComputePermutationIndices(c.n, c.radix);
    ASSERT_TRUE(table.has_value()) << c.n << " " << c.radix;
    EXPECT_EQ(*table, c.expected) << c.n << " " << c.radix;
  }
}

TEST(ComputePermutationIndices, NoneForUnservedArguments) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t n;
    std::int64_t radix;
  };
  // Size 2 with code 4 is refused because its half, 1, has no base-4 digit, and 24 with code -24
  // because 12 is no power of four. The 2^62 sizes are valid powers that pass the digit checks and
  // fail only at the table's size limit.
  const Case cases[] = {
      {0, 2},    {-4, 0},   {kMin, 2},  {kMin, 4},      {2, 4},   {12, 4},  {16, 1},
      {16, 3},   {16, -5},  {16, kMin}, {24, -24},      {2, -24}, {1, -24}, {10, 8},
      {kMax, 0},  // more entries than a table can hold
      {kMax, 2},        {kMax, kMax},  {std::int64_t{1} << 62, 4},
      {std::int64_t{1} << 62, 2},      {std::int64_t{1} << 62, -24},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ComputePermutationIndices(c.n, c.radix).has_value()) << c.n << " " << c.radix;
  }
}

// AddressSanitizer stops the process on an allocation this large instead of
// failing it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Both branches define the macro with the same value, so a compiler that takes both sees a legal
// redefinition.
#define TESSEL_UNDER_ASAN 1
#endif

#if !defined(TESSEL_UNDER_ASAN)
// Reaches the path where resize throws std::bad_alloc and the builder turns it into nullopt. Radix
// 0 asks nothing of n but that it be positive, so no earlier check refuses it.
TEST(ComputePermutationIndices, NoneWhenTheTableCannotBeAllocated) {
  // 2^59 entries fit a vector's size limit but not the address space.
  EXPECT_FALSE(ComputePermutationIndices(std::int64_t{1} << 59, 0).has_value());
}
#endif

TEST(ComputeDigitReversal, TrueReversalInAnyBase) {
  struct Case {
    std::int64_t radix;
    int maxDigits;
  };
  // The digit limits keep the largest table at 4096 entries.
  const Case cases[] = {{2, 10}, {3, 6}, {4, 6}, {5, 4}, {6, 4}, {7, 3}, {8, 4}, {10, 3}, {16, 3}};
  for (const Case& c : cases) {
    std::int64_t n = 1;
    // n and digits advance together, so n is radix^digits throughout, starting with the one-entry
    // table of zero digits.
    for (int digits = 0; digits <= c.maxDigits; ++digits, n *= c.radix) {
      const auto table = computeDigitReversal(n, c.radix);
      ASSERT_TRUE(table.has_value()) << n << " " << c.radix;
      ASSERT_EQ(static_cast<std::int64_t>(table->size()), n);
      for (std::int64_t j = 0; j < n; ++j) {
        ASSERT_EQ((*table)[j], reversedDigitsOracle(j, c.radix, digits)) << n << " " << c.radix << " " << j;
      }
      EXPECT_TRUE(isPermutation(*table));
      // Reversing the digits twice restores the index. The inner lookup stays in range because the
      // entries were just matched to the oracle.
      for (std::int64_t j = 0; j < n; ++j) ASSERT_EQ((*table)[(*table)[j]], j) << "not its own inverse";
      if (c.radix != 2 && c.radix != 4) {  // those two codes mean more than digit reversal
        EXPECT_EQ(ComputePermutationIndices(n, c.radix), table);
      }
    }
  }
}

TEST(ComputeDigitReversal, NoneForUnservedArguments) {
  struct Case {
    std::int64_t n;
    std::int64_t radix;
  };
  // 12 and 18 are multiples of 3 but not powers of it: dividing leaves 4 and 2, where the
  // remainder is no longer zero.
  const Case cases[] = {{9, 1}, {9, 0}, {9, -3}, {0, 3}, {-9, 3}, {12, 3}, {18, 3}, {6, 4}};
  for (const Case& c : cases) EXPECT_FALSE(computeDigitReversal(c.n, c.radix).has_value()) << c.n << " " << c.radix;
}

TEST(ComputePermutationIndices, PowerOfTwoCodesAgreeWithTheirDefinitions) {
  for (std::int64_t n = 1; n <= 4096; n *= 2) {
    const int bits = std::countr_zero(static_cast<std::uint64_t>(n));
    const auto bitrev = ComputePermutationIndices(n, 2);
    ASSERT_TRUE(bitrev.has_value());
    for (std::int64_t i = 0; i < n; ++i) {
      ASSERT_EQ(static_cast<std::uint64_t>((*bitrev)[i]), reverseBitsOracle(i, bits));
    }
    // 8 is 2^3, so n is a power of 8 exactly when its exponent is a multiple of 3; 64 has exponent
    // 6 and two base-8 digits. Code 8 has no mixed-radix fallback, so other sizes give no table.
    if (bits % 3 == 0) {
      const auto radix8 = ComputePermutationIndices(n, 8);
      ASSERT_TRUE(radix8.has_value());
      for (std::int64_t i = 0; i < n; ++i) ASSERT_EQ((*radix8)[i], reversedDigitsOracle(i, 8, bits / 3));
    } else {
      EXPECT_FALSE(ComputePermutationIndices(n, 8).has_value()) << n;
    }
    const auto radix4 = ComputePermutationIndices(n, 4);
    if (bits % 2 == 0) {
      ASSERT_TRUE(radix4.has_value());
      for (std::int64_t i = 0; i < n; ++i) ASSERT_EQ((*radix4)[i], reversedDigitsOracle(i, 4, bits / 2));
    } else if (n >= 8) {
      // Even source indices in base-4 reversed order over n/2, then the odd.
      ASSERT_TRUE(radix4.has_value());
      ASSERT_EQ(ComputePermutationIndices(n, -24), radix4);
      const std::int64_t half = n / 2;
      for (std::int64_t j = 0; j < half; ++j) {
        // For n = 8, half is 4 and one digit reverses to itself, giving 0, 2, 4, 6 and then 1, 3,
        // 5, 7.
        const std::int64_t even = 2 * reversedDigitsOracle(j, 4, (bits - 1) / 2);
        ASSERT_EQ((*radix4)[j], even);
        ASSERT_EQ((*radix4)[j + half], even + 1);
      }
      EXPECT_TRUE(isPermutation(*radix4));
    } else {
      EXPECT_FALSE(radix4.has_value()) << n;  // 2: half of it is 1, no base-4 digit
    }
  }
}

TEST(ComputeSplitThenDigitReversal, BlocksOfTheDigitReversal) {
  struct Case {
    std::int64_t n;
    std::int64_t radix;
    std::int64_t split;
  };
  // The split need not be related to the radix, as {18, 3, 2} and {40, 5, 8} show; only n / split
  // must be a power of the radix.
  const Case cases[] = {{16, 8, 2}, {1024, 8, 2}, {32, 8, 4}, {2048, 8, 4}, {8, 4, 2},
                        {512, 4, 2}, {18, 3, 2},  {27, 3, 3}, {40, 5, 8}};
  for (const Case& c : cases) {
    const auto table = computeSplitThenDigitReversal(c.n, c.radix, c.split);
    ASSERT_TRUE(table.has_value()) << c.n << " " << c.radix << " " << c.split;
    const std::int64_t m = c.n / c.split;
    const auto inner = computeDigitReversal(m, c.radix);
    ASSERT_TRUE(inner.has_value());
    for (std::int64_t q = 0; q < c.split; ++q) {
      // Block q holds the source indices that leave remainder q modulo split. With {18, 3, 2}, m
      // is 9 and entry 10 (q = 1, i = 1) is 1 + 2 * 3 = 7.
      for (std::int64_t i = 0; i < m; ++i) ASSERT_EQ((*table)[q * m + i], q + c.split * (*inner)[i]);
    }
    EXPECT_TRUE(isPermutation(*table));
  }
}

TEST(ComputeSplitThenDigitReversal, NoneForUnservedArguments) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t n;
    std::int64_t radix;
    std::int64_t split;
  };
  // A split of 0 must be refused before n % split is evaluated, or the division would trap.
  const Case cases[] = {
      {2, 4, 2},    {4, 4, 4},  // one block of one element
      {0, 4, 2},    {-8, 4, 2}, {8, 1, 2},  {8, 0, 2}, {8, -4, 2}, {8, 4, 1},
      {8, 4, 0},    {8, 4, -2}, {9, 4, 2},  {24, 4, 2}, {kMax, kMax, kMax},
      {std::int64_t{1} << 62, 2, 2},  // too many entries
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(computeSplitThenDigitReversal(c.n, c.radix, c.split).has_value())
        << c.n << " " << c.radix << " " << c.split;
  }
}

TEST(NamedPermutations, EqualTheirDefinitions) {
  // Comparing the optionals themselves lets sizes without a table count too: both sides must then
  // be absent.
  for (std::int64_t n : {1, 2, 4, 8, 16, 32, 64, 128, 512, 4096, 6, 12}) {
    EXPECT_EQ(ComputeBitReversalIndices(n), ComputePermutationIndices(n, 2)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesRadix4(n), ComputePermutationIndices(n, 4)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesRadix8(n), ComputePermutationIndices(n, 8)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesRadix4Then2(n), ComputePermutationIndices(n, -24)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesMixed24(n), ComputePermutationIndices(n, -24)) << n;
    EXPECT_EQ(computeRadix4Then2(n), computeSplitThenDigitReversal(n, 4, 2)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesRadix8Then2(n), computeSplitThenDigitReversal(n, 8, 2)) << n;
    EXPECT_EQ(ComputeBitReversalIndicesRadix8Then4(n), computeSplitThenDigitReversal(n, 8, 4)) << n;
  }
  EXPECT_EQ(ComputeBitReversalIndicesRadix8Then2(16), (Table{0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15}));
  // Here m is 8, so entry 1 is 4 * 1 and entry 8 starts the second block at 1.
  EXPECT_EQ(ComputeBitReversalIndicesRadix8Then4(32)->at(1), 4);
  EXPECT_EQ(ComputeBitReversalIndicesRadix8Then4(32)->at(8), 1);
}

}  // namespace
}  // namespace tessel::math
