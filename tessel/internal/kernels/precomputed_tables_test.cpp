/*
 * Checks the radix-3 constants bit by bit and the four global 128-point twiddle tables against
 * freshly built ones. The fixture fills the globals once, before its first test. The reference
 * tables come from the same builders as the globals, so a few entries are also held against known
 * values, which pins down direction and layout.
 */
#include "tessel/internal/kernels/precomputed_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tessel/internal/kernels/radix4_avx2_twiddle.h"

namespace tessel::kernels {
namespace {

TEST(Radix3Coefficients, HaveTheirBitPatterns) {
  // Bits are compared because == would accept -0.0 for 0.0.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(radix3CoefFwd64.re), 0u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(radix3CoefInv64.re), 0u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(radix3CoefFwd64.im), 0xbf5db3d7u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(radix3CoefInv64.im), 0x3f5db3d7u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(radix3CoefFwd128.re), 0u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(radix3CoefInv128.re), 0u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(radix3CoefFwd128.im), 0xbfebb67ae8584caau);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(radix3CoefInv128.im), 0x3febb67ae8584caau);
  // They are -+sqrt(3)/2 rounded to their precision.
  const long double half = std::sqrt(3.0L) / 2;
  EXPECT_EQ(radix3CoefInv128.im, static_cast<double>(half));
  EXPECT_EQ(radix3CoefInv64.im, static_cast<float>(half));
}

class Sub128TwiddleTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializePrecomputedTables(); }
};

TEST_F(Sub128TwiddleTablesTest, HoldThePreparedTablesOf128) {
  const auto fwd64 = newDIT384Sub128TwiddleC64(false);
  const auto inv64 = newDIT384Sub128TwiddleC64(true);
  const auto fwd128 = newDIT384Sub128TwiddleC128(false);
  const auto inv128 = newDIT384Sub128TwiddleC128(true);
  // The sizes are asserted first so that memcmp cannot read past the end of a shorter table.
  ASSERT_EQ(dit384Sub128FwdTwiddleC64.size(), 132u);
  ASSERT_EQ(dit384Sub128InvTwiddleC64.size(), 132u);
  ASSERT_EQ(dit384Sub128FwdTwiddleC128.size(), 132u);
  ASSERT_EQ(dit384Sub128InvTwiddleC128.size(), 132u);
  EXPECT_EQ(std::memcmp(dit384Sub128FwdTwiddleC64.data(), fwd64.view().data(), 132 * sizeof(Complex64)), 0);
  EXPECT_EQ(std::memcmp(dit384Sub128InvTwiddleC64.data(), inv64.view().data(), 132 * sizeof(Complex64)), 0);
  EXPECT_EQ(std::memcmp(dit384Sub128FwdTwiddleC128.data(), fwd128.view().data(), 132 * sizeof(Complex128)), 0);
  EXPECT_EQ(std::memcmp(dit384Sub128InvTwiddleC128.data(), inv128.view().data(), 132 * sizeof(Complex128)), 0);
  for (const void* p : {static_cast<const void*>(dit384Sub128FwdTwiddleC64.data()),
                        static_cast<const void*>(dit384Sub128InvTwiddleC64.data()),
                        static_cast<const void*>(dit384Sub128FwdTwiddleC128.data()),
                        static_cast<const void*>(dit384Sub128InvTwiddleC128.data())}) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
  }
  // The direction is right: entry 61 is W_128^1, forward e^(-2*pi*i/128).
  EXPECT_LT(dit384Sub128FwdTwiddleC128[61].im, -0.049);
  // The radix-4 stages of spans 16 and 64 fill 3 * 4 + 3 * 16 = 60 entries, so the radix-2 row
  // starts at entry 60 and entry 61 is its j = 1. sin(2*pi/128) is about 0.04907, just beyond the
  // bound.
  EXPECT_GT(dit384Sub128InvTwiddleC128[61].im, 0.049);
  // The radix-2 row has 64 entries and ends before 124, which leaves the last 8 of the 132 at
  // zero.
  for (std::size_t i = 124; i < 132; ++i) EXPECT_EQ(dit384Sub128FwdTwiddleC128[i], Complex128{});
}

TEST_F(Sub128TwiddleTablesTest, InitialisingAgainKeepsTheSameTables) {
  const Complex64* before = dit384Sub128FwdTwiddleC64.data();
  InitializePrecomputedTables();
  // An unchanged address shows that the second call left the first table in place.
  EXPECT_EQ(dit384Sub128FwdTwiddleC64.data(), before);
}

}  // namespace
}  // namespace tessel::kernels
