// Every size's full list in each registry, best first as the registry keeps
// it, entry by entry: signature, priority and kernel type, written out from
// the registration table and ranked by level (the AVX-512 radix-2 driver at
// avx2), then priority, ties in registration order. Swapping two priorities
// or kernel types, or adding, dropping or moving an entry, changes a list.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "tessel/initialize.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::registration {
namespace {

// Hand-written lists of what each registry should hold are compared with what it does hold after
// Initialize. Each test passes its registry and its lists to one shared check, which first
// compares the sizes, then reduces each size's entries to signature, priority and kernel type and
// compares them in order. The same check then asks for a few sizes that have no codelets. The
// lists cover all SIMD levels whatever the processor, so a change to the registration tables has
// to be matched here.
struct Ranked {
  std::string_view signature;
  int priority;
  KernelType type;

  // Comparing two vectors of Ranked relies on this. The signatures are compared by their
  // characters, not by address, so a literal in the lists matches the registry's own text.
  bool operator==(const Ranked&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Ranked. Without it a failed comparison would print an entry as raw bytes; with it the first one
// begins {dit4_radix4_avx2, 5.
void PrintTo(const Ranked& r, std::ostream* os) {
  *os << "{" << r.signature << ", " << r.priority << ", " << String(r.type) << "}";
}

// The order of ranked is part of the expectation: the same entries in another order fail.
struct SizeList {
  std::int64_t size;
  std::vector<Ranked> ranked;
};

// Kernel type takes no part in the ranking. In the single list for 8 points, the AVX2 entries run
// Dit 12, Core 11, Dit 10, by priority alone.
constexpr KernelType Core = KernelType::Core;
constexpr KernelType Dit = KernelType::DIT;

// Single precision's expected lists, built on the first call and shared by reference afterwards.
// The sizes must stay in the order in which the registry reports them, here ascending, with 384
// between 256 and 512.
const std::vector<SizeList>& singleLists() {
  // Level outweighs priority: at 8 points the AVX-512 entry leads with 9, ahead of AVX2's 12 and
  // the generic 30. Within a level the higher priority wins, and equal ones keep their
  // registration order, as the two SSE3 entries with 17 at 128 points do. From 1024 points on, a
  // radix2_avx512 entry is ranked as AVX2, so its 10 puts it after radix4_avx2 with 90 but still
  // before SSE3 with 12.
  static const std::vector<SizeList> lists{
      {4, {{"dit4_radix4_avx2", 5, Dit}, {"dit4_radix4_sse2", 5, Dit}, {"dit4_radix4_generic", 0, Core}}},
      {8,
       {{"dit8_radix8_avx512", 9, Core},
        {"dit8_radix2_avx2", 12, Dit},
        {"dit8_radix8_avx2", 11, Core},
        {"dit8_radix4_avx2", 10, Dit},
        {"dit8_radix8_sse3", 30, Core},
        {"dit8_radix2_sse3", 18, Dit},
        {"dit8_radix8_generic", 30, Core},
        {"dit8_mixedradix_generic", 25, Dit},
        {"dit8_radix2_generic", 20, Dit}}},
      {16,
       {{"dit16_radix16_avx512", 50, Dit},
        {"dit16_radix2_avx2", 55, Dit},
        {"dit16_radix16_avx2", 50, Dit},
        {"dit16_radix16_sse3", 40, Dit},
        {"dit16_radix4_sse3", 18, Dit},
        {"dit16_radix2_sse3", 17, Dit},
        {"dit16_radix16_generic", 30, Dit},
        {"dit16_radix4_generic", 20, Dit},
        {"dit16_radix2_generic", 10, Dit}}},
      {32,
       {{"dit32_radix4_then2_avx512", 22, Dit},
        {"dit32_radix2_avx2", 30, Dit},
        {"dit32_radix32_avx2", 25, Core},
        {"dit32_radix4_then2_sse3", 19, Dit},
        {"dit32_radix2_sse3", 17, Dit},
        {"dit32_radix4_then2_generic", 10, Dit},
        {"dit32_radix32_generic", 5, Core},
        {"dit32_radix2_generic", 0, Dit}}},
      {64,
       {{"dit64_radix2_avx512", 30, Dit},
        {"dit64_radix4_avx512", 25, Dit},
        {"dit64_radix2_avx2", 26, Dit},
        {"dit64_radix4_sse3", 18, Dit},
        {"dit64_radix2_sse3", 17, Dit},
        {"dit64_radix4_generic", 20, Dit},
        {"dit64_radix2_generic", 0, Dit}}},
      {128,
       {{"dit128_radix8_then2_avx512", 30, Dit},
        {"dit128_radix4fused_avx2", 90, Dit},
        {"dit128_radix4_avx2", 80, Dit},
        {"dit128_radix4_then2_sse3", 17, Dit},
        {"dit128_radix2_sse3", 17, Dit},
        {"dit128_radix4_then2_generic", 15, Dit},
        {"dit128_radix2_generic", 0, Dit}}},
      {256,
       {{"dit256_radix8ladder_avx512", 50, Dit},
        {"dit256_radix8_then2_avx512", 30, Dit},
        {"dit256_radix8ladder_avx2", 95, Dit},
        {"dit256_radix4_avx2", 90, Dit},
        {"dit256_radix4_sse3", 12, Dit},
        {"dit256_radix2_sse3", 10, Dit},
        {"dit256_radix8ladder_generic", 50, Dit},
        {"dit256_radix4_generic", 20, Dit},
        {"dit256_radix2_generic", 10, Dit},
        {"dit256_splitradix_generic", 1, Dit}}},
      {384, {{"dit384_mixed_avx2", 25, Dit}, {"dit384_mixed_generic", 20, Dit}}},
      {512,
       {{"dit512_radix8ladder_avx512", 50, Dit},
        {"dit512_radix8ladder_avx2", 95, Dit},
        {"dit512_radix4_avx2", 90, Dit},
        {"dit512_radix4_then2_sse3", 12, Dit},
        {"dit512_radix2_sse3", 10, Dit},
        {"dit512_radix8ladder_generic", 50, Dit},
        {"dit512_radix4_then2_generic", 45, Dit},
        {"dit512_radix8_generic", 30, Dit},
        {"dit512_radix2_generic", 10, Dit},
        {"dit512_radix16x32_generic", 1, Dit},
        {"dit512_splitradix_generic", 1, Dit}}},
      {1024,
       {{"dit1024_radix8ladder_avx512", 50, Dit},
        {"dit1024_radix8ladder_avx2", 95, Dit},
        {"dit1024_radix4_avx2", 90, Dit},
        {"dit1024_radix2_avx512", 10, Dit},
        {"dit1024_radix4_sse3", 12, Dit},
        {"dit1024_radix8ladder_generic", 50, Dit},
        {"dit1024_radix4_generic", 30, Dit},
        {"dit1024_radix32x32_generic", 1, Dit},
        {"dit1024_splitradix_generic", 1, Dit}}},
      {2048,
       {{"dit2048_radix8ladder_avx512", 50, Dit},
        {"dit2048_radix8ladder_avx2", 95, Dit},
        {"dit2048_radix4fused_avx2", 90, Dit},
        {"dit2048_radix4_avx2", 80, Dit},
        {"dit2048_radix4_then2_sse3", 12, Dit},
        {"dit2048_radix8ladder_generic", 50, Dit},
        {"dit2048_radix4_then2_generic", 20, Dit},
        {"dit2048_splitradix_generic", 1, Dit}}},
      {4096,
       {{"dit4096_radix8ladder_avx512", 50, Dit},
        {"dit4096_radix4_avx2", 90, Dit},
        {"dit4096_radix2_avx512", 10, Dit},
        {"dit4096_radix4_sse3", 12, Dit},
        {"dit4096_radix8ladder_generic", 50, Dit},
        {"dit4096_radix4_generic", 30, Dit},
        {"dit4096_splitradix_generic", 1, Dit}}},
      {8192,
       {{"dit8192_radix8ladder_avx512", 50, Dit},
        {"dit8192_radix4_avx2", 90, Dit},
        {"dit8192_radix2_avx512", 10, Dit},
        {"dit8192_radix4_then2_sse3", 12, Dit},
        {"dit8192_radix8ladder_generic", 50, Dit},
        {"dit8192_radix4_then2_generic", 35, Dit},
        {"dit8192_splitradix_generic", 1, Dit}}},
      {16384,
       {{"dit16384_radix8ladder_avx512", 50, Dit},
        {"dit16384_radix4_avx2", 90, Dit},
        {"dit16384_radix2_avx512", 10, Dit},
        {"dit16384_radix4_sse3", 12, Dit},
        {"dit16384_radix8ladder_generic", 50, Dit},
        {"dit16384_radix4_generic", 30, Dit},
        {"dit16384_splitradix_generic", 1, Dit}}},
      {32768,
       {{"dit32768_radix8ladder_avx512", 50, Dit},
        {"dit32768_radix4_avx2", 90, Dit},
        {"dit32768_radix4_then2_sse3", 12, Dit},
        {"dit32768_radix4_then2_generic", 20, Dit},
        {"dit32768_splitradix_generic", 1, Dit}}},
      {65536, {{"dit65536_radix4_avx2", 90, Dit}, {"dit65536_radix4_generic", 20, Dit}}},
  };
  return lists;
}

// Double precision's expected lists, kept and ordered like the single ones. They are written out
// separately because the two registries differ in entries and priorities: the SSE entries here are
// all sse2, there is no radix2_avx512 entry, and 1024 points has no generic radix-8 ladder.
const std::vector<SizeList>& doubleLists() {
  // A negative priority does not move an entry below a lower level: dit4_radix4_avx512 has -1 and
  // still comes before the AVX2 entry with 5. These lists show the order kept, not what a lookup
  // picks.
  static const std::vector<SizeList> lists{
      {4,
       {{"dit4_radix4_avx512", -1, Core},
        {"dit4_radix4_avx2", 5, Dit},
        {"dit4_radix4_sse2", 5, Dit},
        {"dit4_radix4_generic", 0, Core}}},
      {8,
       {{"dit8_radix8_avx512", 10, Core},
        {"dit8_radix8_avx2", 35, Core},
        {"dit8_radix4_avx2", 30, Dit},
        {"dit8_radix2_avx2", 25, Dit},
        {"dit8_radix8_sse2", 30, Core},
        {"dit8_radix4_sse2", 18, Dit},
        {"dit8_radix2_sse2", 17, Dit},
        {"dit8_radix8_generic", 30, Core},
        {"dit8_mixedradix_generic", 25, Dit},
        {"dit8_radix2_generic", 20, Dit}}},
      {16,
       {{"dit16_radix4_avx512", 30, Dit},
        {"dit16_radix4_avx2", 90, Dit},
        {"dit16_radix4_sse2", 18, Dit},
        {"dit16_radix2_sse2", 17, Dit},
        {"dit16_radix16_generic", 30, Dit},
        {"dit16_radix4_generic", 20, Dit},
        {"dit16_radix2_generic", 10, Dit}}},
      {32,
       {{"dit32_radix4_then2_avx512", 22, Dit},
        {"dit32_radix4_avx2", 90, Dit},
        {"dit32_radix4_then2_sse2", 19, Dit},
        {"dit32_radix2_sse2", 17, Dit},
        {"dit32_radix4_then2_generic", 15, Dit},
        {"dit32_radix32_generic", 5, Core},
        {"dit32_radix2_generic", 0, Dit}}},
      {64,
       {{"dit64_radix4_avx512", 25, Dit},
        {"dit64_radix4_avx2", 90, Dit},
        {"dit64_radix4_sse2", 19, Dit},
        {"dit64_radix2_sse2", 18, Dit},
        {"dit64_radix4_generic", 20, Dit},
        {"dit64_radix2_generic", 0, Dit}}},
      {128,
       {{"dit128_radix4_then2_avx512", 25, Dit},
        {"dit128_radix4fused_avx2", 90, Dit},
        {"dit128_radix4_avx2", 80, Dit},
        {"dit128_radix4_then2_sse2", 18, Dit},
        {"dit128_radix2_sse2", 17, Dit},
        {"dit128_radix4_then2_generic", 15, Dit},
        {"dit128_radix2_generic", 0, Dit}}},
      {256,
       {{"dit256_radix8ladder_avx512", 50, Dit},
        {"dit256_radix4_avx2", 90, Dit},
        {"dit256_radix4_sse2", 18, Dit},
        {"dit256_radix2_sse2", 12, Dit},
        {"dit256_radix8ladder_generic", 50, Dit},
        {"dit256_radix4_generic", 20, Dit},
        {"dit256_radix2_generic", 10, Dit},
        {"dit256_splitradix_generic", 1, Dit}}},
      {384, {{"dit384_mixed_avx2", 25, Dit}, {"dit384_mixed_generic", 20, Dit}}},
      {512,
       {{"dit512_radix8ladder_avx512", 50, Dit},
        {"dit512_radix8ladder_avx2", 95, Dit},
        {"dit512_radix4_avx2", 90, Dit},
        {"dit512_radix4_then2_sse2", 12, Dit},
        {"dit512_radix2_sse2", 10, Dit},
        {"dit512_radix8ladder_generic", 50, Dit},
        {"dit512_radix4_then2_generic", 45, Dit},
        {"dit512_radix8_generic", 35, Dit},
        {"dit512_radix2_generic", 10, Dit},
        {"dit512_radix16x32_generic", 1, Dit},
        {"dit512_splitradix_generic", 1, Dit}}},
      {1024,
       {{"dit1024_radix8ladder_avx512", 50, Dit},
        {"dit1024_radix4_avx2", 90, Dit},
        {"dit1024_radix4_sse2", 12, Dit},
        {"dit1024_radix4_generic", 30, Dit},
        {"dit1024_radix32x32_generic", 1, Dit},
        {"dit1024_splitradix_generic", 1, Dit}}},
      {2048,
       {{"dit2048_radix8ladder_avx512", 50, Dit},
        {"dit2048_radix8ladder_avx2", 95, Dit},
        {"dit2048_radix4_avx2", 90, Dit},
        {"dit2048_radix4_then2_sse2", 12, Dit},
        {"dit2048_radix8ladder_generic", 50, Dit},
        {"dit2048_radix4_then2_generic", 20, Dit},
        {"dit2048_splitradix_generic", 1, Dit}}},
      {4096,
       {{"dit4096_radix8ladder_avx512", 50, Dit},
        {"dit4096_radix4_avx2", 90, Dit},
        {"dit4096_radix4_sse2", 12, Dit},
        {"dit4096_radix8ladder_generic", 50, Dit},
        {"dit4096_radix4_generic", 30, Dit},
        {"dit4096_splitradix_generic", 1, Dit}}},
      {8192,
       {{"dit8192_radix8ladder_avx512", 50, Dit},
        {"dit8192_radix4_avx2", 90, Dit},
        {"dit8192_radix4_then2_sse2", 12, Dit},
        {"dit8192_radix8ladder_generic", 50, Dit},
        {"dit8192_radix4_then2_generic", 35, Dit},
        {"dit8192_splitradix_generic", 1, Dit}}},
      {16384,
       {{"dit16384_radix8ladder_avx512", 50, Dit},
        {"dit16384_radix4_avx2", 90, Dit},
        {"dit16384_radix4_sse2", 12, Dit},
        {"dit16384_radix8ladder_generic", 50, Dit},
        {"dit16384_radix4_generic", 30, Dit},
        {"dit16384_splitradix_generic", 1, Dit}}},
      {32768,
       {{"dit32768_radix8ladder_avx512", 50, Dit},
        {"dit32768_radix8ladder_avx2", 95, Dit},
        {"dit32768_radix4_avx2", 90, Dit},
        {"dit32768_radix4_then2_sse2", 12, Dit},
        {"dit32768_radix4_then2_generic", 20, Dit},
        {"dit32768_splitradix_generic", 1, Dit}}},
      {65536, {{"dit65536_radix4_avx2", 90, Dit}, {"dit65536_radix4_generic", 20, Dit}}},
  };
  return lists;
}

// Checks one registry against its lists. The expectations are non-fatal, so one run reports every
// size that differs instead of stopping at the first.
template <typename C>
void expectRankedLists(const registry::CodeletRegistry<C>& r, const std::vector<SizeList>& want) {
  // Only the sizes are gathered here, to be compared as a whole before any list is looked at.
  std::vector<std::int64_t> sizes;
  for (const SizeList& list : want) sizes.push_back(list.size);
  // This catches a size that is registered but has no list, which the loop below would never
  // visit, as well as a list whose size is not registered.
  EXPECT_EQ(r.Sizes(), sizes);
  for (const SizeList& list : want) {
    // The trace adds the size to a failure message; the comparison alone would not say which list
    // it came from.
    SCOPED_TRACE(list.size);
    std::vector<Ranked> got;
    // Entries takes no processor features, so AVX-512 entries are compared on a machine without
    // AVX-512 too. Nothing is called through an entry here, only its fields are read.
    for (const registry::CodeletEntry<C>& e : r.Entries(list.size))
      got.push_back({e.Signature, e.Priority, e.KernelType});
    // Whole vectors are compared, so a missing, extra or moved entry fails, as does a changed
    // priority or kernel type.
    EXPECT_EQ(got, list.ranked);
  }
  // Sizes outside the lists: 2 and 3 lie below the smallest, 4, and 131072 is twice the largest,
  // 65536.
  for (const std::int64_t size : {2, 3, 131072}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(r.Has(size));
    // Asking for an unregistered size has to give an empty list, not a failure.
    EXPECT_TRUE(r.Entries(size).empty());
    // Lookup reports a missing size with a null pointer, so its callers have to test the result.
    EXPECT_EQ(r.Lookup(size, cpu::DetectFeatures()), nullptr);
  }
}

TEST(RankedCodeletLists, EverySizeOfTheSingleRegistryListsItsEntriesBestFirst) {
  // The registry is read only after this call. Both tests make it, since either may run alone or
  // first. When they run in one process the second call must leave the lists as they were, because
  // each signature is expected once per size.
  Initialize();
  // The registry and the lists have to be of the same precision. The compiler checks only the
  // registry's type, as both sets of lists have the same one.
  expectRankedLists(registry::Registry64, singleLists());
}

TEST(RankedCodeletLists, EverySizeOfTheDoubleRegistryListsItsEntriesBestFirst) {
  // Repeated here so that this test does not depend on the single-precision one having run.
  Initialize();
  expectRankedLists(registry::Registry128, doubleLists());
}

}  // namespace
}  // namespace tessel::registration
