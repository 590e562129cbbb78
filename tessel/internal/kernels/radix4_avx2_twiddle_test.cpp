/*
 * Checks the radix-4 twiddle tables and group index lists for power-of-two sizes from 16 to 65536.
 * The table layout is held against expectedTable, an independent long double construction, within
 * a tolerance; a few entries are then held bit for bit against rootFromSinCos, which works in
 * double. The prepare and twiddleSize templates choose the precision's own function, so each typed
 * test is written once for both element types.
 */
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tessel/internal/math/permutation.h"
#include "tessel/internal/math/sincos.h"

namespace tessel::kernels {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct Expected {
  long double re = 0;
  long double im = 0;
  // Stays false for the entries the layout leaves as zero padding, so the test can tell those from
  // a root.
  bool filled = false;
};

// The table laid out from its description, every root in long double from the
// exactly reduced angle 2*pi*((k*j) mod d)/d.
std::vector<Expected> expectedTable(std::int64_t n, bool inverse) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double sign = inverse ? 1.0L : -1.0L;
  auto root = [&](std::int64_t m, std::int64_t d) {
    const long double angle = sign * 2.0L * pi * static_cast<long double>(m % d) / static_cast<long double>(d);
    return Expected{std::cos(angle), std::sin(angle), true};
  };
  std::vector<Expected> table(n + 4);
  // The largest power of four not above n. For n = 128 there are 7 trailing zero bits, an odd
  // number, so c = 64 and a radix-2 row has to follow; for n = 256 there are 8 and c = n.
  const std::int64_t c = std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0 ? n : n / 2;
  for (std::int64_t d = 16; d <= c; d *= 4) {
    const std::int64_t e = d / 4;
    for (std::int64_t k = 1; k <= 3; ++k) {
      // A stage starts at d / 4 - 4 because the stages before it fill that many entries: span 16
      // takes 0 to 11, span 64 takes 12 to 59.
      for (std::int64_t j = 0; j < e; ++j) table[d / 4 - 4 + (k - 1) * e + j] = root(k * j, d);
    }
  }
  if (c < n) {
    // This row starts where the stages ended. With n = 128 it takes entries 60 to 123, and the
    // last 8 of the 132 stay zero.
    for (std::int64_t j = 0; j < n / 2; ++j) table[c - 4 + j] = root(j, n);
  }
  return table;
}

template <typename C>
void prepare(std::int64_t n, bool inverse, std::span<C> dst) {
  if constexpr (std::is_same_v<C, Complex64>) {
    prepareTwiddleRadix4AVX2(n, inverse, dst);
  } else {
    prepareTwiddleRadix4AVX2Complex128(n, inverse, dst);
  }
}

template <typename C>
std::int64_t twiddleSize(std::int64_t n) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return twiddleSizeRadix4AVX2(n);
  } else {
    return twiddleSizeRadix4AVX2Complex128(n);
  }
}

template <typename C>
class Radix4AVX2TwiddleTest : public ::testing::Test {};
using ElementTypes = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Radix4AVX2TwiddleTest, ElementTypes);

TYPED_TEST(Radix4AVX2TwiddleTest, SizeIsNPlusFourForServedSizes) {
  for (std::int64_t n = 1; n <= 131072; n *= 2) {
    const bool served = n >= 16 && n <= 65536;
    EXPECT_EQ(twiddleSize<TypeParam>(n), served ? n + 4 : 0) << n;
  }
  // For kMax, n + 4 would overflow. kMin seen as unsigned has a single set bit and 2^62 is a true
  // power of two, so a bit test without a range check would accept those two.
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-16}, std::int64_t{15}, std::int64_t{17}, std::int64_t{48},
                         std::int64_t{384}, std::int64_t{65535}, std::int64_t{65537}, kMax, kMin,
                         std::int64_t{1} << 62}) {
    EXPECT_EQ(twiddleSize<TypeParam>(n), 0) << n;
  }
}

TYPED_TEST(Radix4AVX2TwiddleTest, LayoutMatchesLongDoubleRoots) {
  using C = TypeParam;
  // Within a rounding of the element precision plus the double angle's error.
  const long double tolerance = std::is_same_v<C, Complex64> ? 6e-8L : 1e-15L;
  // The powers of four (16, 64, 256, 65536) have no radix-2 row and the other sizes do, so both
  // shapes of the layout are covered.
  for (std::int64_t n : {16, 32, 64, 128, 256, 512, 2048, 65536}) {
    for (bool inverse : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " inverse " << inverse);
      const std::vector<Expected> expected = expectedTable(n, inverse);
      // NaN is neither equal to zero nor near any root, so an entry the function skips fails
      // whichever check applies to it.
      std::vector<C> table(n + 4, C{std::numeric_limits<RealOfT<C>>::quiet_NaN(), 1});
      prepare<C>(n, inverse, std::span<C>(table));
      std::int64_t filled = 0;
      for (std::int64_t i = 0; i < n + 4; ++i) {
        if (!expected[i].filled) {
          ASSERT_TRUE(table[i].re == 0 && table[i].im == 0) << "entry " << i;
          continue;
        }
        ++filled;
        ASSERT_NEAR(table[i].re, expected[i].re, tolerance) << "entry " << i;
        ASSERT_NEAR(table[i].im, expected[i].im, tolerance) << "entry " << i;
      }
      EXPECT_EQ(filled, n - 4);
    }
  }
}

TYPED_TEST(Radix4AVX2TwiddleTest, InverseIsTheConjugateBitForBit) {
  using C = TypeParam;
  for (std::int64_t n : {16, 128, 4096, 32768}) {
    std::vector<C> forward(n + 4), inverse(n + 4);
    prepare<C>(n, false, std::span<C>(forward));
    prepare<C>(n, true, std::span<C>(inverse));
    for (std::int64_t i = 0; i < n + 4; ++i) {
      ASSERT_EQ(std::bit_cast<RealOfT<C>>(inverse[i].re), std::bit_cast<RealOfT<C>>(forward[i].re)) << i;
      ASSERT_EQ(inverse[i].im, -forward[i].im) << i;
    }
  }
}

TYPED_TEST(Radix4AVX2TwiddleTest, NothingWrittenForUnservedSizesOrShortTables) {
  using C = TypeParam;
  const C canary{-7, 7};
  std::vector<C> table(70000, canary);
  // For 8 and 48 the 70000 elements are ample, so the size itself must be what stops the write.
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-16}, std::int64_t{8}, std::int64_t{48},
                         std::int64_t{131072}, kMax, kMin}) {
    prepare<C>(n, false, std::span<C>(table));
    prepare<C>(n, true, std::span<C>(table));
  }
  for (std::int64_t n : {16, 128, 65536}) {
    // One element short of n + 4, then no elements at all: a table that does not fit must not be
    // written in part.
    prepare<C>(n, false, std::span<C>(table).first(n + 3));
    prepare<C>(n, true, std::span<C>(table).first(0));
  }
  for (const C& v : table) ASSERT_EQ(v, canary);

  // A longer table: elements from n + 4 on stay as they were.
  prepare<C>(16, false, std::span<C>(table));
  // For n = 16 the table is 12 roots and 8 zeros, so index 19 is its last zero and index 20 the
  // first element outside it.
  EXPECT_EQ(table[19], C{});
  EXPECT_EQ(table[20], canary);
}

// The angle is (m mod n) * (2 * s * pi), then divided by n, both in double.
template <typename C>
C rootFromSinCos(std::int64_t m, std::int64_t n, bool inverse) {
  // Doubling pi and changing its sign are exact in binary floating point. The multiplication by m
  // and the division by n can round, so their order has to stay for the bits to match.
  const double twoSignPi = 2.0 * (inverse ? 1.0 : -1.0) * 3.141592653589793;
  const math::SinCosValue v = math::SinCos(static_cast<double>(m) * twoSignPi / static_cast<double>(n));
  return C{static_cast<RealOfT<C>>(v.cos), static_cast<RealOfT<C>>(v.sin)};
}

TYPED_TEST(Radix4AVX2TwiddleTest, EntriesAreSinCosOfTheirAnglesBitForBit) {
  using C = TypeParam;
  std::vector<C> table(132);
  prepare<C>(128, false, std::span<C>(table));
  struct Case {
    std::int64_t index;
    std::int64_t m;  // the power of W_128
  };
  // Span 16 row 1 entry 1: m = 1*1*(128/16); span 64 row 3 entry 15: 3*15*2;
  // the radix-2 row entry 37: m = 37.
  const Case cases[] = {{1, 8}, {12 + 2 * 16 + 15, 90}, {60 + 37, 37}, {60 + 63, 63}};
  for (const Case& c : cases) {
    const C expected = rootFromSinCos<C>(c.m, 128, false);
    // Comparing bytes also catches an error in the last place, which the tolerance of the layout
    // test can let through.
    EXPECT_EQ(std::memcmp(&table[c.index], &expected, sizeof(C)), 0) << "entry " << c.index;
  }
}

TEST(NewDIT384Sub128Twiddle, IsThePreparedTableOf128InAlignedStorage) {
  for (bool inverse : {false, true}) {
    const auto table64 = newDIT384Sub128TwiddleC64(inverse);
    const auto table128 = newDIT384Sub128TwiddleC128(inverse);
    ASSERT_EQ(table64.size(), 132u);
    ASSERT_EQ(table128.size(), 132u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table64.view().data()) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table128.view().data()) % 64, 0u);
    std::vector<Complex64> expected64(132);
    std::vector<Complex128> expected128(132);
    prepareTwiddleRadix4AVX2(128, inverse, std::span<Complex64>(expected64));
    prepareTwiddleRadix4AVX2Complex128(128, inverse, std::span<Complex128>(expected128));
    EXPECT_EQ(std::memcmp(table64.view().data(), expected64.data(), 132 * sizeof(Complex64)), 0);
    EXPECT_EQ(std::memcmp(table128.view().data(), expected128.data(), 132 * sizeof(Complex128)), 0);
  }
}

TEST(Radix4GroupIndices, EveryFourthEntryOfTheInputPermutationBuiltOnce) {
  for (std::int64_t n = 16; n <= 65536; n *= 2) {
    const bool log2Even = std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0;
    // The permutation depends on the parity of log2 n: n = 64 has log2 n = 6 and asks for 4, n =
    // 128 has 7 and asks for -24.
    const auto p = math::ComputePermutationIndices(n, log2Even ? 4 : -24);
    ASSERT_TRUE(p.has_value());
    const auto groups = radix4GroupIndices(n);
    ASSERT_EQ(static_cast<std::int64_t>(groups.size()), n / 4);
    for (std::int64_t g = 0; g < n / 4; ++g) {
      ASSERT_EQ(groups[static_cast<std::size_t>(g)], (*p)[static_cast<std::size_t>(4 * g)]) << n << " " << g;
      for (std::int64_t k = 1; k < 4; ++k) {  // the first stage relies on this
        // One index per group is enough because the other three follow at strides of n / 4: with n
        // = 16, a group starting at 1 reads 1, 5, 9 and 13.
        ASSERT_EQ((*p)[static_cast<std::size_t>(4 * g + k)], groups[static_cast<std::size_t>(g)] + k * n / 4);
      }
    }
    // The same address on a second request shows that the list was kept.
    EXPECT_EQ(radix4GroupIndices(n).data(), groups.data()) << n;
  }
}

}  // namespace
}  // namespace tessel::kernels
