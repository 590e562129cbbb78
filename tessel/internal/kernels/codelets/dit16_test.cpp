/*
 * Runs the 16-point codelets through the shared conformance helpers in single and double
 * precision. rows() describes the three families by the twiddle entries they leave unread and
 * their treatment of scratch, and every test but the last passes those rows on with the size, so a
 * change in what a codelet reads or writes must be matched there. The last test calls the closed
 * forms directly and compares them with known transforms. The fixture initialises the permutation
 * tables before each test body.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tessel/internal/kernels/codelets/fft16.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/small_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using testing::CodeletRow;
using testing::Scratch;

constexpr std::int64_t kN = 16;

// Entries of the forward table each family never reads.
const std::vector<std::int64_t> kRadix16Unread = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Entries 1 to 7 remain as the ones this family reads; entry 0 counts as unread too.
const std::vector<std::int64_t> kRadix2Unread = {0, 8, 9, 10, 11, 12, 13, 14, 15};
// What remains is 0 to 4, 6 and 9: the products m * j for m from 1 to 3 and j from 0 to 3.
const std::vector<std::int64_t> kRadix4Unread = {5, 7, 8, 10, 11, 12, 13, 14, 15};

// The closed form of the precision.
template <typename C>
std::array<C, 16> closedForm(std::array<C, 16> a, bool inverse) {
  // The branch not taken is discarded at compile time, so the other precision's function is never
  // called with this array type.
  if constexpr (std::is_same_v<C, Complex64>) {
    return inverse ? fft16Complex64Inverse(a) : fft16Complex64(a);
  } else {
    return inverse ? fft16Complex128Inverse(a) : fft16Complex128(a);
  }
}

template <typename C>
std::vector<CodeletRow<C>> rows() {
  return testing::tableRows<C>(
      kN, {{"radix16", kRadix16Unread, false, false, Scratch::Untouched, Scratch::Untouched, {}},
           {"radix2", kRadix2Unread, true, false, Scratch::Written, Scratch::Written, {}},
           {"radix4", kRadix4Unread, true, false, Scratch::Untouched, Scratch::HoldsResult, {0, 4, 8, 12}}});
}

// The inverse scale 1/16 as a bit pattern.
template <typename C>
constexpr std::uint64_t kInverseScaleBits = std::is_same_v<C, Complex64> ? 0x3d800000 : 0x3fb0000000000000;

template <typename C>
class Dit16Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit16Test, Precisions);

TYPED_TEST(Dit16Test, EveryMemberConforms) { testing::expectEveryRowConforms(rows<TypeParam>(), kN); }

TYPED_TEST(Dit16Test, InverseAfterForwardReturnsTheInput) {
  testing::expectInverseAfterForwardReturnsTheInput(rows<TypeParam>(), kN);
}

TYPED_TEST(Dit16Test, InPlaceWithALongerDst) { testing::expectInPlaceWithALongerDst(rows<TypeParam>(), kN); }

TYPED_TEST(Dit16Test, ExactAnswers) {
  for (const auto& row : rows<TypeParam>()) {
    testing::expectExactAnswers(row, kN, kInverseScaleBits<TypeParam>);
  }
}

TYPED_TEST(Dit16Test, InfinityMeetsTwiddleZeroOnlyWhereItIsMultiplied) {
  for (const auto& row : rows<TypeParam>()) testing::expectInfinityAtOne(row, kN);
}

TYPED_TEST(Dit16Test, OnlyRadix16IgnoresTheTwiddleContents) {
  for (const auto& row : rows<TypeParam>()) testing::expectTwiddleUse(row, kN);
}

TYPED_TEST(Dit16Test, ScratchUseOutOfPlaceAndInPlace) {
  for (const auto& row : rows<TypeParam>()) {
    // 0.0625 is 1/16, a power of two and so exact in both precisions.
    testing::expectScratchUse(row, kN, RealOfT<TypeParam>(0.0625));
  }
}

TYPED_TEST(Dit16Test, NoAllocationPerCall) { testing::expectNoAllocationPerCall(rows<TypeParam>(), kN); }

// The closed form's own answers: arguments are in bit-reversed order and
// neither direction scales.
TYPED_TEST(Dit16Test, ClosedFormKnownAnswers) {
  using C = TypeParam;
  struct Case {
    const char* name;
    bool inverse;
    std::array<C, 16> args;
    std::array<C, 16> want;
  };
  std::array<C, 16> impulse{};
  impulse[0] = C{1, 0};
  // Reversing the four bits of 1 (0001) gives 8 (1000).
  std::array<C, 16> atEight{};  // argument 1 carries x[8]
  atEight[1] = C{1, 0};
  std::array<C, 16> ones;
  ones.fill(C{1, 0});
  std::array<C, 16> alternating;
  // x[8] contributes (-1)^k to bin k whichever sign the exponent has, so both directions expect
  // this pattern.
  for (std::size_t k = 0; k < 16; ++k) alternating[k] = C{k % 2 == 0 ? 1.0f : -1.0f, 0};
  std::array<C, 16> sixteen{};
  // Sixteen ones add up to 16 in bin 0 and cancel in the others; the unscaled inverse also gives
  // 16, not 1.
  sixteen[0] = C{16, 0};
  const Case cases[] = {
      {"impulse forward", false, impulse, ones},
      {"impulse inverse", true, impulse, ones},
      {"x[8] forward", false, atEight, alternating},
      {"x[8] inverse", true, atEight, alternating},
      {"ones inverse", true, ones, sixteen},
      {"ones forward", false, ones, sixteen},
  };
  for (const Case& c : cases) {
    const auto got = closedForm<C>(c.args, c.inverse);
    for (std::size_t k = 0; k < 16; ++k) {
      // The comparison is exact, except that -0 equals +0.
      EXPECT_EQ(got[k].re, c.want[k].re) << c.name << " bin " << k;
      EXPECT_EQ(got[k].im, c.want[k].im) << c.name << " bin " << k;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
