/*
 * Runs the 512-point radix-8 rows in both precisions through the shared conformance and allocation
 * checks, after giving each row its unread twiddle indices and its expected in-place scratch
 * state.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

// The rotation factors twiddle[64], [128], [192]; twiddle[8*m*j] (j < 8) in
// stage 2 and twiddle[m*j] (j < 64) in stage 3, m = 1 .. 7.
std::vector<std::int64_t> unread512() {
  std::set<std::int64_t> read = {64, 128, 192};
  for (std::int64_t m = 1; m <= 7; ++m) {
    // Adds no index the next loop lacks: 8*m*j is m*(8*j) with 8*j at most 56. The highest index
    // read is 7*63 = 441.
    for (std::int64_t j = 0; j < 8; ++j) read.insert(8 * m * j);
    for (std::int64_t j = 0; j < 64; ++j) read.insert(m * j);
  }
  return portable_test::unreadOf(read, 512);
}

template <typename C>
std::vector<Row<C>> rows() {
  auto rows = portable_test::tableRows<C>("radix8", 512, 512);
  for (auto& row : rows) {
    row.unreadTwiddles = unread512();
    row.inPlace = ScratchAfter::UnscaledDst;
  }
  return rows;
}

template <typename C>
class Dit512Radix8Test : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit512Radix8Test, Precisions);

TYPED_TEST(Dit512Radix8Test, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), true);
}

TYPED_TEST(Dit512Radix8Test, NoAllocationPerCall) {
  // The larger codelets' own arrays are made on a thread's first call of that size, so counting
  // starts only after a warm-up.
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
