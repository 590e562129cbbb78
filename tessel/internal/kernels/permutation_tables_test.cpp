/*
 * Checks the index permutation tables, sizes 16 to 65536: empty before
 * InitializePermutationTables(), then complete, right at chosen entries, and unmoved by a second
 * call. tableCases() is the shared list; it holds pointers to the global views, so a test sees
 * their state at the moment it reads them. The emptiness check runs in a child process, because
 * the fixture fills the same globals for the tests built on it.
 */
#include "tessel/internal/kernels/permutation_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tessel::kernels {
namespace {

// `table` points at the global span, since a copy taken before initialisation would stay empty.
// `ownInverse` marks tables where table[table[j]] == j.
struct TableCase {
  std::string name;
  const std::span<const std::int64_t>* table;
  std::int64_t n;
  std::vector<std::pair<std::int64_t, std::int64_t>> probes;  // index, value
  bool ownInverse;
};

// Leading entries `begins`, then extra (index, value) probes.
using Probes = std::vector<std::pair<std::int64_t, std::int64_t>>;
// The pairs of `extra` come first, then the leading entries: probes({0, 4096}, {{4096, 1}}) gives
// (4096, 1), (0, 0), (1, 4096). The order does not matter, as each pair is checked alone.
Probes probes(std::vector<std::int64_t> begins, Probes extra = {}) {
  for (std::size_t i = 0; i < begins.size(); ++i) extra.emplace_back(static_cast<std::int64_t>(i), begins[i]);
  return extra;
}

std::vector<TableCase> tableCases() {
  // For n = 32, entries 0 to 4 must be 0, 16, 8, 24, 4, and entry 31 must be 31, as reversing five
  // one bits changes nothing. The divisions are exact only if n is a multiple of 8.
  const auto bitReversal = [](std::int64_t n) { return probes({0, n / 2, n / 4, 3 * n / 4, n / 8}, {{n - 1, n - 1}}); };
  // Tables that mix radix 4 and radix 2 are not their own inverse: in bitrev32Radix4Then2 entry 1
  // is 8, but entry 8 is 4.
  return {
      {"bitrevSize16Radix2", &bitrevSize16Radix2, 16,
       probes({0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}), true},
      {"bitrevSize64Radix4", &bitrevSize64Radix4, 64, probes({0, 16, 32, 48, 4, 20, 36, 52}), true},
      {"bitrevSize256Radix2", &bitrevSize256Radix2, 256, probes({0, 128, 64, 192, 32, 160, 96, 224}), true},
      {"bitrevSize256Radix4", &bitrevSize256Radix4, 256, probes({0, 64, 128, 192, 16, 80, 144, 208}), true},
      {"bitrevSize512Radix2", &bitrevSize512Radix2, 512, probes({0, 256, 128, 384, 64, 320, 192, 448}), true},
      {"bitrevSize512Radix8", &bitrevSize512Radix8, 512, probes({0, 64, 128, 192, 256, 320, 384, 448}), true},
      {"bitrevSize512Radix4Then2", &bitrevSize512Radix4Then2, 512, probes({0, 128, 256, 384, 32}, {{256, 1}}), false},
      {"bitrevSize1024Radix4", &bitrevSize1024Radix4, 1024, probes({0, 256, 512, 768, 64}, {{256, 1}}), true},
      {"bitrevSize2048Radix4Then2", &bitrevSize2048Radix4Then2, 2048, probes({0, 512, 1024, 1536, 128}, {{1024, 1}}),
       false},
      {"bitrevSize4096Radix4", &bitrevSize4096Radix4, 4096, probes({0, 1024, 2048, 3072, 256}, {{1024, 1}}), true},
      {"bitrevSize8192Radix4Then2", &bitrevSize8192Radix4Then2, 8192, probes({0, 2048, 4096, 6144, 512}, {{4096, 1}}),
       false},
      {"bitrevSize16384Radix4", &bitrevSize16384Radix4, 16384, probes({0, 4096}, {{4096, 1}}), true},
      {"bitrevSize32768Radix4Then2", &bitrevSize32768Radix4Then2, 32768,
       probes({0, 8192, 16384, 24576, 2048, 10240, 18432, 26624}, {{16384, 1}}), false},
      {"bitrevSize65536Radix4", &bitrevSize65536Radix4, 65536, probes({0, 16384}, {{16384, 1}}), true},
      {"bitrev128Radix2", &bitrev128Radix2, 128, probes({0, 64, 32, 96, 16, 80, 48, 112}), true},
      {"bitrev32Radix2", &bitrev32Radix2, 32, bitReversal(32), true},
      {"bitrev32Radix4Then2", &bitrev32Radix4Then2, 32,
       probes({0, 8, 16, 24, 2, 10, 18, 26, 4, 12, 20, 28, 6, 14, 22, 30,
               1, 9, 17, 25, 3, 11, 19, 27, 5, 13, 21, 29, 7, 15, 23, 31}),
       false},
      {"bitrev64Radix2", &bitrev64Radix2, 64, probes({0, 32, 16, 48, 8, 40, 24, 56}), true},
      {"bitrevSize1024Radix2", &bitrevSize1024Radix2, 1024, bitReversal(1024), true},
      {"bitrevSize4096Radix2", &bitrevSize4096Radix2, 4096, bitReversal(4096), true},
      {"bitrevSize8192Radix2", &bitrevSize8192Radix2, 8192, bitReversal(8192), true},
      {"bitrevSize16384Radix2", &bitrevSize16384Radix2, 16384, bitReversal(16384), true},
  };
}

TEST(PermutationTablesBeforeInitialisation, AreEmpty) {
  // A fresh process, so no other test has built the tables yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child answers through its exit code, 0 only if every view is empty; the empty pattern
  // accepts any error output.
  EXPECT_EXIT(
      {
        bool empty = true;
        for (const TableCase& c : tableCases()) empty = empty && c.table->empty();
        std::exit(empty ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class PermutationTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializePermutationTables(); }
};

TEST_F(PermutationTablesTest, EveryTableIsAPermutationWithItsProbeEntries) {
  std::int64_t total = 0;
  for (const TableCase& c : tableCases()) {
    SCOPED_TRACE(c.name);
    const std::span<const std::int64_t> table = *c.table;
    ASSERT_EQ(static_cast<std::int64_t>(table.size()), c.n);
    total += c.n;
    std::vector<bool> seen(table.size(), false);
    for (std::int64_t v : table) {
      // n values, all in range and none repeated, make a permutation. The range is tested before
      // seen[v] is read, and ASSERT ends the test at the first bad value, so table[table[j]] below
      // stays in bounds.
      ASSERT_TRUE(v >= 0 && v < c.n && !seen[v]) << v;
      seen[v] = true;
    }
    for (auto [index, value] : c.probes) EXPECT_EQ(table[index], value) << "entry " << index;
    if (c.ownInverse) {
      for (std::int64_t j = 0; j < c.n; ++j) ASSERT_EQ(table[table[j]], j) << "entry " << j;
    }
  }
  // The sum of all sizes in tableCases(), so a row dropped from the list is noticed.
  EXPECT_EQ(total, 162128);
}

// The lowest index bit becomes the highest of six, worth 32: entries 2 and 3 are 16 and 48.
TEST_F(PermutationTablesTest, RadixTwoStepsPairEntries) {
  // Entry 2m + 1 of the 64-point bit reversal is entry 2m plus 32.
  for (std::size_t m = 0; m < 32; ++m) EXPECT_EQ(bitrev64Radix2[2 * m + 1], bitrev64Radix2[2 * m] + 32);
  // In a table that was its own inverse, entry 8192 would have to be 1; here the 1 sits at entry
  // 16384.
  EXPECT_EQ(bitrevSize32768Radix4Then2[1], 8192);
  EXPECT_EQ(bitrevSize32768Radix4Then2[16384], 1);
}

// Equal data pointers show that the second call built nothing new in their place. The largest and
// the smallest table stand for the rest.
TEST_F(PermutationTablesTest, InitialisingAgainKeepsTheSameTables) {
  const std::int64_t* before = bitrevSize65536Radix4.data();
  const std::int64_t* beforeSmall = bitrevSize16Radix2.data();
  InitializePermutationTables();
  EXPECT_EQ(bitrevSize65536Radix4.data(), before);
  EXPECT_EQ(bitrevSize16Radix2.data(), beforeSmall);
}

}  // namespace
}  // namespace tessel::kernels
