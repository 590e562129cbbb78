/*
 * Runs the 64-point radix-4 rows in both precisions through the shared conformance and allocation
 * checks, with the twiddle indices each row must leave unread filled in first.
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

// Stage 2 reads twiddle[0, 4, 8, 12, 16, 24, 36], stage 3 twiddle[j], [2j],
// [3j] for j < 16; every other entry is never read.
std::vector<std::int64_t> unread64() {
  std::set<std::int64_t> read = {0, 4, 8, 12, 16, 24, 36};
  // Covers the stage 2 indices again (16 = 2*8, 24 = 2*12, 36 = 3*12), and the set drops
  // duplicates. That leaves 31 distinct indices, the highest 3*15 = 45.
  for (std::int64_t j = 0; j < 16; ++j) read.insert({j, 2 * j, 3 * j});
  return portable_test::unreadOf(read, 64);
}

template <typename C>
std::vector<Row<C>> rows() {
  auto rows = portable_test::tableRows<C>("radix4", 64, 64);
  for (auto& row : rows) {
    row.unreadTwiddles = unread64();
    row.inPlace = ScratchAfter::UnscaledDst;
  }
  return rows;
}

template <typename C>
class Dit64Radix4Test : public ::testing::Test {
 protected:
  // Runs before each test body, so the permutation tables are built before a row is called.
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit64Radix4Test, Precisions);

TYPED_TEST(Dit64Radix4Test, EveryMemberConforms) {
  portable_test::expectEveryRowConforms(rows<TypeParam>(), true);
}

TYPED_TEST(Dit64Radix4Test, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
