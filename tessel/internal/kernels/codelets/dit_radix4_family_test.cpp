#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

// Radix-4 stages of span 16 .. N.
std::vector<std::int64_t> unreadRadix4(std::int64_t n) {
  std::set<std::int64_t> read;
  portable_test::addRadix4Reads(read, n, 16, n);
  return portable_test::unreadOf(read, n);
}

template <typename C>
Row<C> radix4Row(const char* name, CodeletFunc<C> fn, std::int64_t n, bool inverse, ScratchAfter outOfPlace,
                 ScratchAfter inPlace) {
  return {name, fn, n, inverse, unreadRadix4(n), outOfPlace, inPlace};
}

constexpr ScratchAfter kUntouched = ScratchAfter::Untouched;
constexpr ScratchAfter kUnscaled = ScratchAfter::UnscaledDst;
constexpr ScratchAfter kSame = ScratchAfter::SameAsDst;
constexpr ScratchAfter kWritten = ScratchAfter::Written;

template <typename C>
std::vector<Row<C>> rows();
template <>
std::vector<Row<Complex64>> rows() {
  using C = Complex64;
  return {radix4Row<C>(TESSEL_CODELET(forwardDIT256Radix4Complex64), 256, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT256Radix4Complex64), 256, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT1024Radix4Complex64), 1024, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT1024Radix4Complex64), 1024, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT4096Radix4Complex64), 4096, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT4096Radix4Complex64), 4096, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT16384Radix4Complex64), 16384, false, kUntouched, kSame),
          radix4Row<C>(TESSEL_CODELET(inverseDIT16384Radix4Complex64), 16384, true, kUntouched, kSame),
          radix4Row<C>(TESSEL_CODELET(forwardDIT65536Radix4Complex64), 65536, false, kWritten, kWritten),
          radix4Row<C>(TESSEL_CODELET(inverseDIT65536Radix4Complex64), 65536, true, kWritten, kWritten)};
}
template <>
std::vector<Row<Complex128>> rows() {
  using C = Complex128;
  return {radix4Row<C>(TESSEL_CODELET(forwardDIT256Radix4Complex128), 256, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT256Radix4Complex128), 256, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT1024Radix4Complex128), 1024, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT1024Radix4Complex128), 1024, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT4096Radix4Complex128), 4096, false, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(inverseDIT4096Radix4Complex128), 4096, true, kUntouched, kUnscaled),
          radix4Row<C>(TESSEL_CODELET(forwardDIT16384Radix4Complex128), 16384, false, kWritten, kSame),
          radix4Row<C>(TESSEL_CODELET(inverseDIT16384Radix4Complex128), 16384, true, kWritten, kSame),
          radix4Row<C>(TESSEL_CODELET(forwardDIT65536Radix4Complex128), 65536, false, kWritten, kWritten),
          radix4Row<C>(TESSEL_CODELET(inverseDIT65536Radix4Complex128), 65536, true, kWritten, kWritten)};
}

template <typename C>
class DitRadix4FamilyTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(DitRadix4FamilyTest, Precisions);

TYPED_TEST(DitRadix4FamilyTest, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), false);
}

// The last stage (span N) redone from what scratch holds gives dst bit for
// bit, so scratch holds the stage before it; the inverse scales the four
// inputs of each butterfly after their twiddle products.
template <bool Forward, typename C>
void expectLastStageFrom(std::span<const C> before, std::span<const C> dst, std::span<const C> twiddle,
                         const char* name) {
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
  for (const auto& row : rows<C>()) {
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

TYPED_TEST(DitRadix4FamilyTest, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
