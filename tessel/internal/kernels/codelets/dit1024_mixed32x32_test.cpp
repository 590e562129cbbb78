#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "tessel/internal/kernels/codelets/radix32_from16.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Mixed32x32;

template <typename C>
void firstStep(std::span<C> out, std::span<const C> src, std::span<const C> twiddle) {
  if constexpr (std::is_same_v<C, Complex64>) {
    stage1ForwardDIT1024Radix32x32Complex64(out, src, twiddle);
  } else {
    stage1ForwardDIT1024Radix32x32Complex128(out, src, twiddle);
  }
}

template <typename C>
using Dit1024Mixed32x32Test = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(Dit1024Mixed32x32Test, portable_test::Precisions);

// The inverse accepts dst being scratch, with src apart.
TYPED_TEST(Dit1024Mixed32x32Test, InverseScratchMayBeDst) {
  portable_test::expectScratchMayBeDst(portable_test::familyRows<TypeParam>(kFamily)[1], true);
}

// After a forward call scratch holds the first step's output, and row r of
// it gives column r of dst through one 32-point transform.
TYPED_TEST(Dit1024Mixed32x32Test, ForwardScratchHoldsTheFirstStep) {
  using C = TypeParam;
  const auto x = conformance::RandomInput<C>(1024, 12);
  const auto twiddle = conformance::ForwardTable<C>(1024);
  std::vector<C> scratch;
  const auto y = portable_test::callOutOfPlace<C>(portable_test::familyRows<C>(kFamily)[0], x, twiddle, scratch);
  std::vector<C> first(1024);
  firstStep<C>(first, x, twiddle);
  for (std::size_t k = 0; k < 1024; ++k) {
    ASSERT_TRUE(portable_test::sameBits(first[k], scratch[k])) << "scratch[" << k << "]";
  }
  for (std::size_t r = 0; r < 32; ++r) {
    std::array<C, 32> z;
    radix32From16<true, 32, C>([&](std::size_t j) { return first[32 * r + j]; }, twiddle.data(),
                               [&](std::size_t q, C v) { z[q] = v; });
    for (std::size_t q = 0; q < 32; ++q) {
      ASSERT_TRUE(portable_test::sameBits(z[q], y[r + 32 * q])) << "dst[" << r + 32 * q << "]";
    }
  }
}

TEST(Dit1024Mixed32x32FirstStep, ShortViewsStopTheProcess) {
  std::vector<Complex64> out(1024), src(1024), twiddle(1023);
  EXPECT_DEATH(stage1ForwardDIT1024Radix32x32Complex64(out, src, twiddle), "tessel: ");
}

// An output that overflows in the second step alone (16c and 32c finite,
// 1024c not) has an infinite real part; the complex scale makes its
// imaginary part NaN.
TYPED_TEST(Dit1024Mixed32x32Test, ComplexScaleTurnsTheOtherPartOfAnInfinityNaN) {
  using C = TypeParam;
  using T = RealOfT<C>;
  const std::vector<C> x(1024, C{std::numeric_limits<T>::max() / 100, 0});
  const auto twiddle = conformance::ForwardTable<C>(1024);
  const auto y = portable_test::callOutOfPlace<C>(portable_test::familyRows<C>(kFamily)[1], x, twiddle);
  EXPECT_EQ(y[0].re, std::numeric_limits<T>::infinity());
  EXPECT_TRUE(std::isnan(y[0].im));
}

}  // namespace
}  // namespace tessel::kernels
