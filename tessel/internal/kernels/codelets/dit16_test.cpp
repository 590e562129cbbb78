#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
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
const std::vector<std::int64_t> kRadix2Unread = {0, 8, 9, 10, 11, 12, 13, 14, 15};
const std::vector<std::int64_t> kRadix4Unread = {5, 7, 8, 10, 11, 12, 13, 14, 15};

template <typename C>
struct Members;

template <>
struct Members<Complex64> {
  static constexpr std::uint64_t kInverseScaleBits = 0x3d800000;
  static std::vector<CodeletRow<Complex64>> rows() {
    return {
        {"forwardDIT16Radix16Complex64", forwardDIT16Radix16Complex64, false, kRadix16Unread, false, false,
         Scratch::Untouched, Scratch::Untouched, {}},
        {"inverseDIT16Radix16Complex64", inverseDIT16Radix16Complex64, true, kRadix16Unread, false, false,
         Scratch::Untouched, Scratch::Untouched, {}},
        {"forwardDIT16Radix2Complex64", forwardDIT16Radix2Complex64, false, kRadix2Unread, true, false,
         Scratch::Written, Scratch::Written, {}},
        {"inverseDIT16Radix2Complex64", inverseDIT16Radix2Complex64, true, kRadix2Unread, true, false,
         Scratch::Written, Scratch::Written, {}},
        {"forwardDIT16Radix4Complex64", forwardDIT16Radix4Complex64, false, kRadix4Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {0, 4, 8, 12}},
        {"inverseDIT16Radix4Complex64", inverseDIT16Radix4Complex64, true, kRadix4Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {0, 4, 8, 12}},
    };
  }
  static std::array<Complex64, 16> fft16(std::array<Complex64, 16> a, bool inverse) {
    return inverse ? fft16Complex64Inverse(a) : fft16Complex64(a);
  }
};

template <>
struct Members<Complex128> {
  static constexpr std::uint64_t kInverseScaleBits = 0x3fb0000000000000;
  static std::vector<CodeletRow<Complex128>> rows() {
    return {
        {"forwardDIT16Radix16Complex128", forwardDIT16Radix16Complex128, false, kRadix16Unread, false, false,
         Scratch::Untouched, Scratch::Untouched, {}},
        {"inverseDIT16Radix16Complex128", inverseDIT16Radix16Complex128, true, kRadix16Unread, false, false,
         Scratch::Untouched, Scratch::Untouched, {}},
        {"forwardDIT16Radix2Complex128", forwardDIT16Radix2Complex128, false, kRadix2Unread, true, false,
         Scratch::Written, Scratch::Written, {}},
        {"inverseDIT16Radix2Complex128", inverseDIT16Radix2Complex128, true, kRadix2Unread, true, false,
         Scratch::Written, Scratch::Written, {}},
        {"forwardDIT16Radix4Complex128", forwardDIT16Radix4Complex128, false, kRadix4Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {0, 4, 8, 12}},
        {"inverseDIT16Radix4Complex128", inverseDIT16Radix4Complex128, true, kRadix4Unread, true, false,
         Scratch::Untouched, Scratch::HoldsResult, {0, 4, 8, 12}},
    };
  }
  static std::array<Complex128, 16> fft16(std::array<Complex128, 16> a, bool inverse) {
    return inverse ? fft16Complex128Inverse(a) : fft16Complex128(a);
  }
};

template <typename C>
class Dit16Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit16Test, Precisions);

TYPED_TEST(Dit16Test, EveryMemberConforms) { testing::expectEveryRowConforms(Members<TypeParam>::rows(), kN); }

TYPED_TEST(Dit16Test, InverseAfterForwardReturnsTheInput) {
  testing::expectInverseAfterForwardReturnsTheInput(Members<TypeParam>::rows(), kN);
}

TYPED_TEST(Dit16Test, InPlaceWithALongerDst) { testing::expectInPlaceWithALongerDst(Members<TypeParam>::rows(), kN); }

TYPED_TEST(Dit16Test, ExactAnswers) {
  for (const auto& row : Members<TypeParam>::rows()) {
    testing::expectExactAnswers(row, kN, Members<TypeParam>::kInverseScaleBits);
  }
}

TYPED_TEST(Dit16Test, InfinityMeetsTwiddleZeroOnlyWhereItIsMultiplied) {
  for (const auto& row : Members<TypeParam>::rows()) testing::expectInfinityAtOne(row, kN);
}

TYPED_TEST(Dit16Test, OnlyRadix16IgnoresTheTwiddleContents) {
  for (const auto& row : Members<TypeParam>::rows()) testing::expectTwiddleUse(row, kN);
}

TYPED_TEST(Dit16Test, ScratchUseOutOfPlaceAndInPlace) {
  for (const auto& row : Members<TypeParam>::rows()) {
    testing::expectScratchUse(row, kN, RealOfT<TypeParam>(0.0625));
  }
}

TYPED_TEST(Dit16Test, NoAllocationPerCall) { testing::expectNoAllocationPerCall(Members<TypeParam>::rows(), kN); }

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
  std::array<C, 16> atEight{};  // argument 1 carries x[8]
  atEight[1] = C{1, 0};
  std::array<C, 16> ones;
  ones.fill(C{1, 0});
  std::array<C, 16> alternating;
  for (std::size_t k = 0; k < 16; ++k) alternating[k] = C{k % 2 == 0 ? 1.0f : -1.0f, 0};
  std::array<C, 16> sixteen{};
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
    const auto got = Members<C>::fft16(c.args, c.inverse);
    for (std::size_t k = 0; k < 16; ++k) {
      EXPECT_EQ(got[k].re, c.want[k].re) << c.name << " bin " << k;
      EXPECT_EQ(got[k].im, c.want[k].im) << c.name << " bin " << k;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
