/*
 * Checks the sixteen index tables in two ways: each must be a permutation of 0 to N-1, and its
 * leading entries must match known values. The second check is needed because every ordering
 * yields a valid permutation: at 64 points position 1 holds 32 in radix-2 order but 16 in radix-4
 * order. The tables are filled inside the test body, before the first entry is read.
 */
#include "tessel/internal/asm/amd64/sse_index_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tessel::amd64 {
namespace {

struct TableCase {
  const char* name;
  std::span<const std::int64_t> table;
  std::vector<std::int64_t> first;  // the first eight entries
  std::vector<std::int64_t> last;   // the last four, where stated
};

class SseIndexTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(SseIndexTables, IsAPermutationWithTheProbeEntries) {
  InitializeSSEIndexTables();
  const TableCase& c = GetParam();
  const std::int64_t n = static_cast<std::int64_t>(c.table.size());
  std::vector<bool> seen(n, false);
  // The range assertions come first because v then indexes seen. With n entries, all in range and
  // none repeated, no value can be absent.
  for (const std::int64_t v : c.table) {
    ASSERT_GE(v, 0);
    ASSERT_LT(v, n);
    ASSERT_FALSE(seen[v]) << v << " twice";
    seen[v] = true;
  }
  EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), c.table.begin()));
  // An empty last compares an empty range and passes. For 16 points in radix 4, position 13 is 31
  // in base 4, reversed 13, which gives the 7 in the list.
  EXPECT_TRUE(std::equal(c.last.begin(), c.last.end(), c.table.end() - static_cast<std::ptrdiff_t>(c.last.size())));
}

// Each case keeps a view, not a copy of the entries, so building this array before the tables are
// filled does no harm.
const TableCase kTables[] = {
    {"bitrevSSE2Size32Radix2", bitrevSSE2Size32Radix2, {0, 16, 8, 24, 4, 20, 12, 28}, {}},
    {"bitrevSSE2Size64Radix2", bitrevSSE2Size64Radix2, {0, 32, 16, 48, 8, 40, 24, 56}, {}},
    {"bitrevSSE2Size128Radix2", bitrevSSE2Size128Radix2, {0, 64, 32, 96, 16, 80, 48, 112}, {}},
    {"bitrev256_r2", bitrev256_r2, {0, 128, 64, 192, 32, 160, 96, 224}, {}},
    {"bitrevSSE2Size512Radix2", bitrevSSE2Size512Radix2, {0, 256, 128, 384, 64, 320, 192, 448}, {}},
    {"bitrevSSE2Size16Radix4", bitrevSSE2Size16Radix4, {0, 4, 8, 12, 1, 5, 9, 13}, {3, 7, 11, 15}},
    {"bitrevSSE2Size64Radix4", bitrevSSE2Size64Radix4, {0, 16, 32, 48, 4, 20, 36, 52}, {15, 31, 47, 63}},
    {"bitrevSSE2Size256Radix4", bitrevSSE2Size256Radix4, {0, 64, 128, 192, 16, 80, 144, 208}, {63, 127, 191, 255}},
    {"bitrevSSE2Size1024Radix4",
     bitrevSSE2Size1024Radix4,
     {0, 256, 512, 768, 64, 320, 576, 832},
     {255, 511, 767, 1023}},
    {"bitrev4096_r4", bitrev4096_r4, {0, 1024, 2048, 3072, 256, 1280, 2304, 3328}, {1023, 2047, 3071, 4095}},
    {"bitrev16384_r4", bitrev16384_r4, {0, 4096, 8192, 12288, 1024, 5120, 9216, 13312}, {4095, 8191, 12287, 16383}},
    {"bitrevSSE2Size32Radix4Then2", bitrevSSE2Size32Radix4Then2, {0, 8, 16, 24, 2, 10, 18, 26}, {}},
    {"bitrevSSE2Size128Radix4Then2", bitrevSSE2Size128Radix4Then2, {0, 32, 64, 96, 8, 40, 72, 104}, {}},
    {"bitrevSSE2Size512Radix4Then2", bitrevSSE2Size512Radix4Then2, {0, 128, 256, 384, 32, 160, 288, 416}, {}},
    {"bitrevSSE2Size2048Radix4Then2", bitrevSSE2Size2048Radix4Then2, {0, 512, 1024, 1536, 128, 640, 1152, 1664}, {}},
    {"bitrev8192_m24", bitrev8192_m24, {0, 2048, 4096, 6144, 512, 2560, 4608, 6656}, {}},
};

INSTANTIATE_TEST_SUITE_P(Tables, SseIndexTables, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessel::amd64
