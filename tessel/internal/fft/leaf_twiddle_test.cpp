/*
 * These tests compare cached tables with freshly computed ones and use data addresses to tell
 * whether two requests got the same table. They cover lengths below one, sharing, many lengths at
 * once and the cost of repeated look-ups.
 */
#include "tessel/internal/fft/leaf_twiddle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tessel/internal/math/twiddle.h"
#include "tests/support/allocation_counter.h"

namespace tessel::fft {
namespace {

// Equality is exact, since the cache should hold just what the same computation yields again.
template <typename C>
void expectTableOfLength(std::span<const C> table, std::int64_t n) {
  SCOPED_TRACE(n);
  const auto expected = math::ComputeTwiddleFactors<C>(n);
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t k = 0; k < table.size(); ++k) ASSERT_EQ(table[k], expected.view()[k]) << k;
}

TEST(LeafTwiddle, EmptyBelowLengthOne) {
  EXPECT_TRUE(leafTwiddle64(0).empty());
  // Length 0 is asked for twice, so a repeated request is covered as well.
  EXPECT_TRUE(leafTwiddle64(0).empty());
  EXPECT_TRUE(leafTwiddle128(0).empty());
  EXPECT_TRUE(leafTwiddle64(-7).empty());
  EXPECT_TRUE(leafTwiddle128(-7).empty());
}

TEST(LeafTwiddle, OneSharedTablePerLengthAndPrecision) {
  const auto first = leafTwiddle64(48);
  const auto again = leafTwiddle64(48);
  const auto dual = leafTwiddle128(48);
  EXPECT_EQ(first.data(), again.data());
  EXPECT_EQ(first.size(), again.size());
  EXPECT_NE(static_cast<const void*>(first.data()), static_cast<const void*>(dual.data()));
  expectTableOfLength(first, 48);
  expectTableOfLength(dual, 48);
  // The table must start on a 64-byte boundary.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.data()) % 64, 0u);
}

// Lengths arriving out of order each keep their own table, and the tables
// handed out before later lengths arrived stay where they were.
TEST(LeafTwiddle, ManyLengthsInAnyOrder) {
  std::vector<std::int64_t> lengths;
  // 17 and 40 share no factor, so this visits each length from 1000 to 1039 once: 1000, 1017,
  // 1034, 1011 and so on.
  for (std::int64_t i = 0; i < 40; ++i) lengths.push_back(1000 + (i * 17) % 40);
  std::vector<std::span<const Complex64>> single;
  std::vector<std::span<const Complex128>> dual;
  for (std::int64_t n : lengths) {
    single.push_back(leafTwiddle64(n));
    dual.push_back(leafTwiddle128(n));
  }
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // Looked up again only after all 40 lengths are in, so a table that moved would show.
    EXPECT_EQ(leafTwiddle64(lengths[i]).data(), single[i].data());
    EXPECT_EQ(leafTwiddle128(lengths[i]).data(), dual[i].data());
    expectTableOfLength(single[i], lengths[i]);
    expectTableOfLength(dual[i], lengths[i]);
  }
}

TEST(LeafTwiddle, CacheHitsAllocateNothing) {
  const std::int64_t lengths[] = {0, 1, 2, 7, 64, 384, 4096};
  // Fills the cache before counting starts, as a first request has to build its table.
  for (std::int64_t n : lengths) {
    leafTwiddle64(n);
    leafTwiddle128(n);
  }
  std::size_t total = 0;
  testsupport::CountAllocations counter;
  for (int round = 0; round < 100; ++round) {
    for (std::int64_t n : lengths) total += leafTwiddle64(n).size() + leafTwiddle128(n).size();
  }
  EXPECT_EQ(counter.count(), 0);
  // The lengths add up to 4554, so 100 rounds in two precisions give 910800.
  EXPECT_EQ(total, 100u * 2 * (0 + 1 + 2 + 7 + 64 + 384 + 4096));
}

}  // namespace
}  // namespace tessel::fft
