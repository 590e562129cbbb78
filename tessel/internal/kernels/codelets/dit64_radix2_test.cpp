#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

// twiddle[1..31] only.
template <typename C>
std::vector<Row<C>> rows() {
  auto rows = portable_test::tableRows<C>("radix2", 64, 64);
  for (auto& row : rows) {
    row.unreadTwiddles = portable_test::unreadAbove(31, 64, {0});
    row.inPlace = ScratchAfter::SameAsDst;
  }
  return rows;
}

template <typename C>
class Dit64Radix2Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit64Radix2Test, Precisions);

TYPED_TEST(Dit64Radix2Test, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), false);
}

// A dst of 65 elements that starts at src is an out-of-place call here (the
// lengths differ): the result goes straight to dst, scratch stays untouched,
// and the result is right since every input is read before the first store.
TYPED_TEST(Dit64Radix2Test, LongerDstAtSrcIsOutOfPlaceAndCorrect) {
  using C = TypeParam;
  const auto twiddle = conformance::ForwardTable<C>(64);
  const auto x = conformance::RandomInput<C>(64, 7);
  for (const auto& row : rows<C>()) {
    const std::vector<C> want = portable_test::callOutOfPlace<C>(row, x, twiddle);
    std::vector<C> buffer = x;
    buffer.push_back(C{-7, 7});
    std::vector<C> scratch(64, portable_test::canary<C>());
    const std::span<C> dst(buffer);
    ASSERT_TRUE(row.fn(dst, dst.first(64), twiddle, scratch)) << row.name;
    for (std::size_t k = 0; k < 64; ++k) {
      EXPECT_TRUE(portable_test::sameBits(buffer[k], want[k])) << row.name << " bin " << k;
      EXPECT_TRUE(portable_test::sameBits(scratch[k], portable_test::canary<C>())) << row.name << " scratch " << k;
    }
    EXPECT_TRUE(portable_test::sameBits(buffer[64], C{-7, 7})) << row.name;
  }
}

TYPED_TEST(Dit64Radix2Test, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
