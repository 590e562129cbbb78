/*
 * Tests the cache from one thread: sharing, separation by key, clearing, and requests that yield
 * no table. prepareCounting() counts its calls in `builds` and fills the table with size and
 * direction, so the counter tells a hit from a build and the values tell which key was served. The
 * counter is shared, so a test that checks it sets it to zero first. The last test runs the real
 * radix-8 functions instead.
 */
#include "tessel/internal/kernels/prepared_twiddle_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/memory/aligned.h"
#include "tests/support/allocation_counter.h"

namespace tessel::kernels {
namespace {

// Each test uses signatures of its own: the process-wide caches forget only
// when the library is released.

std::atomic<int> builds{0};

std::int64_t sizeTwice(std::int64_t n) { return 2 * n; }
std::int64_t sizeNone(std::int64_t) { return 0; }
std::int64_t sizeNegative(std::int64_t) { return -3; }

template <typename C>
void prepareCounting(std::int64_t n, bool inverse, std::span<C> dst) {
  builds.fetch_add(1);
  for (std::size_t i = 0; i < dst.size(); ++i) {
    // For n = 64 every element is {64, 1} forward and {64, -1} inverse.
    dst[i] = C{static_cast<RealOfT<C>>(n), static_cast<RealOfT<C>>(inverse ? -1 : 1)};
  }
}

TEST(PreparedTwiddleCache, OneKeyIsBuiltOnceAndSharedByEveryCall) {
  builds = 0;
  const auto first = preparedTwiddleCache64.get(64, false, "same_key", sizeTwice, prepareCounting<Complex64>,
                                                memory::AllocAlignedComplex64);
  const auto second = preparedTwiddleCache64.get(64, false, "same_key", sizeTwice, prepareCounting<Complex64>,
                                                 memory::AllocAlignedComplex64);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first.data(), second.data());
  // sizeTwice(64) is 128, so index 127 below is the last element of the table.
  ASSERT_EQ(first.size(), 128u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.data()) % 64, 0u);
  EXPECT_EQ(first[127], (Complex64{64, 1}));
  // Counting starts after the table exists, so only the hit is measured. The lookup compares the
  // signature as a view and needs no string of its own.
  const testsupport::CountAllocations counter;
  const auto hit = preparedTwiddleCache64.get(64, false, "same_key", sizeTwice, prepareCounting<Complex64>,
                                              memory::AllocAlignedComplex64);
  EXPECT_EQ(counter.count(), 0) << "a hit allocates";
  EXPECT_EQ(hit.data(), first.data());
}

// A cache of the test's own, cleared at the end: the leak checker of the
// sanitizer build sees whether clear() frees every table and snapshot.
TEST(PreparedTwiddleCache, ClearForgetsEveryTableAndLaterCallsBuildAnew) {
  preparedTwiddleCache<Complex64> cache;
  builds = 0;
  auto get = [&](std::int64_t n) {
    return cache.get(n, false, "cleared", sizeTwice, prepareCounting<Complex64>, memory::AllocAlignedComplex64);
  };
  EXPECT_EQ(get(32)[0], (Complex64{32, 1}));
  // 16 sorts before 32, so this item has to go in ahead of the one already there.
  EXPECT_EQ(get(16)[0], (Complex64{16, 1}));
  cache.clear();
  // The second clear finds no snapshot and must do nothing.
  cache.clear();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(get(16)[31], (Complex64{16, 1}));
  EXPECT_EQ(get(16).size(), 32u);
  // Two builds came before the clear and one after it; the second get(16) since then was a hit.
  EXPECT_EQ(builds, 3);
  cache.clear();
}

TEST(PreparedTwiddleCache, DirectionSignatureAndSizeEachMakeTheirOwnTable) {
  builds = 0;
  auto get = [](std::int64_t n, bool inverse, const char* signature) {
    return preparedTwiddleCache128.get(n, inverse, signature, sizeTwice, prepareCounting<Complex128>,
                                       memory::AllocAlignedComplex128);
  };
  // Each of the three requests after this one changes a single part of the key, so a part left out
  // of the comparison would show up as a shared table.
  const auto base = get(256, false, "dit256_radix8ladder_generic_keys");
  const auto otherDirection = get(256, true, "dit256_radix8ladder_generic_keys");
  const auto otherSignature = get(256, false, "dit256_radix8ladder_avx2_keys");
  const auto otherSize = get(512, false, "dit256_radix8ladder_generic_keys");
  EXPECT_EQ(builds, 4);
  EXPECT_NE(base.data(), otherDirection.data());
  EXPECT_NE(base.data(), otherSignature.data());
  EXPECT_NE(base.data(), otherSize.data());
  EXPECT_EQ(otherDirection[0], (Complex128{256, -1}));
  EXPECT_EQ(otherSize.size(), 1024u);
  // Each is still the one built first for its key.
  EXPECT_EQ(get(256, true, "dit256_radix8ladder_generic_keys").data(), otherDirection.data());
  // Later insertions copied the list of items but not the tables, so the first address still
  // holds.
  EXPECT_EQ(get(256, false, "dit256_radix8ladder_generic_keys").data(), base.data());
  EXPECT_EQ(builds, 4);
}

// Nothing is stored without a table: a later call with a size function that
// gives one builds it.
TEST(PreparedTwiddleCache, NoTableIsAnEmptyViewAndStoresNothing) {
  struct Case {
    std::string what;
    preparedTwiddleCache<Complex64>::SizeFunc size;
    preparedTwiddleCache<Complex64>::PrepareFunc prepare;
  };
  // The first two rows call the size function and stop at a count below 1; the last two return
  // before any lookup.
  const Case cases[] = {{"size function gives 0", sizeNone, prepareCounting<Complex64>},
                        {"size function gives -3", sizeNegative, prepareCounting<Complex64>},
                        {"no prepare function", sizeTwice, nullptr},
                        {"no size function", nullptr, prepareCounting<Complex64>}};
  for (const Case& c : cases) {
    const std::string signature = "nothing_stored_" + c.what;
    builds = 0;
    EXPECT_TRUE(preparedTwiddleCache64.get(32, false, signature, c.size, c.prepare, memory::AllocAlignedComplex64)
                    .empty())
        << c.what;
    EXPECT_EQ(builds, 0) << c.what;
    // This is the same key as the refused request. Had an empty entry been stored for it, this
    // call would be a hit and `builds` would stay 0.
    const auto later = preparedTwiddleCache64.get(32, false, signature, sizeTwice, prepareCounting<Complex64>,
                                                  memory::AllocAlignedComplex64);
    EXPECT_EQ(later.size(), 64u) << c.what;
    EXPECT_EQ(builds, 1) << c.what;
  }
}

TEST(PreparedTwiddleCache, HoldsTheRadix8TableAsPrepared) {
  for (const bool inverse : {false, true}) {
    const auto cached = preparedTwiddleCache64.get(2048, inverse, "dit2048_radix8ladder_generic", twiddleSizeRadix8,
                                                   prepareTwiddleRadix8Complex64, memory::AllocAlignedComplex64);
    // The table for 2048 has 2048 + 8 elements. std::equal gets both ends of both ranges, so a
    // cached table of another length fails too.
    std::vector<Complex64> direct(2056);
    prepareTwiddleRadix8Complex64(2048, inverse, direct);
    EXPECT_TRUE(std::equal(cached.begin(), cached.end(), direct.begin(), direct.end()));
  }
  // There is no table for 12, so here the real size function leads to the empty view.
  EXPECT_TRUE(preparedTwiddleCache64
                  .get(12, false, "dit12_radix8ladder_generic", twiddleSizeRadix8, prepareTwiddleRadix8Complex64,
                       memory::AllocAlignedComplex64)
                  .empty());
}

}  // namespace
}  // namespace tessel::kernels
