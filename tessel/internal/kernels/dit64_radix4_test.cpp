/*
 * Checks the forward and inverse 64-point radix-4 codelets in both precisions with the shared
 * portable test helpers. Each codelet becomes a row holding its size, the twiddle entries it must
 * not read and the state scratch must be left in, and the typed tests put the rows through the
 * same checks.
 */
#include "tessel/internal/kernels/dit64_radix4.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

using portable_test::Row;
using portable_test::ScratchAfter;

// Stage 2 reads twiddle[0, 4, 8, 12, 16, 24, 36], stage 3 twiddle[j], [2j],
// [3j] for j < 16; every other entry is never read.
std::vector<std::int64_t> unread64() {
  // For span 16 the table step is 64 / 16 = 4, so j = 0 .. 3 reads 4j, 8j and 12j; j = 3 gives 12,
  // 24 and 36.
  std::set<std::int64_t> read = {0, 4, 8, 12, 16, 24, 36};
  // The largest index here is 3 * 15 = 45, so 46 to 63 all end up unread; the set absorbs repeats
  // such as 12 = 3 * 4 = 2 * 6.
  for (std::int64_t j = 0; j < 16; ++j) read.insert({j, 2 * j, 3 * j});
  std::vector<std::int64_t> unread;
  for (std::int64_t k = 0; k < 64; ++k) {
    if (!read.contains(k)) unread.push_back(k);
  }
  return unread;
}

template <typename C>
Row<C> row64(const char* name, CodeletFunc<C> fn, bool inverse) {
  return {name, fn, 64, inverse, unread64(), ScratchAfter::Untouched, ScratchAfter::UnscaledDst};
}

template <typename C>
std::vector<Row<C>> rows();
// Forward must come first: the round trip takes members[0] as the forward codelet and members[1]
// as its inverse.
template <>
std::vector<Row<Complex64>> rows() {
  return {row64<Complex64>(TESSEL_CODELET(forwardDIT64Radix4Complex64), false),
          row64<Complex64>(TESSEL_CODELET(inverseDIT64Radix4Complex64), true)};
}
template <>
std::vector<Row<Complex128>> rows() {
  return {row64<Complex128>(TESSEL_CODELET(forwardDIT64Radix4Complex128), false),
          row64<Complex128>(TESSEL_CODELET(inverseDIT64Radix4Complex128), true)};
}

template <typename C>
class Dit64Radix4Test : public ::testing::Test {
 protected:
  // The codelets take their input order from bitrevSize64Radix4, so the tables are set up before a
  // test calls them.
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Dit64Radix4Test, Precisions);

TYPED_TEST(Dit64Radix4Test, EveryMemberConforms) {
  const auto members = rows<TypeParam>();
  for (const auto& row : members) {
    EXPECT_TRUE(conformance::Conforms(portable_test::subjectOf(row)));
    portable_test::expectConstantExact(row);
    portable_test::expectScratchUse(row);
    portable_test::expectScratchMayBeDst(row);
  }
  EXPECT_TRUE(conformance::RoundTrip(portable_test::subjectOf(members[0]), portable_test::subjectOf(members[1])));
}

TYPED_TEST(Dit64Radix4Test, NoAllocationPerCall) {
  EXPECT_EQ(portable_test::allocationsAfterWarmUp(rows<TypeParam>()), 0);
}

}  // namespace
}  // namespace tessel::kernels
