#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Dit64Radix2;

template <typename C>
using Dit64Radix2Test = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(Dit64Radix2Test, portable_test::Precisions);

// A dst of 65 elements that starts at src is an out-of-place call here (the
// lengths differ): the result goes straight to dst, scratch stays untouched,
// and the result is right since every input is read before the first store.
TYPED_TEST(Dit64Radix2Test, LongerDstAtSrcIsOutOfPlaceAndCorrect) {
  using C = TypeParam;
  const auto twiddle = conformance::ForwardTable<C>(64);
  const auto x = conformance::RandomInput<C>(64, 7);
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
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

}  // namespace
}  // namespace tessel::kernels
