/*
 * Checks the aligned allocators and AlignPtr: empty results for counts below one, the layout and
 * zero fill of real arrays, the rounding of addresses, and the death of the process on sizes that
 * cannot be addressed. One layout helper serves both precisions.
 */
#include "tessel/internal/memory/aligned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tessel::memory {
namespace {

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The view lies inside the buffer, starts on a 64-byte boundary at most 63
// bytes past the buffer's start, and the buffer is n * sizeof(C) + 63 bytes.
template <typename C>
void expectLayout(const AlignedArray<C>& array, std::int64_t n) {
  SCOPED_TRACE(n);
  ASSERT_EQ(array.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(array.view().size(), static_cast<std::size_t>(n));
  const auto buffer = array.buffer();
  ASSERT_EQ(buffer.size(), static_cast<std::size_t>(n) * sizeof(C) + 63);
  const std::uintptr_t start = address(buffer.data());
  const std::uintptr_t first = address(array.view().data());
  EXPECT_EQ(first % 64, 0u);
  EXPECT_GE(first, start);
  EXPECT_LE(first - start, 63u);
  EXPECT_LE(first + static_cast<std::size_t>(n) * sizeof(C), start + buffer.size());
  // Covers the slack before and after the view as well as the elements.
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::byte b) { return b == std::byte{0}; }));
}

TEST(AlignedAllocation, NothingForZeroOrNegativeCounts) {
  // The minimum value would turn into a huge count if it were cast to unsigned before the sign
  // test.
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(n);
    const auto single = AllocAlignedComplex64(n);
    const auto dual = AllocAlignedComplex128(n);
    EXPECT_TRUE(single.empty());
    EXPECT_TRUE(single.buffer().empty());
    EXPECT_TRUE(dual.empty());
    EXPECT_TRUE(dual.buffer().empty());
  }
}

TEST(AlignedAllocation, OneDoubleElementTakesA79ByteBuffer) {
  const auto array = AllocAlignedComplex128(1);
  // 1 * 16 + 63 = 79.
  EXPECT_EQ(array.buffer().size(), 79u);
  expectLayout(array, 1);
}

TEST(AlignedAllocation, AlignedZeroFilledViewsOfTheRequestedLength) {
  for (std::int64_t n : {1, 2, 3, 7, 8, 63, 64, 65, 1000, 4097}) {
    expectLayout(AllocAlignedComplex64(n), n);
    expectLayout(AllocAlignedComplex128(n), n);
  }
}

TEST(AlignedAllocation, AlignPtrRoundsUpToTheNextMultipleOf64) {
  // The block is itself aligned, so offsets within it round just as addresses do. The largest
  // offset, 128, leaves the result well inside the 256 bytes.
  alignas(64) static std::byte block[256];
  for (std::size_t offset = 0; offset <= 128; ++offset) {
    // Offset 1 gives 64 / 64 * 64 = 64, offset 64 gives 127 / 64 * 64 = 64, and offset 65 gives
    // 128.
    const std::size_t expected = (offset + 63) / 64 * 64;
    EXPECT_EQ(AlignPtr(block + offset), block + expected) << offset;
  }
}

TEST(AlignedAllocationDeathTest, AnUnaddressableSizeIsFatal) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // The smallest counts whose byte size plus the 63 bytes of slack no longer fit.
  constexpr auto kSizeMax = std::numeric_limits<std::size_t>::max();
  // With a 64-bit size_t this is 2^61 - 7: times 8 it is 2^64 - 56, which still fits, but adding
  // 63 wraps.
  constexpr auto kFirstTooMany64 = static_cast<std::int64_t>((kSizeMax - 63) / 8 + 1);
  constexpr auto kFirstTooMany128 = static_cast<std::int64_t>((kSizeMax - 63) / 16 + 1);
  // EXPECT_DEATH runs the call in a child process and matches the pattern against its stderr.
  EXPECT_DEATH(AllocAlignedComplex64(kMax), "^tessel: ");
  EXPECT_DEATH(AllocAlignedComplex128(kMax), "^tessel: ");
  EXPECT_DEATH(AllocAlignedComplex64(kFirstTooMany64), "^tessel: ");
  EXPECT_DEATH(AllocAlignedComplex128(kFirstTooMany128), "^tessel: ");
}

}  // namespace
}  // namespace tessel::memory
