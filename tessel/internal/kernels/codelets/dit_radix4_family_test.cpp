#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <vector>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

constexpr portable_test::Family kFamily = portable_test::Family::Radix4;

using portable_test::ScratchAfter;

template <typename C>
using DitRadix4FamilyTest = portable_test::FamilyTest<C>;
TYPED_TEST_SUITE(DitRadix4FamilyTest, portable_test::Precisions);

// The last stage (span N) redone from what scratch holds gives dst bit for
// bit, so scratch holds the stage before it; the inverse scales the four
// inputs of each butterfly after their twiddle products.
template <bool Forward, typename C>
void expectLastStageFrom(std::span<const C> before, std::span<const C> dst, std::span<const C> twiddle,
                         const std::string& name) {
  const std::size_t n = dst.size();
  const std::size_t q = n / 4;
  const RealOfT<C> s = RealOfT<C>(1) / static_cast<RealOfT<C>>(n);
  for (std::size_t j = 0; j < q; ++j) {
    std::array<C, 4> a = {before[j], twiddled<Forward>(before[j + q], twiddle[j]),
                          twiddled<Forward>(before[j + 2 * q], twiddle[2 * j]),
                          twiddled<Forward>(before[j + 3 * q], twiddle[3 * j])};
    if constexpr (!Forward) {
      for (C& v : a) v = scale(v, s);
    }
    const std::array<C, 4> y = radix4Butterfly<Forward>(a[0], a[1], a[2], a[3]);
    for (std::size_t m = 0; m < 4; ++m) {
      if (!portable_test::sameBits(y[m], dst[j + m * q])) {
        ADD_FAILURE() << name << ": dst[" << j + m * q << "] is not the last stage of scratch";
        return;
      }
    }
  }
}

// Out of place the double 16384-point members leave the span-4096 stage in
// scratch; the 65536-point members leave the span-16384 stage there, in
// place and out of place.
TYPED_TEST(DitRadix4FamilyTest, ScratchHoldsTheStageBeforeTheLast) {
  using C = TypeParam;
  for (const auto& row : portable_test::familyRows<C>(kFamily)) {
    if (row.outOfPlace != ScratchAfter::Written) continue;
    const std::size_t n = static_cast<std::size_t>(row.n);
    const auto x = conformance::RandomInput<C>(row.n, 9);
    const auto twiddle = conformance::ForwardTable<C>(row.n);
    std::vector<C> dst(n), scratch(n);
    ASSERT_TRUE(row.fn(dst, x, twiddle, scratch));
    const auto check = row.inverse ? expectLastStageFrom<false, C> : expectLastStageFrom<true, C>;
    check(scratch, dst, twiddle, row.name);
    if (row.inPlace == ScratchAfter::Written) {
      std::vector<C> buffer = x;
      ASSERT_TRUE(row.fn(buffer, buffer, twiddle, scratch));
      check(scratch, buffer, twiddle, row.name);
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
