#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

// No twiddle entry is read; the table's length is still checked.
const std::vector<std::int64_t> kNoneRead = {0, 1, 2, 3};

template <typename C>
std::vector<Row<C>> rows() {
  auto rows = portable_test::tableRows<C>("radix4", 4, 4);
  for (auto& row : rows) {
    row.unreadTwiddles = kNoneRead;
    row.inPlace = ScratchAfter::SameAsDst;
  }
  return rows;
}

template <typename C>
class Dit4Test : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit4Test, Precisions);

TYPED_TEST(Dit4Test, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), true);
}

// The inverse's complex scale multiplies the zero imaginary part of an
// infinite value by zero and the infinity by zero: NaN; forward stays clean.
TYPED_TEST(Dit4Test, InfiniteImpulse) {
  using T = RealOfT<TypeParam>;
  const T inf = std::numeric_limits<T>::infinity();
  const std::vector<TypeParam> x = {{inf, 0}, {0, 0}, {0, 0}, {0, 0}};
  const auto twiddle = conformance::ForwardTable<TypeParam>(4);
  for (const auto& row : rows<TypeParam>()) {
    for (const TypeParam& y : portable_test::callOutOfPlace<TypeParam>(row, x, twiddle)) {
      EXPECT_EQ(y.re, inf) << row.name;
      if (row.inverse) {
        EXPECT_TRUE(std::isnan(y.im)) << row.name;
      } else {
        EXPECT_EQ(y.im, 0) << row.name;
      }
    }
  }
}

TYPED_TEST(Dit4Test, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
