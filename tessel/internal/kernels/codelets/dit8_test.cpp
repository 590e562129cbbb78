#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

const std::vector<std::int64_t> kUnread = {0, 4, 5, 6, 7};

template <typename C>
Row<C> row8(const char* name, CodeletFunc<C> fn, bool inverse) {
  return {name, fn, 8, inverse, kUnread, ScratchAfter::Untouched, ScratchAfter::UnscaledDst};
}

template <typename C>
std::vector<Row<C>> rows();
template <>
std::vector<Row<Complex64>> rows() {
  return {row8<Complex64>(TESSEL_CODELET(forwardDIT8Radix2Complex64), false),
          row8<Complex64>(TESSEL_CODELET(inverseDIT8Radix2Complex64), true),
          row8<Complex64>(TESSEL_CODELET(forwardDIT8Radix4Complex64), false),
          row8<Complex64>(TESSEL_CODELET(inverseDIT8Radix4Complex64), true),
          row8<Complex64>(TESSEL_CODELET(forwardDIT8Radix8Complex64), false),
          row8<Complex64>(TESSEL_CODELET(inverseDIT8Radix8Complex64), true)};
}
template <>
std::vector<Row<Complex128>> rows() {
  return {row8<Complex128>(TESSEL_CODELET(forwardDIT8Radix2Complex128), false),
          row8<Complex128>(TESSEL_CODELET(inverseDIT8Radix2Complex128), true),
          row8<Complex128>(TESSEL_CODELET(forwardDIT8Radix4Complex128), false),
          row8<Complex128>(TESSEL_CODELET(inverseDIT8Radix4Complex128), true),
          row8<Complex128>(TESSEL_CODELET(forwardDIT8Radix8Complex128), false),
          row8<Complex128>(TESSEL_CODELET(inverseDIT8Radix8Complex128), true)};
}

template <typename C>
class Dit8Test : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit8Test, Precisions);

TYPED_TEST(Dit8Test, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), true);
}

// The radix-4 and radix-8 strategies form the same sums and products.
TYPED_TEST(Dit8Test, Radix4AndRadix8GiveTheSameBits) {
  const auto members = rows<TypeParam>();
  const auto twiddle = conformance::ForwardTable<TypeParam>(8);
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    const auto x = conformance::RandomInput<TypeParam>(8, seed);
    for (std::size_t direction = 0; direction < 2; ++direction) {
      const auto radix4 = portable_test::callOutOfPlace<TypeParam>(members[2 + direction], x, twiddle);
      const auto radix8 = portable_test::callOutOfPlace<TypeParam>(members[4 + direction], x, twiddle);
      for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_TRUE(portable_test::sameBits(radix4[k], radix8[k])) << members[4 + direction].name << " bin " << k;
      }
    }
  }
}

// The real scale after the copy keeps an infinity's zero part zero.
TYPED_TEST(Dit8Test, InverseOfAnInfiniteImpulse) {
  using T = RealOfT<TypeParam>;
  const T inf = std::numeric_limits<T>::infinity();
  std::vector<TypeParam> x(8, TypeParam{0, 0});
  x[0] = {inf, 0};
  const auto twiddle = conformance::ForwardTable<TypeParam>(8);
  for (const auto& row : rows<TypeParam>()) {
    if (!row.inverse) continue;
    for (const TypeParam& y : portable_test::callOutOfPlace<TypeParam>(row, x, twiddle)) {
      EXPECT_EQ(y.re, inf) << row.name;
      EXPECT_EQ(y.im, 0) << row.name;
    }
  }
}

TYPED_TEST(Dit8Test, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
