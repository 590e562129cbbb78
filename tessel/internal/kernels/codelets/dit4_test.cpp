#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Dit4;

template <typename C>
using Dit4Test = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(Dit4Test, portable_test::Precisions);

// The inverse's complex scale multiplies the zero imaginary part of an
// infinite value by zero and the infinity by zero: NaN; forward stays clean.
TYPED_TEST(Dit4Test, InfiniteImpulse) {
  using T = RealOfT<TypeParam>;
  const T inf = std::numeric_limits<T>::infinity();
  const std::vector<TypeParam> x = {{inf, 0}, {0, 0}, {0, 0}, {0, 0}};
  const auto twiddle = conformance::ForwardTable<TypeParam>(4);
  for (const auto& row : portable_test::familyRows<TypeParam>(kFamily)) {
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

}  // namespace
}  // namespace tessel::kernels
