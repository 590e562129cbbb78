#pragma once
// The checks every SIMD level passes, written once and instantiated by each
// level's test with a traits type:
//   static registry::OpEntry Entry();   the level's entry
//   static constexpr int kLevel;        its instruction-set level
//   static constexpr int kDoubleLanes;  64-bit elements per vector
//   static constexpr int kFloatLanes;   32-bit elements per vector

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "vantor/arch/generic/ops.h"
#include "vantor/arch/op_cases_test.h"
#include "vantor/cpu/features.h"

namespace vantor::optest {

// The lane order the kernels add in: `lanes` running sums over the full
// groups, folded ((0 + 1) + 2) + 3, then the tail in order; fewer elements
// than lanes are added one by one.
template <int Lanes>
double laneOrderSum(std::span<const double> terms) {
  const std::size_t n = terms.size();
  double s = 0.0;
  std::size_t i = 0;
  if (n >= std::size_t{Lanes}) {
    double lane[Lanes] = {};
    for (; i + Lanes <= n; i += Lanes) {
      for (int k = 0; k < Lanes; ++k) lane[k] += terms[i + k];
    }
    s = lane[0];
    for (int k = 1; k < Lanes; ++k) s += lane[k];
  }
  for (; i < n; ++i) s += terms[i];
  return s;
}

template <int Lanes>
double laneOrderSumOf(std::span<const double> x) {
  return x.empty() ? 0.0 : laneOrderSum<Lanes>(x);
}

template <int Lanes>
double laneOrderDot(std::span<const double> a, std::span<const double> b) {
  std::vector<double> products;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) products.push_back(a[i] * b[i]);
  return products.empty() ? 0.0 : laneOrderSum<Lanes>(products);
}

// The kernels' maximum rule: the running value stays only when it is greater,
// so a NaN running value is dropped and a new NaN is taken.
template <int Lanes>
double laneOrderMaxAbs(std::span<const double> x) {
  const auto pick = [](double running, double next) { return running > next ? running : next; };
  const std::size_t n = x.size();
  if (n == 0) return 0;
  std::size_t i = 1;
  double m = std::fabs(x[0]);
  if (n >= std::size_t{Lanes}) {
    double lane[Lanes];
    for (int k = 0; k < Lanes; ++k) lane[k] = std::fabs(x[k]);
    for (i = Lanes; i + Lanes <= n; i += Lanes) {
      for (int k = 0; k < Lanes; ++k) lane[k] = pick(lane[k], std::fabs(x[i + k]));
    }
    m = lane[0];
    for (int k = 1; k < Lanes; ++k) m = pick(m, lane[k]);
  }
  for (; i < n; ++i) m = pick(m, std::fabs(x[i]));
  return m;
}

template <typename Level>
class KernelConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cpu::SupportsLevel(Level::kLevel)) GTEST_SKIP() << "the CPU lacks this level";
  }

  // Lengths 0 to two vectors and one, then a few longer ones.
  static std::vector<std::size_t> lengths() {
    std::vector<std::size_t> out;
    for (std::size_t n = 0; n <= 2 * Level::kFloatLanes + 1; ++n) out.push_back(n);
    for (std::size_t n : {31, 64, 100, 257, 1000}) out.push_back(n);
    return out;
  }
};

TYPED_TEST_SUITE_P(KernelConformance);

// Element-wise operations, dither and MaxAbs without NaN are bit-identical to
// the portable versions; Sum and DotProduct follow the kernels' lane order.
TYPED_TEST_P(KernelConformance, MatchesGenericBitForBit) {
  registry::OpEntry want = generic::Entry();
  want.Sum = laneOrderSumOf<TypeParam::kDoubleLanes>;
  want.DotProduct = laneOrderDot<TypeParam::kDoubleLanes>;
  const std::vector<std::size_t> lengths = this->lengths();
  const std::size_t offsets[] = {0, 1, 3};
  expectSameEffects(want, TypeParam::Entry(), lengths, offsets);
}

TYPED_TEST_P(KernelConformance, MaxAbsMatchesGenericWithoutNaN) {
  const std::vector<std::size_t> lengths = this->lengths();
  for (std::size_t n : lengths) {
    Workspace w(n, 1, 500 + n);
    const auto x = w.dbl(1, n);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TypeParam::Entry().MaxAbs(x)),
              std::bit_cast<std::uint64_t>(generic::MaxAbs(x)))
        << n;
  }
}

TYPED_TEST_P(KernelConformance, MaxAbsTakesNewNaNAndDropsRunningNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t n = 1; n <= 2 * TypeParam::kDoubleLanes + 3; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::vector<double> x(n);
      for (std::size_t i = 0; i < n; ++i) x[i] = (i % 3 == 0 ? -1.0 : 1.0) * double(i % 5 + 1);
      x[at] = nan;
      const double want = laneOrderMaxAbs<TypeParam::kDoubleLanes>(x);
      const double got = TypeParam::Entry().MaxAbs(x);
      EXPECT_EQ(std::isnan(got), std::isnan(want)) << "n=" << n << " NaN at " << at;
      if (!std::isnan(want)) {
        EXPECT_EQ(got, want) << "n=" << n << " NaN at " << at;
      }
    }
  }
  // The NaN first: the running value is dropped in favour of the next one.
  const std::vector<double> leading = {nan, 2, 1};
  EXPECT_EQ(TypeParam::Entry().MaxAbs(leading), 2.0);
}

TYPED_TEST_P(KernelConformance, DotProductUsesTheShorterLength) {
  for (std::size_t longer : {std::size_t{3}, std::size_t{9}, std::size_t{40}}) {
    Workspace w(longer, 1, 900 + longer);
    const auto a = w.dbl(1, longer);
    const auto b = w.dbl(2, longer - 2);
    const double want = laneOrderDot<TypeParam::kDoubleLanes>(a.first(longer - 2), b);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TypeParam::Entry().DotProduct(a, b)),
              std::bit_cast<std::uint64_t>(want));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TypeParam::Entry().DotProduct(b, a)),
              std::bit_cast<std::uint64_t>(want));
  }
}

TYPED_TEST_P(KernelConformance, LengthMismatchThrowsAndWritesNothing) {
  expectLengthMismatchWritesNothing(TypeParam::Entry());
}

TYPED_TEST_P(KernelConformance, DitherIndexOutsideStateIsRefused) {
  expectDitherIndexChecked(TypeParam::Entry());
}

// A fused multiply-add would give -2^-60 where the rounded product gives 0.
TYPED_TEST_P(KernelConformance, NoFusedMultiplyAdd) {
  const double a = 1 + std::ldexp(1.0, -30), b = 1 - std::ldexp(1.0, -30);
  const std::size_t n = 2 * TypeParam::kDoubleLanes + 1;
  const std::vector<double> va(n, a), vb(n, b), minusOne(n, -1);
  std::vector<double> dst(n, 42);
  TypeParam::Entry().MulAddBlock(dst, va, vb, minusOne);
  EXPECT_EQ(dst, std::vector<double>(n, 0.0));
  if (TypeParam::Entry().AddScaledBlockInPlace) {
    dst.assign(n, -1);
    TypeParam::Entry().AddScaledBlockInPlace(dst, va, b);
    EXPECT_EQ(dst, std::vector<double>(n, 0.0));
  }
  std::vector<double> alternating(n);
  for (std::size_t i = 0; i < n; ++i) alternating[i] = i % 2 ? -1.0 : 1.0;
  std::vector<double> pairs(n);
  for (std::size_t i = 0; i < n; ++i) pairs[i] = i % 2 ? 1.0 : a;
  std::vector<double> partner(n);
  for (std::size_t i = 0; i < n; ++i) partner[i] = i % 2 ? -1.0 : b;
  const double want = laneOrderDot<TypeParam::kDoubleLanes>(pairs, partner);
  EXPECT_EQ(TypeParam::Entry().DotProduct(pairs, partner), want);
}

REGISTER_TYPED_TEST_SUITE_P(KernelConformance, MatchesGenericBitForBit,
                            MaxAbsMatchesGenericWithoutNaN, MaxAbsTakesNewNaNAndDropsRunningNaN,
                            DotProductUsesTheShorterLength, LengthMismatchThrowsAndWritesNothing,
                            DitherIndexOutsideStateIsRefused, NoFusedMultiplyAdd);

}  // namespace vantor::optest
