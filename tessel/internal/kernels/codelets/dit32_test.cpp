#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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
struct Members;

template <>
struct Members<Complex64> {
  static constexpr std::uint64_t kInverseScaleBits = 0x3d000000;
  static std::vector<CodeletRow<Complex64>> rows() {
    return {
        {"forwardDIT32Radix2Complex64", forwardDIT32Radix2Complex64, false, kRadix2Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {}},
        {"inverseDIT32Radix2Complex64", inverseDIT32Radix2Complex64, true, kRadix2Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {}},
        {"forwardDIT32Radix4Then2Complex64", forwardDIT32Radix4Then2Complex64, false, kRadix4Then2Unread, true,
         false, Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
        {"inverseDIT32Radix4Then2Complex64", inverseDIT32Radix4Then2Complex64, true, kRadix4Then2Unread, true,
         false, Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
        {"forwardDIT32Radix32Complex64", forwardDIT32Radix32Complex64, false, kRadix32Unread, true, true,
         Scratch::Untouched, Scratch::HoldsResult, {0}},
        {"inverseDIT32Radix32Complex64", inverseDIT32Radix32Complex64, true, kRadix32Unread, true, true,
         Scratch::Untouched, Scratch::HoldsResult, {0}},
    };
  }
};

template <>
struct Members<Complex128> {
  static constexpr std::uint64_t kInverseScaleBits = 0x3fa0000000000000;
  static std::vector<CodeletRow<Complex128>> rows() {
    return {
        {"forwardDIT32Radix2Complex128", forwardDIT32Radix2Complex128, false, kRadix2Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {}},
        {"inverseDIT32Radix2Complex128", inverseDIT32Radix2Complex128, true, kRadix2Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {}},
        {"forwardDIT32Radix4Then2Complex128", forwardDIT32Radix4Then2Complex128, false, kRadix4Then2Unread, true,
         false, Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
        {"inverseDIT32Radix4Then2Complex128", inverseDIT32Radix4Then2Complex128, true, kRadix4Then2Unread, true,
         false, Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
        {"forwardDIT32Radix32Complex128", forwardDIT32Radix32Complex128, false, kRadix32Unread, true, true,
         Scratch::Untouched, Scratch::HoldsResult, {0}},
        {"inverseDIT32Radix32Complex128", inverseDIT32Radix32Complex128, true, kRadix32Unread, true, true,
         Scratch::Untouched, Scratch::HoldsResult, {0}},
    };
  }
};

template <typename C>
class Dit32Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit32Test, Precisions);

TYPED_TEST(Dit32Test, EveryMemberConforms) { testing::expectEveryRowConforms(Members<TypeParam>::rows(), kN); }

TYPED_TEST(Dit32Test, InverseAfterForwardReturnsTheInput) {
  testing::expectInverseAfterForwardReturnsTheInput(Members<TypeParam>::rows(), kN);
}

TYPED_TEST(Dit32Test, InPlaceWithALongerDst) { testing::expectInPlaceWithALongerDst(Members<TypeParam>::rows(), kN); }

TYPED_TEST(Dit32Test, ExactAnswers) {
  for (const auto& row : Members<TypeParam>::rows()) {
    testing::expectExactAnswers(row, kN, Members<TypeParam>::kInverseScaleBits);
  }
}

TYPED_TEST(Dit32Test, InfinityMeetsTwiddleZeroOnlyWhereItIsMultiplied) {
  for (const auto& row : Members<TypeParam>::rows()) testing::expectInfinityAtOne(row, kN);
}

TYPED_TEST(Dit32Test, EveryFamilyReadsTheTwiddleContents) {
  for (const auto& row : Members<TypeParam>::rows()) testing::expectTwiddleUse(row, kN);
}

TYPED_TEST(Dit32Test, ScratchUntouchedOutOfPlaceAndHoldsTheResultInPlace) {
  for (const auto& row : Members<TypeParam>::rows()) {
    testing::expectScratchUse(row, kN, RealOfT<TypeParam>(0.03125));
  }
}

TYPED_TEST(Dit32Test, NoAllocationPerCall) { testing::expectNoAllocationPerCall(Members<TypeParam>::rows(), kN); }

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
