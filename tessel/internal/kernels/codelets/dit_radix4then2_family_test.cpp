#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Radix4Then2;

using portable_test::ScratchAfter;

template <typename C>
using DitRadix4Then2FamilyTest = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(DitRadix4Then2FamilyTest, portable_test::Precisions);

// An impulse at index 1 enters through the odd half: every odd-half value
// before the radix-2 stage is 1, so dst[k] = twiddle[k] and
// dst[k + N/2] = -twiddle[k], up to the sign of zero parts.
TYPED_TEST(DitRadix4Then2FamilyTest, ImpulseAtOneGivesTheTable) {
  using C = TypeParam;
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
    if (row.inverse) continue;
    const auto twiddle = conformance::ForwardTable<C>(row.n);
    std::vector<C> x(static_cast<std::size_t>(row.n), C{0, 0});
    x[1] = C{1, 0};
    const auto y = portable_test::callOutOfPlace<C>(row, x, twiddle);
    const std::size_t h = y.size() / 2;
    for (std::size_t k = 0; k < h; ++k) {
      if (!(y[k].re == twiddle[k].re && y[k].im == twiddle[k].im && y[k + h].re == -twiddle[k].re &&
            y[k + h].im == -twiddle[k].im)) {
        ADD_FAILURE() << row.name << ": bins " << k << " and " << k + h << " are not +-twiddle[" << k << "]";
        break;
      }
    }
  }
}

// The 128- and 32768-point members leave the last radix-4 stage in scratch:
// the two N/2-point half transforms (of the even and of the odd inputs, the
// inverse ones unscaled), from which the radix-2 stage gives dst bit for bit.
TYPED_TEST(DitRadix4Then2FamilyTest, ScratchHoldsTheHalfTransforms) {
  using C = TypeParam;
  using L = std::complex<long double>;
  const long double tolerance = sizeof(RealOfT<C>) == 4 ? 1e-5L : 1e-13L;
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
    if (row.outOfPlace != ScratchAfter::Written) continue;
    const std::size_t n = static_cast<std::size_t>(row.n);
    const std::size_t h = n / 2;
    const auto x = conformance::RandomInput<C>(row.n, 10);
    const auto twiddle = conformance::ForwardTable<C>(row.n);
    for (const bool inPlace : {false, true}) {
      std::vector<C> scratch(n), buffer = x, dst(n);
      const std::span<C> out = inPlace ? std::span<C>(buffer) : std::span<C>(dst);
      ASSERT_TRUE(row.fn(out, x, twiddle, scratch)) << row.name;
      const RealOfT<C> s = RealOfT<C>(1) / static_cast<RealOfT<C>>(n);
      for (std::size_t k = 0; k < h; ++k) {
        const C u = row.inverse ? twiddled<false>(scratch[k + h], twiddle[k])
                                : twiddled<true>(scratch[k + h], twiddle[k]);
        C lo = add(scratch[k], u), hi = sub(scratch[k], u);
        if (row.inverse) {
          lo = scale(lo, s);
          hi = scale(hi, s);
        }
        if (!portable_test::sameBits(lo, out[k]) || !portable_test::sameBits(hi, out[k + h])) {
          ADD_FAILURE() << row.name << ": dst[" << k << "] is not the radix-2 stage of scratch";
          break;
        }
      }
      for (std::size_t half = 0; half < 2; ++half) {
        std::vector<C> members(h);
        for (std::size_t m = 0; m < h; ++m) members[m] = x[2 * m + half];
        const auto want = conformance::Reference<C>(members, row.inverse);
        long double error = 0, norm = 0;
        for (std::size_t k = 0; k < h; ++k) {
          const L w = row.inverse ? want[k] * static_cast<long double>(h) : want[k];
          error += std::norm(L(scratch[half * h + k].re, scratch[half * h + k].im) - w);
          norm += std::norm(w);
        }
        EXPECT_LE(std::sqrt(error), tolerance * std::sqrt(norm)) << row.name << " half " << half;
      }
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
