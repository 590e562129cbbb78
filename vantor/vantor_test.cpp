/*
 * Checks the catalogue that Initialize builds and Release empties, comparing each stored entry
 * with what its level's Entry function returns. The registry tests share the process-wide
 * registry, so each calls Initialize first instead of relying on what an earlier test left there.
 * If the entries are already registered, that call changes nothing.
 */
#include "vantor/vantor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/generic/ops.h"
#include "vantor/internal/registry/op_registry.h"

namespace vantor {
namespace {

using registry::OpEntry;

// Every slot of `got` holds the function of `want`, slot by slot in order.
void expectSameSlots(const OpEntry& got, const OpEntry& want) {
  // Slots are compared as function pointers, so two empty slots also match. The list is written
  // out by hand: a new item in op_list.h needs its own line here, or its slot goes unchecked.
  EXPECT_EQ(got.AddBlock, want.AddBlock);
  EXPECT_EQ(got.AddBlockInPlace, want.AddBlockInPlace);
  EXPECT_EQ(got.MulBlock, want.MulBlock);
  EXPECT_EQ(got.MulBlockInPlace, want.MulBlockInPlace);
  EXPECT_EQ(got.ScaleBlock, want.ScaleBlock);
  EXPECT_EQ(got.ScaleBlockInPlace, want.ScaleBlockInPlace);
  EXPECT_EQ(got.AddMulBlock, want.AddMulBlock);
  EXPECT_EQ(got.MulAddBlock, want.MulAddBlock);
  EXPECT_EQ(got.AddScaledBlockInPlace, want.AddScaledBlockInPlace);
  EXPECT_EQ(got.MaxAbs, want.MaxAbs);
  EXPECT_EQ(got.Sum, want.Sum);
  EXPECT_EQ(got.DotProduct, want.DotProduct);
  EXPECT_EQ(got.Magnitude, want.Magnitude);
  EXPECT_EQ(got.Power, want.Power);
  EXPECT_EQ(got.GenerateTPDF, want.GenerateTPDF);
  EXPECT_EQ(got.AddDitherTPDF, want.AddDitherTPDF);
  EXPECT_EQ(got.RotateDecayComplexF32, want.RotateDecayComplexF32);
  EXPECT_EQ(got.RotateDecayAccumulateF32, want.RotateDecayAccumulateF32);
}

TEST(Initialize, RegistersAVX2ThenSSE2ThenGenericOnce) {
  Initialize();
  Initialize();  // idempotent
  const std::vector<OpEntry> entries = registry::Global->Entries();
  // A wrong count ends the test here, before the loop below indexes three entries.
  ASSERT_EQ(entries.size(), 3u);

  struct Want {
    const char* name;
    int level;
    int priority;
  } want[] = {{"avx2", 3, 20}, {"sse2", 1, 10}, {"generic", 0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].Name, want[i].name);
    EXPECT_EQ(entries[i].SIMDLevel, want[i].level);
    EXPECT_EQ(entries[i].Priority, want[i].priority);
  }

  // The slots hold each level's own operations, under the slot names.
  expectSameSlots(entries[0], avx2::Entry());
  expectSameSlots(entries[1], sse2::Entry());
  expectSameSlots(entries[2], generic::Entry());
  // Comparing with Entry() alone would miss a slot wired to the wrong function, because both sides
  // would carry the same mistake. These lines name the expected functions directly.
  EXPECT_EQ(entries[0].AddBlock, &avx2::AddBlock);
  EXPECT_EQ(entries[0].AddScaledBlockInPlace, &avx2::AddScaledBlockInPlace);
  EXPECT_EQ(entries[0].RotateDecayAccumulateF32, &avx2::RotateDecayAccumulateF32);
  EXPECT_EQ(entries[1].MulAddBlock, &sse2::MulAddBlock);
  EXPECT_EQ(entries[1].DotProduct, &sse2::DotProduct);
  EXPECT_EQ(entries[2].MaxAbs, &generic::MaxAbs);
  EXPECT_EQ(entries[2].AddScaledBlockInPlace, &generic::AddScaledBlockInPlace);
}

TEST(Release, EmptiesTheRegistryAndInitializeRegistersOnceAgain) {
  Initialize();
  Release();
  EXPECT_TRUE(registry::Global->Entries().empty());
  Initialize();
  // The first call after Release registers three entries and this one returns early; registering
  // again would give six.
  Initialize();
  const std::vector<OpEntry> entries = registry::Global->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "avx2");
  EXPECT_EQ(entries[2].Name, "generic");
}

TEST(Initialize, OnlyTheSSE2EntryLeavesASlotEmpty) {
  Initialize();
  for (const OpEntry& e : registry::Global->Entries()) {
    const bool sse2 = e.Name == "sse2";
    // The expected result is the flag itself: the slot must be empty for sse2 and filled for the
    // other two levels.
    EXPECT_EQ(e.AddScaledBlockInPlace == nullptr, sse2) << e.Name;
    // The slots have different function types, so each is cast to const void* to fit one array.
    // AddScaledBlockInPlace is left out because the line above has checked it.
    const void* slots[] = {
        reinterpret_cast<const void*>(e.AddBlock),
        reinterpret_cast<const void*>(e.AddBlockInPlace),
        reinterpret_cast<const void*>(e.MulBlock),
        reinterpret_cast<const void*>(e.MulBlockInPlace),
        reinterpret_cast<const void*>(e.ScaleBlock),
        reinterpret_cast<const void*>(e.ScaleBlockInPlace),
        reinterpret_cast<const void*>(e.AddMulBlock),
        reinterpret_cast<const void*>(e.MulAddBlock),
        reinterpret_cast<const void*>(e.MaxAbs),
        reinterpret_cast<const void*>(e.Sum),
        reinterpret_cast<const void*>(e.DotProduct),
        reinterpret_cast<const void*>(e.Magnitude),
        reinterpret_cast<const void*>(e.Power),
        reinterpret_cast<const void*>(e.GenerateTPDF),
        reinterpret_cast<const void*>(e.AddDitherTPDF),
        reinterpret_cast<const void*>(e.RotateDecayComplexF32),
        reinterpret_cast<const void*>(e.RotateDecayAccumulateF32),
    };
    for (const void* slot : slots) EXPECT_NE(slot, nullptr) << e.Name;
  }
}

TEST(LengthMismatch, IsTheRegistrysLogicError) {
  // A changed base class stops compilation here, since handlers for std::logic_error depend on it.
  static_assert(std::is_base_of_v<std::logic_error, LengthMismatch>);
  EXPECT_STREQ(LengthMismatch().what(), "vantor: slice length mismatch");
}

}  // namespace
}  // namespace vantor
