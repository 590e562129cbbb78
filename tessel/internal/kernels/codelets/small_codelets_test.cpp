// The checks the 16- and 32-point codelets share, each size in both
// precisions: the harness, a round trip, in place with a longer dst, the exact
// answers, where an infinity meets twiddle[0], whether the twiddle contents
// are read, the scratch use and no allocation. dit16_test.cpp and
// dit32_test.cpp test what is particular to each size.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/small_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using testing::CodeletRow;
using testing::Scratch;

// Per variant: the entries of the forward table it never reads, whether it
// reads the table's contents, whether it is a direct sum, its scratch out of
// place and in place, the outputs an infinity at src[1] makes NaN.
template <typename C>
std::vector<CodeletRow<C>> rows(std::int64_t n) {
  if (n == 16) {
    return testing::tableRows<C>(
        16, {{"radix16", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false, false, Scratch::Untouched,
              Scratch::Untouched, {}},
             {"radix2", {0, 8, 9, 10, 11, 12, 13, 14, 15}, true, false, Scratch::Written, Scratch::Written, {}},
             {"radix4", {5, 7, 8, 10, 11, 12, 13, 14, 15}, true, false, Scratch::Untouched, Scratch::HoldsResult,
              {0, 4, 8, 12}}});
  }
  return testing::tableRows<C>(
      32, {{"radix2", {0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, true, false,
            Scratch::Untouched, Scratch::HoldsResult, {}},
           {"radix4_then2", {16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, true, false,
            Scratch::Untouched, Scratch::HoldsResult, {0, 16}},
           {"radix32", {}, true, true, Scratch::Untouched, Scratch::HoldsResult, {0}}});
}

class SmallCodelets : public ::testing::TestWithParam<std::tuple<std::int64_t, bool>> {
 protected:
  void SetUp() override { InitializePermutationTables(); }

  // Runs check(C{}, n) in the parameter's precision (true: double).
  template <typename Check>
  void inPrecision(Check&& check) {
    const auto& [n, isDouble] = GetParam();
    if (isDouble) {
      check(Complex128{}, n);
    } else {
      check(Complex64{}, n);
    }
  }
};

TEST_P(SmallCodelets, EveryMemberConforms) {
  inPrecision([]<typename C>(C, std::int64_t n) { testing::expectEveryRowConforms(rows<C>(n), n); });
}

TEST_P(SmallCodelets, InverseAfterForwardReturnsTheInput) {
  inPrecision([]<typename C>(C, std::int64_t n) { testing::expectInverseAfterForwardReturnsTheInput(rows<C>(n), n); });
}

TEST_P(SmallCodelets, InPlaceWithALongerDst) {
  inPrecision([]<typename C>(C, std::int64_t n) { testing::expectInPlaceWithALongerDst(rows<C>(n), n); });
}

// 1/N as the bit pattern of the precision.
TEST_P(SmallCodelets, ExactAnswers) {
  inPrecision([]<typename C>(C, std::int64_t n) {
    const RealOfT<C> scale = RealOfT<C>(1) / static_cast<RealOfT<C>>(n);
    const auto bits = static_cast<std::uint64_t>(std::bit_cast<std::conditional_t<sizeof(scale) == 4, std::uint32_t,
                                                                                   std::uint64_t>>(scale));
    EXPECT_EQ(bits, n == 16 ? (sizeof(scale) == 4 ? 0x3d800000u : 0x3fb0000000000000u)
                            : (sizeof(scale) == 4 ? 0x3d000000u : 0x3fa0000000000000u));
    for (const auto& row : rows<C>(n)) testing::expectExactAnswers(row, n, bits);
  });
}

TEST_P(SmallCodelets, InfinityMeetsTwiddleZeroOnlyWhereItIsMultiplied) {
  inPrecision([]<typename C>(C, std::int64_t n) {
    for (const auto& row : rows<C>(n)) testing::expectInfinityAtOne(row, n);
  });
}

// Only the 16-point radix-16 members ignore the table's contents.
TEST_P(SmallCodelets, TwiddleContentsReadWhereStated) {
  inPrecision([]<typename C>(C, std::int64_t n) {
    for (const auto& row : rows<C>(n)) testing::expectTwiddleUse(row, n);
  });
}

TEST_P(SmallCodelets, ScratchUseOutOfPlaceAndInPlace) {
  inPrecision([]<typename C>(C, std::int64_t n) {
    for (const auto& row : rows<C>(n)) testing::expectScratchUse(row, n, RealOfT<C>(1) / static_cast<RealOfT<C>>(n));
  });
}

TEST_P(SmallCodelets, NoAllocationPerCall) {
  inPrecision([]<typename C>(C, std::int64_t n) { testing::expectNoAllocationPerCall(rows<C>(n), n); });
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallCodelets,
                         ::testing::Combine(::testing::Values<std::int64_t>(16, 32), ::testing::Bool()),
                         [](const auto& info) {
                           return "Dit" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Complex128" : "Complex64");
                         });

}  // namespace
}  // namespace tessel::kernels
