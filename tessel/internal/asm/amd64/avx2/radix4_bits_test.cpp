// The AVX2 radix-4 drivers, kernels and prepared tables against the scalar
// model of radix4_avx2_test_models.h, bit for bit, at every size they serve.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx2/radix4.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/radix4_avx2_models.h"

namespace tessel::amd64 {
namespace {

namespace model = radix4model;

template <typename C>
struct Radix4;
template <>
struct Radix4<Complex64> {
  static constexpr CodeletFunc<Complex64> drivers[2][2] = {
      {&forwardRadix4AVX2Complex64, &forwardRadix4AVX2FusedComplex64},
      {&inverseRadix4AVX2Complex64, &inverseRadix4AVX2FusedComplex64}};
  static constexpr auto kernel = &Radix4Complex64Asm;
  static constexpr auto prepare = &kernels::prepareTwiddleRadix4AVX2;
  static constexpr auto twiddleSize = &kernels::twiddleSizeRadix4AVX2;
};
template <>
struct Radix4<Complex128> {
  static constexpr CodeletFunc<Complex128> drivers[2][2] = {
      {&forwardRadix4AVX2Complex128, &forwardRadix4AVX2FusedComplex128},
      {&inverseRadix4AVX2Complex128, &inverseRadix4AVX2FusedComplex128}};
  static constexpr auto kernel = &Radix4Complex128Asm;
  static constexpr auto prepare = &kernels::prepareTwiddleRadix4AVX2Complex128;
  static constexpr auto twiddleSize = &kernels::twiddleSizeRadix4AVX2Complex128;
};

std::vector<std::int64_t> everySize() {
  std::vector<std::int64_t> sizes;
  for (std::int64_t n = 16; n <= 65536; n *= 2) sizes.push_back(n);
  return sizes;
}

std::string what(std::int64_t n, bool inverse, bool fused) {
  return "n=" + std::to_string(n) + (inverse ? " inverse" : " forward") + (fused ? " fused" : "");
}

// The random input of a size and direction, the same in every test below.
template <typename C>
std::vector<C> randomInput(std::int64_t n, bool inverse) {
  return conformance::RandomInput<C>(n, static_cast<std::uint64_t>(4 * n + inverse));
}

// Near the top of the range: the first stage's sums stay finite and, scaled
// there, so does everything after; unscaled, the sums of later stages
// overflow. So only a scale in the first stage gives the model's bits.
template <typename C>
std::vector<C> largeInput(std::int64_t n) {
  using T = model::Real<C>;
  const T m = std::numeric_limits<T>::max() / 8;
  std::vector<C> x = conformance::RandomInput<C>(n, 99);
  for (C& v : x) v = {m * (1 + v.re / 2), m * (1 + v.im / 2)};
  return x;
}

template <typename C>
std::vector<C> runDriver(std::int64_t n, bool inverse, bool fused, const std::vector<C>& x,
                         const std::vector<C>& table) {
  std::vector<C> dst(static_cast<std::size_t>(n)), scratch(dst.size());
  EXPECT_TRUE(Radix4<C>::drivers[inverse][fused](dst, x, table, scratch)) << what(n, inverse, fused);
  return dst;
}

template <typename C>
class Radix4AVX2Bits : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Radix4AVX2Bits, Precisions);

TYPED_TEST(Radix4AVX2Bits, PreparedTablesAreTheModelsAtEverySize) {
  using C = TypeParam;
  for (const std::int64_t n : everySize()) {
    ASSERT_EQ(Radix4<C>::twiddleSize(n), n + 4) << n;
    for (const bool inverse : {false, true}) {
      std::vector<C> table(static_cast<std::size_t>(n + 4), C{-7, 7});
      Radix4<C>::prepare(n, inverse, table);
      EXPECT_TRUE(model::sameBits(table, model::preparedTable<C>(n, inverse))) << what(n, inverse, false);
    }
  }
}

// The inputs below tell the kernels' rounding from the alternatives a fault
// would give: a product not fused, a scale applied after the last stage
// (exact for 1/n on ordinary values, so a scale that is not a power of two or
// values that overflow unscaled show it).
TYPED_TEST(Radix4AVX2Bits, TheInputsTellFusedFromPlainAndWhereTheScaleIs) {
  using C = TypeParam;
  const model::Variant plain{.fused = false}, scaleLast{.scaleFirst = false};
  for (const std::int64_t n : everySize()) {
    for (const bool inverse : {false, true}) {
      const auto table = model::preparedTable<C>(n, inverse);
      const auto x = randomInput<C>(n, inverse);
      const auto want = model::transform(x, table, inverse, model::driverScale<C>(n, inverse));
      EXPECT_FALSE(model::sameBits(model::transform(x, table, inverse, model::driverScale<C>(n, inverse), plain), want))
          << what(n, inverse, false);
      const model::Real<C> third = model::Real<C>(1) / 3;
      EXPECT_FALSE(model::sameBits(model::transform(x, table, inverse, third, scaleLast),
                                   model::transform(x, table, inverse, third)))
          << what(n, inverse, false);
    }
    const auto table = model::preparedTable<C>(n, true);
    const auto large = largeInput<C>(n);
    EXPECT_FALSE(model::sameBits(model::transform(large, table, true, model::driverScale<C>(n, true), scaleLast),
                                 model::transform(large, table, true, model::driverScale<C>(n, true))))
        << n;
  }
}

template <typename C>
class Radix4AVX2BitsHere : public ::testing::Test {
 protected:
  void SetUp() override {
    const cpu::Features f = cpu::DetectFeatures();
    if (!(f.HasAVX2 && f.HasFMA)) GTEST_SKIP() << "the AVX2 radix-4 kernels need AVX2 and FMA";
  }
};
TYPED_TEST_SUITE(Radix4AVX2BitsHere, Precisions);

// Plain and fused drivers, both directions, random input and (inverse) the
// large input, with the model's table, which the test above shows is theirs.
TYPED_TEST(Radix4AVX2BitsHere, EveryDriverGivesTheModelsBitsAtEverySize) {
  using C = TypeParam;
  for (const std::int64_t n : everySize()) {
    for (const bool inverse : {false, true}) {
      const auto table = model::preparedTable<C>(n, inverse);
      const auto x = randomInput<C>(n, inverse);
      const auto want = model::transform(x, table, inverse, model::driverScale<C>(n, inverse));
      const auto large = largeInput<C>(n);
      const auto wantLarge = model::transform(large, table, inverse, model::driverScale<C>(n, inverse));
      for (const bool fused : {false, true}) {
        EXPECT_TRUE(model::sameBits(runDriver(n, inverse, fused, x, table), want)) << what(n, inverse, fused);
        if (inverse) {
          EXPECT_TRUE(model::sameBits(runDriver(n, inverse, fused, large, table), wantLarge))
              << "large input, " << what(n, inverse, fused);
        }
      }
    }
  }
}

// The kernel multiplies by whatever scale it is given, in its first stage:
// 1/3 rounds there differently from after the last stage.
TYPED_TEST(Radix4AVX2BitsHere, KernelAppliesItsScaleInTheFirstStage) {
  using C = TypeParam;
  const model::Real<C> third = model::Real<C>(1) / 3;
  for (const std::int64_t n : everySize()) {
    for (const bool inverse : {false, true}) {
      const auto table = model::preparedTable<C>(n, inverse);
      const auto x = randomInput<C>(n, inverse);
      const auto want = model::transform(x, table, inverse, third);
      for (const bool fused : {false, true}) {
        std::vector<C> dst(x.size()), scratch(x.size());
        ASSERT_TRUE(Radix4<C>::kernel(dst, x, table, scratch, radix4GroupIndices(n), model::radix4Length(n), inverse,
                                      fused, third));
        EXPECT_TRUE(model::sameBits(dst, want)) << what(n, inverse, fused);
      }
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
