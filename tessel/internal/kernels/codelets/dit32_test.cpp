#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/small_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using testing::CodeletRow;
using testing::Scratch;

constexpr std::int64_t kN = 32;

// Entries of the forward table each family never reads.
const std::vector<std::int64_t> kRadix2Unread = {0,  16, 17, 18, 19, 20, 21, 22, 23,
                                                 24, 25, 26, 27, 28, 29, 30, 31};
const std::vector<std::int64_t> kRadix4Then2Unread = {16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const std::vector<std::int64_t> kRadix32Unread = {};

template <typename C>
std::vector<CodeletRow<C>> rows() {
  return testing::tableRows<C>(
      kN, {{"radix2", kRadix2Unread, true, false, Scratch::Untouched, Scratch::HoldsResult, {}},
           {"radix4_then2", kRadix4Then2Unread, true, false, Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
           {"radix32", kRadix32Unread, true, true, Scratch::Untouched, Scratch::HoldsResult, {0}}});
}

// The inverse scale 1/32 as a bit pattern.
template <typename C>
constexpr std::uint64_t kInverseScaleBits = std::is_same_v<C, Complex64> ? 0x3d000000 : 0x3fa0000000000000;

template <typename C>
class Dit32Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit32Test, Precisions);

TYPED_TEST(Dit32Test, EveryMemberConforms) { testing::expectEveryRowConforms(rows<TypeParam>(), kN); }

TYPED_TEST(Dit32Test, InverseAfterForwardReturnsTheInput) {
  testing::expectInverseAfterForwardReturnsTheInput(rows<TypeParam>(), kN);
}

TYPED_TEST(Dit32Test, InPlaceWithALongerDst) { testing::expectInPlaceWithALongerDst(rows<TypeParam>(), kN); }

TYPED_TEST(Dit32Test, ExactAnswers) {
  for (const auto& row : rows<TypeParam>()) {
    testing::expectExactAnswers(row, kN, kInverseScaleBits<TypeParam>);
  }
}

TYPED_TEST(Dit32Test, InfinityMeetsTwiddleZeroOnlyWhereItIsMultiplied) {
  for (const auto& row : rows<TypeParam>()) testing::expectInfinityAtOne(row, kN);
}

TYPED_TEST(Dit32Test, EveryFamilyReadsTheTwiddleContents) {
  for (const auto& row : rows<TypeParam>()) testing::expectTwiddleUse(row, kN);
}

TYPED_TEST(Dit32Test, ScratchUntouchedOutOfPlaceAndHoldsTheResultInPlace) {
  for (const auto& row : rows<TypeParam>()) {
    testing::expectScratchUse(row, kN, RealOfT<TypeParam>(0.03125));
  }
}

TYPED_TEST(Dit32Test, NoAllocationPerCall) { testing::expectNoAllocationPerCall(rows<TypeParam>(), kN); }

// The direct sum adds in increasing input index: 1e8 + 1 rounds back to 1e8
// in single precision, so bin 0 of (1e8, 1, -1e8, 0, ...) is exactly 0, and
// so is bin 0 of (1, 1e8, -1e8, 0, ...), which a sum from the top would leave
// at 1. In double precision the 1 survives either way.
TEST(Dit32Radix32, SumsInIncreasingIndexOrder) {
  InitializePermutationTables();
  struct Case {
    const char* name;
    bool inverse;
    std::array<double, 3> head;
    float want64;
    double want128;
  };
  const Case cases[] = {
      {"(1e8, 1, -1e8) forward", false, {1e8, 1, -1e8}, 0.0f, 1.0},
      {"(1e8, 1, -1e8) inverse", true, {1e8, 1, -1e8}, 0.0f, 0.03125},
      {"(1, 1e8, -1e8) forward", false, {1, 1e8, -1e8}, 0.0f, 1.0},
      {"(1, 1e8, -1e8) inverse", true, {1, 1e8, -1e8}, 0.0f, 0.03125},
  };
  const auto t64 = conformance::ForwardTable<Complex64>(kN);
  const auto t128 = conformance::ForwardTable<Complex128>(kN);
  for (const Case& c : cases) {
    std::vector<Complex64> x64(kN, Complex64{0, 0}), y64(kN), s64(kN);
    std::vector<Complex128> x128(kN, Complex128{0, 0}), y128(kN), s128(kN);
    for (std::size_t j = 0; j < c.head.size(); ++j) {
      x64[j] = {static_cast<float>(c.head[j]), 0};
      x128[j] = {c.head[j], 0};
    }
    const auto fn64 = c.inverse ? inverseDIT32Radix32Complex64 : forwardDIT32Radix32Complex64;
    const auto fn128 = c.inverse ? inverseDIT32Radix32Complex128 : forwardDIT32Radix32Complex128;
    ASSERT_TRUE(fn64(y64, x64, t64, s64));
    ASSERT_TRUE(fn128(y128, x128, t128, s128));
    EXPECT_EQ(y64[0].re, c.want64) << c.name;
    EXPECT_EQ(y64[0].im, 0.0f) << c.name;
    EXPECT_EQ(y128[0].re, c.want128) << c.name;
    EXPECT_EQ(y128[0].im, 0.0) << c.name;
  }
}

}  // namespace
}  // namespace tessel::kernels
