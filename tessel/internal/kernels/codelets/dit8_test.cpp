/*
 * Checks two properties of the 8-point codelets on out-of-place calls: two strategies agree bit
 * for bit, and the inverse scale leaves the zero part of an infinite value alone.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <vector>

#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Dit8;

using portable_test::Row;

// The members of one variant ("mixedradix" is the radix-4 strategy).
template <typename C>
std::vector<Row<C>> rows(std::string_view variant) {
  return portable_test::tableRows<C>(variant, 8, 8);
}

template <typename C>
using Dit8Test = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(Dit8Test, portable_test::Precisions);

// The radix-4 and radix-8 strategies form the same sums and products.
TYPED_TEST(Dit8Test, Radix4AndRadix8GiveTheSameBits) {
  const auto radix4 = rows<TypeParam>("mixedradix");
  const auto radix8 = rows<TypeParam>("radix8");
  // The loop below indexes both lists with 0 and 1, so a wrong count must stop the test here. The
  // pairing also needs both lists to hold the directions in the same order.
  ASSERT_EQ(radix4.size(), 2u);
  ASSERT_EQ(radix8.size(), 2u);
  const auto twiddle = conformance::ForwardTable<TypeParam>(8);
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    const auto x = conformance::RandomInput<TypeParam>(8, seed);
    for (std::size_t direction = 0; direction < 2; ++direction) {
      const auto a = portable_test::callOutOfPlace<TypeParam>(radix4[direction], x, twiddle);
      const auto b = portable_test::callOutOfPlace<TypeParam>(radix8[direction], x, twiddle);
      for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_TRUE(portable_test::sameBits(a[k], b[k])) << radix8[direction].name << " bin " << k;
      }
    }
  }
}

// The real scale after the copy keeps an infinity's zero part zero.
TYPED_TEST(Dit8Test, InverseOfAnInfiniteImpulse) {
  using T = RealOfT<TypeParam>;
  const T inf = std::numeric_limits<T>::infinity();
  std::vector<TypeParam> x(8, TypeParam{0, 0});
  // With x[0] = inf and zeros elsewhere, each unscaled bin is inf + 0i, and times the real 1/8 it
  // stays so. A full product with 1/8 + 0i would form inf*0 in the imaginary part and give NaN.
  x[0] = {inf, 0};
  const auto twiddle = conformance::ForwardTable<TypeParam>(8);
  for (const auto& row : portable_test::familyRows<TypeParam>(kFamily)) {
    // Forward rows have no 1/N scale to check.
    if (!row.inverse) continue;
    for (const TypeParam& y : portable_test::callOutOfPlace<TypeParam>(row, x, twiddle)) {
      EXPECT_EQ(y.re, inf) << row.name;
      EXPECT_EQ(y.im, 0) << row.name;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
