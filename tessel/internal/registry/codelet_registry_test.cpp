/*
 * Checks the order of the lists, the choice Lookup makes under different processor features, and
 * the lifetime of what the registry hands out. Most tests fill a fresh registry with stub entries
 * from makeEntry, then compare signatures, which serve as readable names, against the expected
 * order or winner. These typed tests run once for each precision. Two plain tests at the end cover
 * the level gate by itself and show that lookups do not allocate.
 */
#include "tessel/internal/registry/codelet_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace tessel::registry {
namespace {

using tessel::SIMDLevel;

// The stubs are never called; only their addresses matter. Forward and inverse are separate
// functions so that the two fields of an entry differ.
template <typename C>
bool ForwardStub(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>) {
  return true;
}
template <typename C>
bool InverseStub(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>) {
  return true;
}

// With the default arguments an entry ranks by its own level. The twiddle functions stay null,
// since neither ordering nor lookup reads them.
template <typename C>
CodeletEntry<C> makeEntry(std::int64_t size, std::string_view signature, SIMDLevel level, int priority,
                          SIMDLevel rankLevel = SIMDLevel::Generic, bool rankBelowGeneric = false) {
  CodeletEntry<C> e;
  e.Size = size;
  e.Forward = ForwardStub<C>;
  e.Inverse = InverseStub<C>;
  e.Algorithm = KernelDITFallback;
  e.SIMDLevel = level;
  e.Signature = signature;
  e.Priority = priority;
  e.KernelType = KernelType::DIT;
  e.RankLevel = rankLevel;
  e.RankBelowGeneric = rankBelowGeneric;
  return e;
}

// A bare AVX2 in this file is a processor flag from this list, while an entry's level is always
// written SIMDLevel::AVX2.
enum Feature { SSE2, SSE3, AVX2, FMA, AVX512, NEON, ForceGeneric };

// Sets the flags named and implies almost nothing: AVX2 also turns on HasAVX, but neither SSE3 nor
// FMA. This lets a test describe processors that do not exist, such as one with AVX512 alone.
cpu::Features features(std::initializer_list<Feature> on) {
  cpu::Features f;
  f.HasSSE = true;
  f.Architecture = "amd64";
  for (Feature feature : on) {
    switch (feature) {
      case SSE2: f.HasSSE2 = true; break;
      case SSE3: f.HasSSE3 = true; break;
      case AVX2: f.HasAVX = f.HasAVX2 = true; break;
      case FMA: f.HasFMA = true; break;
      case AVX512: f.HasAVX512 = true; break;
      case NEON: f.HasNEON = true; break;
      case ForceGeneric: f.ForceGeneric = true; break;
    }
  }
  return f;
}

// Holds the x86 flags but not NEON, so a NEON entry is refused even under this record.
const cpu::Features kEverything = features({SSE2, SSE3, AVX2, FMA, AVX512});
const cpu::Features kHaswell = features({SSE2, SSE3, AVX2, FMA});
// Fails the AVX2 level, which needs both flags, so lookups under this record fall to SSE3 entries.
const cpu::Features kHaswellWithoutFMA = features({SSE2, SSE3, AVX2});
const cpu::Features kWestmere = features({SSE2, SSE3});
const cpu::Features kSSE2Only = features({SSE2});
const cpu::Features kNothing = features({});

// Turns a null result into the text "(none)", so a missing entry can be compared and printed like
// any signature.
template <typename C>
std::string lookupSignature(const CodeletRegistry<C>& registry, std::int64_t size, const cpu::Features& f) {
  const CodeletEntry<C>* e = registry.Lookup(size, f);
  return e ? std::string(e->Signature) : "(none)";
}

template <typename C>
std::vector<std::string> signatures(std::span<const CodeletEntry<C>> entries) {
  std::vector<std::string> out;
  for (const CodeletEntry<C>& e : entries) out.emplace_back(e.Signature);
  return out;
}

template <typename C>
class CodeletRegistryTest : public ::testing::Test {
 protected:
  // Size 64 holds every kind of entry, registered out of order.
  void registerMixedList() {
    for (const CodeletEntry<C>& e : {
             makeEntry<C>(64, "gen_0", SIMDLevel::Generic, 0),
             makeEntry<C>(64, "below", SIMDLevel::AVX2, 100, SIMDLevel::Generic, true),
             makeEntry<C>(64, "s2", SIMDLevel::SSE2, 5),
             makeEntry<C>(64, "a2_tie1", SIMDLevel::AVX2, 20),
             makeEntry<C>(64, "a512_as_a2", SIMDLevel::AVX512, 10, SIMDLevel::AVX2),
             makeEntry<C>(64, "s3", SIMDLevel::SSE3, 5),
             makeEntry<C>(64, "a2_tie2", SIMDLevel::AVX2, 20),
             makeEntry<C>(64, "gen_hi", SIMDLevel::Generic, 40),
             makeEntry<C>(64, "a512_top", SIMDLevel::AVX512, 50),
             makeEntry<C>(64, "a2_hi", SIMDLevel::AVX2, 90),
         })
      registry.Register(e);
  }

  // GoogleTest builds a new fixture object for each test, so no registrations carry over from one
  // to the next.
  CodeletRegistry<C> registry;
};

using ElementTypes = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(CodeletRegistryTest, ElementTypes);

TYPED_TEST(CodeletRegistryTest, NewRegistryAndUnknownSizesGiveNone) {
  EXPECT_EQ(this->registry.Lookup(16, kEverything), nullptr);
  EXPECT_FALSE(this->registry.Has(16));
  EXPECT_TRUE(this->registry.Entries(16).empty());
  EXPECT_TRUE(this->registry.Sizes().empty());

  this->registerMixedList();
  // Size 3 sorts before 64, so the search stops at a list of another size and must still report
  // nothing.
  EXPECT_EQ(this->registry.Lookup(3, kEverything), nullptr);
  EXPECT_FALSE(this->registry.Has(3));
  EXPECT_TRUE(this->registry.Has(64));
}

TYPED_TEST(CodeletRegistryTest, ListIsBestFirstByRankPriorityAndRegistrationOrder) {
  this->registerMixedList();
  // Both special placements show here. "a512_as_a2" ranks as AVX2, where its priority of 10 puts
  // it behind the two entries of 20. "below" comes last despite its priority of 100, because its
  // rank is under that of the generic entries.
  const std::vector<std::string> expected = {"a512_top", "a2_hi", "a2_tie1", "a2_tie2", "a512_as_a2",
                                             "s3",       "s2",    "gen_hi",  "gen_0",   "below"};
  EXPECT_EQ(signatures<TypeParam>(this->registry.Entries(64)), expected);
}

TYPED_TEST(CodeletRegistryTest, LookupTakesTheFirstEntryTheFeaturesAllow) {
  this->registerMixedList();
  struct Case {
    const char* name;
    cpu::Features features;
    const char* expected;
  };
  // Each expected name is the first in the sorted list whose own level passes. Without FMA, for
  // example, "a512_top" is refused for want of AVX-512, the three AVX2 entries for want of FMA and
  // "a512_as_a2" again for want of AVX-512, which leaves "s3".
  const Case cases[] = {
      {"everything", kEverything, "a512_top"},
      {"AVX2 and FMA", kHaswell, "a2_hi"},
      {"AVX2 without FMA falls to SSE3", kHaswellWithoutFMA, "s3"},
      {"AVX-512 needs nothing else", features({AVX512}), "a512_top"},
      {"SSE3", kWestmere, "s3"},
      {"SSE3 without SSE2", features({SSE3}), "s3"},
      {"SSE2 only", kSSE2Only, "s2"},
      {"nothing", kNothing, "gen_hi"},
      {"NEON is no x86 level", features({NEON}), "gen_hi"},
      {"force generic", features({SSE2, SSE3, AVX2, FMA, AVX512, ForceGeneric}), "gen_hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookupSignature(this->registry, 64, c.features), c.expected);
  }
}

TYPED_TEST(CodeletRegistryTest, EqualRankAndPriorityReturnsTheEarlierRegistration) {
  using C = TypeParam;
  this->registry.Register(makeEntry<C>(16, "first", SIMDLevel::AVX2, 20));
  this->registry.Register(makeEntry<C>(16, "second", SIMDLevel::AVX2, 20));
  this->registry.Register(makeEntry<C>(16, "first", SIMDLevel::AVX2, 20));  // same signature: kept beside
  EXPECT_EQ(signatures<C>(this->registry.Entries(16)), (std::vector<std::string>{"first", "second", "first"}));
  // Entries 0 and 2 have identical contents, so only the address shows that the earlier one was
  // returned.
  EXPECT_EQ(this->registry.Lookup(16, kHaswell), &this->registry.Entries(16)[0]);

  // Long lists too: ties keep registration order (Algorithm counts the registrations here).
  for (int i = 0; i < 60; ++i) {
    // The two remainders mix four classes of rank and priority: 10 entries in each SSE3 class and
    // 20 in each AVX2 class. A sort that is not stable would be likely to disturb the order within
    // them.
    auto e = makeEntry<C>(2048, "tie", i % 3 == 0 ? SIMDLevel::SSE3 : SIMDLevel::AVX2, i % 2 ? 7 : 3);
    e.Algorithm = static_cast<KernelStrategy>(i);
    this->registry.Register(e);
  }
  const std::span<const CodeletEntry<C>> ties = this->registry.Entries(2048);
  ASSERT_EQ(ties.size(), 60u);
  for (std::size_t i = 1; i < ties.size(); ++i) {
    const CodeletEntry<C>& a = ties[i - 1];
    const CodeletEntry<C>& b = ties[i];
    const bool sameClass = rank(a) == rank(b) && a.Priority == b.Priority;
    // Checking neighbours is enough, because an order that holds between each pair holds for the
    // whole list.
    EXPECT_TRUE(rank(a) > rank(b) || (rank(a) == rank(b) && a.Priority >= b.Priority)) << i;
    if (sameClass) {
      EXPECT_LT(a.Algorithm, b.Algorithm) << i;
    }
  }
}

// A negative priority hides an entry from Lookup only. It keeps its place in Entries, and Has
// would still report its size.
TYPED_TEST(CodeletRegistryTest, NegativePriorityIsNeverReturned) {
  using C = TypeParam;
  this->registry.Register(makeEntry<C>(32, "only", SIMDLevel::Generic, -1));
  EXPECT_EQ(lookupSignature(this->registry, 32, kEverything), "(none)");
  EXPECT_EQ(lookupSignature(this->registry, 32, features({ForceGeneric})), "(none)");

  // Ranked at the top of its list, yet skipped for the next admissible entry.
  this->registry.Register(makeEntry<C>(8, "disabled", SIMDLevel::AVX512, -1));
  this->registry.Register(makeEntry<C>(8, "portable", SIMDLevel::Generic, 0));
  EXPECT_EQ(signatures<C>(this->registry.Entries(8)), (std::vector<std::string>{"disabled", "portable"}));
  // The AVX-512 level of "disabled" is allowed here, so its priority alone makes Lookup pass on to
  // "portable".
  EXPECT_EQ(lookupSignature(this->registry, 8, kEverything), "portable");
}

TYPED_TEST(CodeletRegistryTest, ForceGenericWithOnlySIMDEntriesGivesNone) {
  using C = TypeParam;
  this->registry.Register(makeEntry<C>(128, "sse3", SIMDLevel::SSE3, 0));
  this->registry.Register(makeEntry<C>(128, "avx2", SIMDLevel::AVX2, 0));
  // RankLevel and RankBelowGeneric change the place, not the level tested.
  this->registry.Register(makeEntry<C>(128, "avx2_below", SIMDLevel::AVX2, 0, SIMDLevel::Generic, true));
  // ForceGeneric accepts only entries whose own level is generic. "avx2_below" sorts after the
  // generic rank but is still AVX2 code, so nothing is left to return.
  EXPECT_EQ(lookupSignature(this->registry, 128, features({SSE2, SSE3, AVX2, FMA, ForceGeneric})), "(none)");
  EXPECT_EQ(lookupSignature(this->registry, 128, kHaswell), "avx2");
}

TYPED_TEST(CodeletRegistryTest, RankLevelPlacesAnEntryButItsOwnLevelGatesIt) {
  using C = TypeParam;
  this->registry.Register(makeEntry<C>(512, "sse3_90", SIMDLevel::SSE3, 90));
  this->registry.Register(makeEntry<C>(512, "avx512_as_avx2_10", SIMDLevel::AVX512, 10, SIMDLevel::AVX2));
  this->registry.Register(makeEntry<C>(512, "avx2_90", SIMDLevel::AVX2, 90));
  EXPECT_EQ(signatures<C>(this->registry.Entries(512)),
            (std::vector<std::string>{"avx2_90", "avx512_as_avx2_10", "sse3_90"}));
  EXPECT_EQ(lookupSignature(this->registry, 512, kEverything), "avx2_90");
  // Without AVX2 the first entry is refused. The second ranks as AVX2 yet is tested as AVX-512, so
  // it passes and beats the SSE3 entry in spite of its lower priority.
  EXPECT_EQ(lookupSignature(this->registry, 512, features({SSE3, AVX512})), "avx512_as_avx2_10");
  EXPECT_EQ(lookupSignature(this->registry, 512, kHaswellWithoutFMA), "sse3_90");
}

TYPED_TEST(CodeletRegistryTest, RankBelowGenericComesAfterEveryGenericEntry) {
  using C = TypeParam;
  // RankBelowGeneric is looked at before RankLevel, so neither the AVX512 rank nor the priority of
  // 1000 lifts this entry.
  this->registry.Register(makeEntry<C>(256, "below_sse2", SIMDLevel::SSE2, 1000, SIMDLevel::AVX512, true));
  this->registry.Register(makeEntry<C>(256, "generic_0", SIMDLevel::Generic, 0));
  this->registry.Register(makeEntry<C>(256, "generic_neg", SIMDLevel::Generic, -1));
  // The generic entry of negative priority also precedes "below_sse2": priority orders entries
  // only within one rank.
  EXPECT_EQ(signatures<C>(this->registry.Entries(256)),
            (std::vector<std::string>{"generic_0", "generic_neg", "below_sse2"}));
  EXPECT_EQ(lookupSignature(this->registry, 256, kEverything), "generic_0");

  // An entry ranked below generic is still a normal candidate, returned when nothing ahead of it
  // is admissible and its own level is supported.
  CodeletRegistry<C> onlyBelow;
  onlyBelow.Register(makeEntry<C>(256, "below_sse2", SIMDLevel::SSE2, 0, SIMDLevel::Generic, true));
  EXPECT_EQ(lookupSignature(onlyBelow, 256, kSSE2Only), "below_sse2");
  EXPECT_EQ(lookupSignature(onlyBelow, 256, kNothing), "(none)");
}

TYPED_TEST(CodeletRegistryTest, EntriesAreStoredAsTheyCome) {
  using C = TypeParam;
  auto missing = makeEntry<C>(-5, "no functions", SIMDLevel::Generic, 0);
  missing.Forward = nullptr;
  missing.Inverse = nullptr;
  this->registry.Register(missing);
  this->registry.Register(makeEntry<C>(0, "size zero", SIMDLevel::Generic, 0));
  // The value 6 matches no case in CPUSupports. The entry is therefore stored and its size listed,
  // but the lookup at the end finds nothing.
  this->registry.Register(makeEntry<C>(4, "unknown level", static_cast<SIMDLevel>(6), 0));
  EXPECT_EQ(this->registry.Sizes(), (std::vector<std::int64_t>{-5, 0, 4}));

  const CodeletEntry<C>* stored = this->registry.Lookup(-5, kNothing);
  // Lookup does not test the function pointers, so a caller can receive an entry without functions
  // and must check before calling.
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Forward, nullptr);
  EXPECT_EQ(stored->Inverse, nullptr);
  EXPECT_EQ(stored->Signature, "no functions");
  EXPECT_EQ(lookupSignature(this->registry, 4, kEverything), "(none)");
}

TYPED_TEST(CodeletRegistryTest, ReturnedEntriesStayValidAndUnchanged) {
  using C = TypeParam;
  this->registerMixedList();
  const CodeletEntry<C>* best = this->registry.Lookup(64, kHaswell);
  ASSERT_NE(best, nullptr);
  // A copy by value, to compare with what the pointer reads after the table it points into has
  // been replaced many times.
  const CodeletEntry<C> copy = *best;
  const std::span<const CodeletEntry<C>> before = this->registry.Entries(64);
  const std::vector<std::string> beforeSignatures = signatures<C>(before);

  for (int i = 0; i < 50; ++i) {
    this->registry.Register(makeEntry<C>(64, "later", SIMDLevel::AVX2, 95));
    // The shift gives 16 sizes, 3, 6, 12 and so on up to 98304, and none is 64. Together with 64
    // that makes the 17 sizes expected below.
    this->registry.Register(makeEntry<C>(3 << (i % 16), "other size", SIMDLevel::Generic, i));
  }

  EXPECT_EQ(best->Signature, copy.Signature);
  EXPECT_EQ(best->Priority, copy.Priority);
  EXPECT_EQ(best->Forward, copy.Forward);
  // The old span still shows the ten original entries, since each Register built a new list
  // instead of changing this one.
  EXPECT_EQ(signatures<C>(before), beforeSignatures);
  // Priority 95 beats the 90 of "a2_hi" at the same rank, so a new lookup sees the additions that
  // the old span does not.
  EXPECT_EQ(lookupSignature(this->registry, 64, kHaswell), "later");
  EXPECT_EQ(this->registry.Sizes().size(), 17u);
  // The 10 entries of the mixed list and 50 later ones.
  EXPECT_EQ(this->registry.Entries(64).size(), 60u);
}

TYPED_TEST(CodeletRegistryTest, ClearEmptiesItAndLaterRegistrationsStartAfresh) {
  using C = TypeParam;
  this->registerMixedList();
  // Clear frees the tables, so pointers and spans obtained before it must not be used again; this
  // test keeps none.
  this->registry.Clear();
  EXPECT_TRUE(this->registry.Sizes().empty());
  EXPECT_TRUE(this->registry.Entries(64).empty());
  EXPECT_EQ(lookupSignature(this->registry, 64, kEverything), "(none)");
  // Clearing an already empty registry must do nothing and leave it ready for use.
  this->registry.Clear();
  this->registry.Register(makeEntry<C>(64, "after", SIMDLevel::Generic, 0));
  EXPECT_EQ(this->registry.Sizes(), std::vector<std::int64_t>{64});
  EXPECT_EQ(lookupSignature(this->registry, 64, kEverything), "after");
}

TEST(CPUSupports, LevelGate) {
  struct Case {
    SIMDLevel level;
    cpu::Features features;
    bool expected;
  };
  // No level implies another: SSE3 alone does not admit SSE2 code, and AVX512 alone is enough for
  // its own level. AVX2 is the one level that needs two flags. The last two rows use values
  // outside the enumeration, which are refused even with all the listed flags set.
  const Case cases[] = {
      {SIMDLevel::Generic, kNothing, true},
      {SIMDLevel::SSE2, kSSE2Only, true},
      {SIMDLevel::SSE2, features({SSE3}), false},
      {SIMDLevel::SSE3, features({SSE3}), true},
      {SIMDLevel::SSE3, kSSE2Only, false},
      {SIMDLevel::AVX2, kHaswell, true},
      {SIMDLevel::AVX2, kHaswellWithoutFMA, false},
      {SIMDLevel::AVX2, features({FMA}), false},
      {SIMDLevel::AVX512, features({AVX512}), true},
      {SIMDLevel::AVX512, kHaswell, false},
      {SIMDLevel::NEON, features({NEON}), true},
      {SIMDLevel::NEON, kEverything, false},
      {static_cast<SIMDLevel>(6), features({SSE2, SSE3, AVX2, FMA, AVX512, NEON}), false},
      {static_cast<SIMDLevel>(255), features({SSE2, SSE3, AVX2, FMA, AVX512, NEON}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.level));
    // The number is traced beside the name, so the values 6 and 255 can be told apart in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.level));
    EXPECT_EQ(CPUSupports(c.level, c.features), c.expected);
  }
}

TEST(CodeletRegistry, LookupAllocatesNothing) {
  CodeletRegistry<Complex64> registry;
  {
    // Lives in its own block, so this count ends before the lookups are measured.
    testsupport::CountAllocations registering;
    for (std::int64_t size = 4; size <= 65536; size *= 2) {
      registry.Register(makeEntry<Complex64>(size, "generic", SIMDLevel::Generic, 0));
      registry.Register(makeEntry<Complex64>(size, "sse3", SIMDLevel::SSE3, 10));
      registry.Register(makeEntry<Complex64>(size, "avx2", SIMDLevel::AVX2, 20));
      registry.Register(makeEntry<Complex64>(size, "avx512", SIMDLevel::AVX512, 30));
    }
    EXPECT_GT(registering.count(), 0);  // the counter sees what Register allocates
  }
  // These records are built before the second counter starts, so their setup cannot add to the
  // lookup count.
  const cpu::Features records[] = {kEverything, kHaswellWithoutFMA, kNothing, features({ForceGeneric})};
  const cpu::Features detected = cpu::DetectFeatures();

  std::size_t found = 0;
  testsupport::CountAllocations lookups;
  for (int round = 0; round < 100; ++round) {
    // Runs over 17 sizes, of which 2 and 131072 were never registered, so misses at both ends of
    // the table are measured too.
    for (std::int64_t size = 2; size <= 131072; size *= 2) {
      for (const cpu::Features& f : records) found += registry.Lookup(size, f) != nullptr;
      found += registry.Lookup(size, detected) != nullptr;
      // One more than a power of two is never a registered size here, so this lookup takes the
      // miss path and adds nothing to found.
      found += registry.Lookup(size + 1, detected) != nullptr;
    }
  }
  EXPECT_EQ(lookups.count(), 0);
  // In each of 100 rounds, 15 registered sizes are found under 5 records, the four above and the
  // detected one. The generic entry of each size guarantees a hit whatever processor runs the
  // test.
  EXPECT_EQ(found, 100u * 15 * 5);
}

}  // namespace
}  // namespace tessel::registry
