/*
 * Runs whole mixed-radix plans through the recursive driver step and compares them with an
 * unnormalised reference transform, with and without a leaf codelet at the bottom. Transform owns
 * the buffers of one plan and builds the top-level step; the leaf helpers build codelet entries,
 * some of them instrumented to refuse, record or nest calls. Other tests cover codelet lookup, the
 * hooks, the scratch pool and the texts of fatal errors. Registries, hooks and forced features are
 * shared by the whole process: entries registered here are not removed, and the hook test has to
 * put the AMD64 hooks back.
 */
#include "tessel/internal/fft/mixed_radix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/fft/driver_test_support.h"
#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/fft/scratch_pool.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/kernels/thread_blocks.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/registry/codelet_registry.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::fft {
namespace {

using testing::bitwiseEqual;
using testing::closeToReference;
using testing::unnormalisedReference;

// A whole transform of one plan: the forward table of n, the caller's dst and
// scratch, and the top-level step (stride 1, twiddleStride 1).
template <typename C>
struct Transform {
  // n is the product of the radices, 1 for an empty plan. `padding` makes the twiddle view longer
  // than n, which the driver treats differently from a table of exactly n entries.
  explicit Transform(std::vector<std::int64_t> plan, std::int64_t padding = 0)
      : radices(std::move(plan)),
        n(std::accumulate(radices.begin(), radices.end(), std::int64_t{1}, std::multiplies<>())),
        table(math::ComputeTwiddleFactors<C>(n)),
        twiddles(table.view().begin(), table.view().end()),
        dst(n),
        scratch(n) {
    // The extra entries are zero, so a driver that used one as a factor would wipe out a term and
    // miss the reference.
    twiddles.resize(n + padding, C{});
  }

  // The table is the forward one for both directions; `inverse` is only a flag that the driver has
  // to act on. A null leaf leaves the last radix to the driver's own step. The leaf is passed by
  // pointer, so the entry must outlive the call.
  mixedRadixPlanStep<C> step(bool inverse, const registry::CodeletEntry<C>* leaf = nullptr) const {
    return {n, 1, 1, radices, twiddles, inverse, leaf};
  }

  // Returns a copy of dst, so a result can be the input of the next run on the same object without
  // source and destination sharing storage.
  std::vector<C> run(std::span<const C> src, bool inverse, const registry::CodeletEntry<C>* leaf = nullptr) {
    testing::recursiveStep<C>(dst, src, scratch, step(inverse, leaf));
    return dst;
  }

  // The declaration order matters: members are initialised in this order, and n is computed from
  // radices, table from n, and twiddles from table.
  std::vector<std::int64_t> radices;
  std::int64_t n;
  memory::AlignedArray<C> table;
  std::vector<C> twiddles;
  std::vector<C> dst;
  std::vector<C> scratch;
};

// Keeps the other detected features and clears only these three, so the driver falls back to its
// scalar stages.
cpu::Features withoutAVX2() {
  cpu::Features features = cpu::DetectFeatures();
  features.HasAVX2 = false;
  features.HasFMA = false;
  features.HasAVX512 = false;
  return features;
}

// Stands in for a registered codelet that refuses every call.
template <typename C>
bool refuses(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>) {
  return false;
}

// This entry sets no twiddle preparation, so the leaf works from the plain table of its length.
// The size is stored unchecked, which lets the lookup tests register lengths that are never run.
template <typename C>
registry::CodeletEntry<C> splitRadixLeaf(std::int64_t size) {
  registry::CodeletEntry<C> entry;
  entry.Size = size;
  if constexpr (sizeof(C) == 8) {
    entry.Forward = &kernels::ForwardSplitRadixComplex64;
    entry.Inverse = &kernels::InverseSplitRadixComplex64;
  } else {
    entry.Forward = &kernels::ForwardSplitRadixComplex128;
    entry.Inverse = &kernels::InverseSplitRadixComplex128;
  }
  entry.SIMDLevel = SIMDLevel::AVX2;
  entry.Signature = "dit_test_splitradix_leaf";
  return entry;
}

// A leaf with a prepared table of its own layout: the radix-8 ladder.
template <typename C>
registry::CodeletEntry<C> ladderLeaf(std::int64_t size) {
  registry::CodeletEntry<C> entry;
  entry.Size = size;
  if constexpr (sizeof(C) == 8) {
    entry.Forward = &kernels::forwardRadix8Complex64;
    entry.Inverse = &kernels::inverseRadix8Complex64;
    entry.PrepareTwiddle = &kernels::prepareTwiddleRadix8Complex64;
  } else {
    entry.Forward = &kernels::forwardRadix8Complex128;
    entry.Inverse = &kernels::inverseRadix8Complex128;
    entry.PrepareTwiddle = &kernels::prepareTwiddleRadix8Complex128;
  }
  // Set along with PrepareTwiddle: one gives the length of the prepared table, the other fills it.
  // The length function is the same for both precisions.
  entry.TwiddleSize = &kernels::twiddleSizeRadix8;
  entry.SIMDLevel = SIMDLevel::AVX2;
  entry.Signature = "dit_test_radix8ladder_leaf";
  return entry;
}

template <typename C>
class MixedRadixDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::initializeLibrary(); }
};

using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(MixedRadixDriver, Precisions);

// The last radix of a plan is the leaf, the ones before it are combine stages from the outside in.
// {2} and {11} have no stage at all. {3, 4} gives its stage 4 columns, the fewest the kernel path
// accepts, while in {4, 8, 3} the inner radix-8 stage has only 3.
const std::vector<std::vector<std::int64_t>> kPlans = {
    {3, 4}, {7, 11}, {3, 5, 7, 11}, {8, 5, 5, 5}, {2}, {11}, {2, 2, 2, 2}, {4, 8, 3}, {5, 3, 2, 7}, {11, 8}, {8, 8, 8},
};

// Every plan, both directions, on this processor's paths and on the scalar
// stages alone.
TYPED_TEST(MixedRadixDriver, PlansMatchTheReference) {
  using C = TypeParam;
  for (const bool scalarOnly : {false, true}) {
    std::optional<cpu::ScopedForcedFeatures> forced;
    // The forced features must live through the whole pass over the plans, so they are held
    // outside the inner loops.
    if (scalarOnly) forced.emplace(withoutAVX2());
    for (const auto& plan : kPlans) {
      // One object serves both directions, so the second run also finds dst and scratch full of
      // the first run's values and must not depend on them.
      Transform<C> t(plan);
      const auto x = conformance::RandomInput<C>(t.n, 7);
      for (const bool inverse : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "n=" << t.n << " inverse=" << inverse << " scalarOnly=" << scalarOnly);
        const auto y = t.run(x, inverse);
        EXPECT_TRUE(closeToReference<C>(y, unnormalisedReference<C>(x, inverse)));
      }
    }
  }
}

// Neither direction scales, so the round trip multiplies by n = 3 * 4 = 12. The absolute bound of
// 1e-5 is used for both precisions.
TYPED_TEST(MixedRadixDriver, ForwardThenInverseGivesNTimesTheInput) {
  using C = TypeParam;
  Transform<C> t({3, 4});
  const auto x = conformance::RandomInput<C>(12, 3);
  const auto y = t.run(x, false);
  const auto z = t.run(y, true);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(z[i].re, 12 * x[i].re, 1e-5) << i;
    EXPECT_NEAR(z[i].im, 12 * x[i].im, 1e-5) << i;
  }
}

TYPED_TEST(MixedRadixDriver, OnePointCopiesWhateverTheRadices) {
  using C = TypeParam;
  const std::vector<C> src = {C{3, -4}};
  const std::vector<C> twiddles = {C{1, 0}};
  // A one-point step must not look at its radices: 6 and 0 would stop the process for a longer
  // transform. dst starts at a different value, so a step that did nothing would fail.
  for (const std::vector<std::int64_t>& radices : {std::vector<std::int64_t>{}, {6}, {0, 9}}) {
    std::vector<C> dst = {C{7, 7}};
    std::vector<C> scratch(1);
    testing::recursiveStep<C>(dst, src, scratch, mixedRadixPlanStep<C>{1, 1, 1, radices, twiddles, true, nullptr});
    EXPECT_EQ(dst[0], src[0]);
  }
}

// A child reads every stride-th element from its offset on and touches
// nothing beyond its n outputs in dst and scratch.
TYPED_TEST(MixedRadixDriver, StridedStepReadsItsOwnElementsOnly) {
  using C = TypeParam;
  const std::int64_t n = 15;
  const std::int64_t stride = 4;
  const std::vector<std::int64_t> radices = {3, 5};
  // The last element read is 14 * 4 = 56 and the array has 57, so the step gets exactly the length
  // it needs and nothing to spare.
  const auto all = conformance::RandomInput<C>((n - 1) * stride + 1, 11);
  std::vector<C> gathered;
  // A dense copy of the elements the step should pick, from which the reference is computed.
  for (std::int64_t j = 0; j < n; ++j) gathered.push_back(all[j * stride]);
  // The child's table: entry k*twiddleStride of a 60-point table is e^(-2 pi i k / 15).
  const auto whole = math::ComputeTwiddleFactors<C>(n * stride);
  // The three elements after the n outputs act as a guard zone in both dst and scratch.
  const C marker{-123, 456};
  std::vector<C> dst(n + 3, marker);
  std::vector<C> scratch(n + 3, marker);
  // The twiddle stride equals the input stride here, as it does for a child of a larger transform:
  // 15 points out of a 60-point table.
  testing::recursiveStep<C>(std::span<C>(dst), std::span<const C>(all), std::span<C>(scratch),
                            mixedRadixPlanStep<C>{n, stride, stride, radices, whole.view(), false, nullptr});
  EXPECT_TRUE(closeToReference<C>(std::span<const C>(dst).first(n), unnormalisedReference<C>(gathered, false)));
  for (std::int64_t i = n; i < n + 3; ++i) {
    EXPECT_EQ(dst[i], marker);
    EXPECT_EQ(scratch[i], marker);
  }
}

TYPED_TEST(MixedRadixDriver, RefusingLeafFallsBackToTheScalarStep) {
  using C = TypeParam;
  // The scalar step takes over for a radix it executes.
  registry::CodeletEntry<C> refusing = splitRadixLeaf<C>(8);
  // Both directions refuse, so neither run can get its result from the codelet.
  refusing.Forward = &refuses<C>;
  refusing.Inverse = &refuses<C>;
  for (const bool inverse : {false, true}) {
    Transform<C> withLeaf({3, 8});
    Transform<C> without({3, 8});
    const auto x = conformance::RandomInput<C>(24, 5);
    // Bitwise equality, not a tolerance: after a refusal the driver must do the same arithmetic as
    // if no leaf had been given, with nothing left over from the attempt.
    EXPECT_TRUE(bitwiseEqual<C>(withLeaf.run(x, inverse, &refusing), without.run(x, inverse))) << inverse;
    // A leaf of one radix alone: the scalar step gathers into dst and fails
    // over to the combine there.
    Transform<C> single({11});
    Transform<C> singleWithout({11});
    const auto s = conformance::RandomInput<C>(11, 6);
    EXPECT_TRUE(bitwiseEqual<C>(single.run(s, inverse, &refusing), singleWithout.run(s, inverse))) << inverse;
  }
}

// The leaves of a radix-3 stage read strided input (gathered into scratch);
// their inverse is scaled back by n, so the whole inverse stays
// unnormalised; with a prepared-twiddle leaf as well.
TYPED_TEST(MixedRadixDriver, LeavesUnderAStageMatchTheReference) {
  using C = TypeParam;
  // The two leaves differ in their twiddles: the split-radix one reads the plain table of its
  // length, the ladder one a table made by its own preparation function.
  const registry::CodeletEntry<C> leaves[] = {splitRadixLeaf<C>(16), ladderLeaf<C>(64)};
  for (const auto& leaf : leaves) {
    for (const bool inverse : {false, true}) {
      SCOPED_TRACE(::testing::Message() << leaf.Signature << " inverse=" << inverse);
      // The leaf length is the last radix of the plan, giving transforms of 48 and 192 points.
      Transform<C> t({3, leaf.Size});
      const auto x = conformance::RandomInput<C>(t.n, 9);
      const auto y = t.run(x, inverse, &leaf);
      EXPECT_TRUE(closeToReference<C>(y, unnormalisedReference<C>(x, inverse)));
    }
  }
}

// What a twiddle-recording leaf was handed on its last call.
template <typename C>
struct SeenTwiddle {
  // A codelet entry holds a plain function, which cannot carry state, so the record is static, one
  // per precision. The values are copied because the view is only known to be good during the
  // call; the pointer is kept for comparison and never read through.
  static inline std::vector<C> values;
  static inline const C* data = nullptr;
  static bool forward(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
    values.assign(twiddle.begin(), twiddle.end());
    data = twiddle.data();
    if constexpr (sizeof(C) == 8) {
      // The real codelet still does the work, so the transform's result can be checked as well.
      return kernels::ForwardSplitRadixComplex64(dst, src, twiddle, scratch);
    } else {
      return kernels::ForwardSplitRadixComplex128(dst, src, twiddle, scratch);
    }
  }
};

TYPED_TEST(MixedRadixDriver, LongerTwiddlesAreGatheredForTheLeaf) {
  using C = TypeParam;
  registry::CodeletEntry<C> leaf = splitRadixLeaf<C>(32);
  leaf.Forward = &SeenTwiddle<C>::forward;
  // 96 points with 5 extra entries: the table has 101, no longer the exact length.
  Transform<C> padded({3, 32}, 5);
  const auto x = conformance::RandomInput<C>(96, 12);
  const auto y = padded.run(x, false, &leaf);
  EXPECT_TRUE(closeToReference<C>(y, unnormalisedReference<C>(x, false)));
  const auto& seen = SeenTwiddle<C>::values;
  ASSERT_EQ(seen.size(), 32u);
  // A 32-point factor is every third 96-point factor, since 96 / 32 = 3. The last one, j = 31, is
  // entry 93, so the padding is never reached.
  for (std::size_t j = 0; j < seen.size(); ++j) EXPECT_EQ(seen[j], padded.twiddles[3 * j]) << j;
  // Both arms of the conditional need one type for either C, hence the casts; only the arm of the
  // matching precision is evaluated.
  const C* cached = sizeof(C) == 8 ? reinterpret_cast<const C*>(leafTwiddle64(32).data())
                                   : reinterpret_cast<const C*>(leafTwiddle128(32).data());
  // The values may equal those of the cached table, so the address is what shows that the leaf was
  // given gathered twiddles.
  EXPECT_NE(SeenTwiddle<C>::data, cached);

  // With the exact table the leaf receives the cached table of its length.
  Transform<C> exact({3, 32});
  exact.run(x, false, &leaf);
  // The address was taken before this run, so the cache must hand out the same storage for the
  // same length every time.
  EXPECT_EQ(SeenTwiddle<C>::data, cached);
}

// A padded table keeps every stage on the scalar combine; the result is as
// accurate, and where the fused kernels run it is not the stage path's.
TYPED_TEST(MixedRadixDriver, LongerTwiddlesSkipTheStagePath) {
  using C = TypeParam;
  // One entry too many is enough to leave the stage path: 1001 instead of 1000.
  Transform<C> padded({8, 5, 5, 5}, 1);
  Transform<C> exact({8, 5, 5, 5});
  const auto x = conformance::RandomInput<C>(1000, 13);
  const auto y = padded.run(x, false);
  EXPECT_TRUE(closeToReference<C>(y, unnormalisedReference<C>(x, false)));
  // Both results are within tolerance, so only their bits can show that different paths ran.
  // Without the fused kernels both runs may use the same scalar arithmetic, and nothing is
  // asserted.
  if (runsFusedKernels(cpu::DetectFeatures())) {
    EXPECT_FALSE(bitwiseEqual<C>(y, exact.run(x, false)));
  }
}

TYPED_TEST(MixedRadixDriver, AfterWarmUpACallAllocatesNothing) {
  using C = TypeParam;
  const registry::CodeletEntry<C> leaf = splitRadixLeaf<C>(16);
  const registry::CodeletEntry<C> ladder = ladderLeaf<C>(64);
  // The four plans take different routes: stages only, a leaf under two stages, a leaf with
  // prepared twiddles, and a padded table whose leaf twiddles have to be gathered.
  Transform<C> plain({8, 5, 5, 5});
  Transform<C> leafy({3, 5, 16});
  Transform<C> prepared({7, 64});
  Transform<C> padded({3, 16}, 2);
  const auto x1000 = conformance::RandomInput<C>(1000, 1);
  const auto x240 = conformance::RandomInput<C>(240, 2);
  const auto x448 = conformance::RandomInput<C>(448, 3);
  const auto x48 = conformance::RandomInput<C>(48, 4);
  // Calls the step directly instead of Transform::run, which returns a copy of dst and so would
  // allocate by itself.
  auto runAll = [&] {
    for (const bool inverse : {false, true}) {
      testing::recursiveStep<C>(plain.dst, x1000, plain.scratch, plain.step(inverse));
      testing::recursiveStep<C>(leafy.dst, x240, leafy.scratch, leafy.step(inverse, &leaf));
      testing::recursiveStep<C>(prepared.dst, x448, prepared.scratch, prepared.step(inverse, &ladder));
      testing::recursiveStep<C>(padded.dst, x48, padded.scratch, padded.step(inverse, &leaf));
    }
  };
  // The first pass fills whatever the driver keeps between calls, for both directions. It must
  // come before the counter, as must the building of inputs and plans.
  runAll();
  testsupport::CountAllocations counter;
  for (int round = 0; round < 5; ++round) runAll();
  EXPECT_EQ(counter.count(), 0);
}

// More kinds of leaf (entry, length, direction) on one thread than the leaf
// step remembers twiddles for, in turns, with exact and padded tables, and a
// release of the threads' blocks in between: each leaf gets its own twiddles.
TYPED_TEST(MixedRadixDriver, ManyKindsOfLeafOnOneThreadEachGetTheirOwnTwiddles) {
  using C = TypeParam;
  // Four leaves, two directions and two paddings make 16 kinds. The leaves of one family share
  // signature and functions and differ only in length, so twiddles remembered without the length
  // would be mixed up.
  const registry::CodeletEntry<C> leaves[] = {splitRadixLeaf<C>(8), splitRadixLeaf<C>(16), ladderLeaf<C>(64),
                                              ladderLeaf<C>(128)};
  for (int round = 0; round < 3; ++round) {
    for (const auto& leaf : leaves) {
      for (const bool inverse : {false, true}) {
        for (const std::int64_t padding : {0, 3}) {
          SCOPED_TRACE(::testing::Message() << leaf.Signature << " n=" << leaf.Size << " inverse=" << inverse
                                            << " padding=" << padding << " round=" << round);
          // A new table is built for each case, so remembered twiddles must still be right when
          // the caller's table has changed.
          Transform<C> t({3, leaf.Size}, padding);
          const auto x = conformance::RandomInput<C>(t.n, 30 + round);
          EXPECT_TRUE(closeToReference<C>(t.run(x, inverse, &leaf), unnormalisedReference<C>(x, inverse)));
        }
      }
    }
    // Released after each round, so the second and third round have to rebuild twiddles for kinds
    // the thread has already seen.
    kernels::ReleaseThreadBlocks();
  }
}

// A leaf codelet that runs a leaf step of the driver itself, on the same
// thread: the inner step must not work in the outer codelet's scratch.
template <typename C>
struct NestingLeaf {
  static inline registry::CodeletEntry<C> inner = splitRadixLeaf<C>(16);
  // Both flags start false, so the test also fails if the driver never calls this leaf. They hold
  // the outcome of the last call.
  static inline bool scratchKept = false;
  static inline bool innerRight = false;

  static bool forward(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
    const C marker{-5, 9};
    // Fills the outer codelet's scratch, then runs a 32-point plan on the same thread whose leaf
    // takes its own scratch. The markers survive only if the two are separate storage.
    std::fill(scratch.begin(), scratch.end(), marker);
    Transform<C> t({2, 16});
    const auto x = conformance::RandomInput<C>(32, 41);
    innerRight = closeToReference<C>(t.run(x, false, &inner), unnormalisedReference<C>(x, false));
    scratchKept = std::all_of(scratch.begin(), scratch.end(), [&](const C& v) { return v == marker; });
    // The real 32-point work comes last, because the codelet may itself write to the scratch that
    // was just checked.
    return splitRadixLeaf<C>(32).Forward(dst, src, twiddle, scratch);
  }
};

TYPED_TEST(MixedRadixDriver, ALeafCodeletThatRunsTheDriverKeepsItsScratch) {
  using C = TypeParam;
  // The inner leaf scribbles on the scratch it is handed.
  NestingLeaf<C>::inner.Forward = [](std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                                     std::span<C> scratch) {
    // Overwriting all of it makes sharing visible even if the codelet itself used little or no
    // scratch: a single element in common with the outer leaf would lose its marker.
    std::fill(scratch.begin(), scratch.end(), C{0, 0});
    return splitRadixLeaf<C>(16).Forward(dst, src, twiddle, scratch);
  };
  registry::CodeletEntry<C> outer = splitRadixLeaf<C>(32);
  // Only Forward is replaced, so this entry is run in the forward direction alone.
  outer.Forward = &NestingLeaf<C>::forward;
  outer.Signature = "dit_test_nesting_leaf";
  Transform<C> t({3, 32});
  const auto x = conformance::RandomInput<C>(96, 42);
  EXPECT_TRUE(closeToReference<C>(t.run(x, false, &outer), unnormalisedReference<C>(x, false)));
  EXPECT_TRUE(NestingLeaf<C>::innerRight);
  EXPECT_TRUE(NestingLeaf<C>::scratchKept);
}

// The 128-point leaf that Lookup finds under a radix-3 stage; only where the
// processor runs an avx2 entry (elsewhere the plan would reach the fatal
// radix text).
TYPED_TEST(MixedRadixDriver, RegisteredLeafUnderARadix3Stage) {
  using C = TypeParam;
  // A static local is initialised once per precision, so repeating the test in one process does
  // not register the entries again.
  static const bool registered = [] {
    registry::Registry64.Register(splitRadixLeaf<Complex64>(128));
    registry::Registry128.Register(splitRadixLeaf<Complex128>(128));
    return true;
  }();
  ASSERT_TRUE(registered);
  const registry::CodeletEntry<C>* leaf = nullptr;
  if constexpr (sizeof(C) == 8) {
    // The lookup goes through the hook and so depends on the features of this processor, unlike
    // the tests that pass a leaf of their own.
    leaf = leafCodelet64(128);
  } else {
    leaf = leafCodelet128(128);
  }
  if (leaf == nullptr) GTEST_SKIP() << "no avx2 leaf for this processor";
  for (const bool inverse : {false, true}) {
    Transform<C> t({3, 128});
    const auto x = conformance::RandomInput<C>(384, 21);
    EXPECT_TRUE(closeToReference<C>(t.run(x, inverse, leaf), unnormalisedReference<C>(x, inverse))) << inverse;
  }
}

// Sizes from 1001 on are only keys for the lookup: no entry found here is ever run, so features
// the processor does not have can be forced without harm.
TEST(MixedRadixCodelet, QualifiesAVX2AndAboveWithBothFunctions) {
  testing::initializeLibrary();
  auto entry = [](std::int64_t size, SIMDLevel level, int priority) {
    registry::CodeletEntry<Complex64> e = splitRadixLeaf<Complex64>(size);
    e.SIMDLevel = level;
    e.Priority = priority;
    return e;
  };
  registry::Registry64.Register(entry(1001, SIMDLevel::SSE3, 0));
  registry::Registry64.Register(entry(1002, SIMDLevel::AVX2, 0));
  // Same size as the AVX2 entry but a much higher priority: it must not hide the AVX2 entry, which
  // the driver is expected to find.
  registry::Registry64.Register(entry(1002, SIMDLevel::Generic, 50));
  registry::CodeletEntry<Complex64> noInverse = entry(1003, SIMDLevel::AVX2, 0);
  // The plan may run in either direction, so an entry with one function missing does not qualify.
  noInverse.Inverse = nullptr;
  registry::Registry64.Register(noInverse);
  registry::Registry64.Register(entry(1004, SIMDLevel::Generic, 0));
  registry::CodeletEntry<Complex64> ranked = entry(1005, SIMDLevel::AVX512, 0);
  // The rank says where the entry stands, not what it needs. Size 1005 is therefore found with
  // AVX512 forced on, and not with AVX2 alone.
  ranked.RankLevel = SIMDLevel::AVX2;
  registry::Registry64.Register(ranked);

  // Starting from cleared flags and setting them by hand gives the same cases on every machine.
  cpu::Features avx2 = withoutAVX2();
  avx2.HasAVX2 = true;
  avx2.HasFMA = true;
  cpu::Features avx512 = avx2;
  avx512.HasAVX512 = true;
  cpu::Features noFMA = avx2;
  noFMA.HasFMA = false;
  cpu::Features generic = avx512;
  // All vector flags are still set in this copy, so the case shows that ForceGeneric alone
  // overrules them.
  generic.ForceGeneric = true;

  struct Case {
    const char* name;
    cpu::Features features;
    std::int64_t size;
    bool found;
  };
  const Case cases[] = {
      {"sse3 entry first", avx2, 1001, false},
      {"avx2 entry", avx2, 1002, true},
      {"avx2 without fma", noFMA, 1002, false},
      {"forced generic", generic, 1002, false},
      {"no inverse", avx2, 1003, false},
      {"generic only", avx2, 1004, false},
      {"avx512 level ranked at avx2", avx512, 1005, true},
      {"avx512 level without avx512", avx2, 1005, false},
      {"no entry", avx512, 1006, false},
  };
  for (const Case& c : cases) {
    // Lives for one case only, so the next case starts without this one's features.
    cpu::ScopedForcedFeatures forced(c.features);
    const auto* found = mixedRadixCodelet64(c.size);
    EXPECT_EQ(found != nullptr, c.found) << c.name;
    if (found != nullptr) {
      EXPECT_EQ(found->Size, c.size) << c.name;
    }
    // The scheduler's question and the driver's lookup must agree; a plan scheduled around a leaf
    // that is then not found would end in the fatal radix text.
    EXPECT_EQ(codeletSchedulable64(c.size), c.found) << c.name;
    EXPECT_EQ(leafCodelet64(c.size), found) << c.name;
    // These sizes were registered in the single-precision registry only, so the other lookup must
    // find none of them.
    EXPECT_EQ(mixedRadixCodelet128(c.size), nullptr) << c.name;
  }
}

TEST(MixedRadixHooks, TheInitialisersSetTheirValues) {
  testing::initializeLibrary();
  // No processor check precedes this: the initialiser installs the AVX2 step whatever features are
  // detected.
  EXPECT_EQ(recursiveStep64, &mixedRadixRecursivePingPongComplex64AVX2);
  EXPECT_EQ(recursiveStep128, &mixedRadixRecursivePingPongComplex128AVX2);
  EXPECT_EQ(leafCodelet64, &mixedRadixCodelet64);
  EXPECT_EQ(leafCodelet128, &mixedRadixCodelet128);
  // Switches the hooks of the whole process, not just of this test.
  setPortableHooks();
  EXPECT_EQ(recursiveStep64, &mixedRadixRecursivePingPongComplex64);
  EXPECT_EQ(recursiveStep128, &mixedRadixRecursivePingPongComplex128);
  EXPECT_FALSE(codeletSchedulable64(1002));
  // The portable lookup returns null for this size whether or not an entry for it has been
  // registered.
  EXPECT_EQ(leafCodelet64(1002), nullptr);
  EXPECT_EQ(leafCodelet128(1002), nullptr);
  // Puts the AMD64 hooks back for tests that run later in the process. The checks above are
  // EXPECTs, which do not leave the function, so this line is reached even when one fails.
  setAMD64Hooks();
  EXPECT_EQ(recursiveStep64, &mixedRadixRecursivePingPongComplex64AVX2);
}

TEST(MixedRadixScratch, GrowsAndNeverShrinks) {
  auto buffer = getMRScratch64(1000);
  ASSERT_EQ(buffer->size(), 1000u);
  // Kept only to compare addresses: the buffer is about to go back to the pool.
  const Complex64* storage = buffer->data();
  (*buffer)[0] = Complex64{5, 6};
  mrScratchPool64.put(std::move(buffer));
  auto smaller = getMRScratch64(10);
  EXPECT_EQ(smaller->size(), 10u);
  // Asking for 10 elements shortens the size but keeps the storage, so a later large request need
  // not allocate.
  EXPECT_GE(smaller->capacity(), 1000u);
  EXPECT_EQ(smaller->data(), storage);
  // The old contents are still there: scratch is not cleared, and a user must write an element
  // before reading it.
  EXPECT_EQ((*smaller)[0], (Complex64{5, 6}));
  mrScratchPool64.put(std::move(smaller));
  auto larger = getMRScratch64(3000);
  EXPECT_EQ(larger->size(), 3000u);
  // Elements beyond the old size are new and therefore zero.
  EXPECT_EQ((*larger)[2999], (Complex64{0, 0}));
  mrScratchPool64.put(std::move(larger));
  // A request for zero elements is valid and still gets a pooled buffer.
  EXPECT_GE(getMRScratch64(0)->capacity(), 3000u);

  auto dual = getMRScratch128(77);
  EXPECT_EQ(dual->size(), 77u);
  mrScratchPool128.put(std::move(dual));
  EXPECT_GE(getMRScratch128(1)->capacity(), 77u);
}

// Contract violations stop the process with their text.
class MixedRadixDriverDeath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::initializeLibrary();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  // A negative length means the exact length the step needs; 0 or more is taken as stated, so a
  // test can shorten one array and leave the rest right. The call goes through the recursiveStep64
  // hook.
  static void run(std::int64_t n, std::vector<std::int64_t> radices, std::int64_t stride = 1,
                  std::int64_t twiddleStride = 1, std::int64_t dstLength = -1, std::int64_t srcLength = -1,
                  std::int64_t scratchLength = -1, std::int64_t twiddleLength = -1) {
    // The default length is only computed when no length is stated: with a
    // huge stride it would overflow.
    const auto length = [](std::int64_t stated, auto fallback) { return stated >= 0 ? stated : fallback(); };
    std::vector<Complex64> dst(length(dstLength, [&] { return n; }));
    // Taking at least 1 for n keeps the source length from becoming zero or negative when n is not
    // positive.
    std::vector<Complex64> src(length(srcLength, [&] { return std::max<std::int64_t>(n, 1) * stride; }));
    std::vector<Complex64> scratch(length(scratchLength, [&] { return n; }));
    std::vector<Complex64> twiddles(length(twiddleLength, [&] { return n * twiddleStride; }));
    recursiveStep64(dst, src, scratch,
                    mixedRadixPlanStep64{n, stride, twiddleStride, radices, twiddles, false, nullptr});
  }
};

TEST_F(MixedRadixDriverDeath, UnsupportedRadices) {
  EXPECT_DEATH(run(12, {6, 2}), "^tessel: mixed-radix driver cannot execute radix 6 \\(scheduler/driver contract violation\\)\n");
  // The bad radix comes last here, so the innermost step has to refuse it as well as a stage.
  EXPECT_DEATH(run(18, {3, 6}), "tessel: mixed-radix driver cannot execute radix 6 \\(scheduler");
  EXPECT_DEATH(run(13, {13}), "tessel: mixed-radix driver cannot execute radix 13 \\(");
  // Zero must be caught before anything is divided by it; the expected text is the radix one, not
  // the plan one.
  EXPECT_DEATH(run(12, {0, 12}), "tessel: mixed-radix driver cannot execute radix 0 \\(");
  EXPECT_DEATH(run(4, {1, 4}), "tessel: mixed-radix driver cannot execute radix 1 \\(");
  // The product of the radices is 4 and equals n, so comparing the product alone would let this
  // plan pass.
  EXPECT_DEATH(run(4, {-2, -2}), "tessel: mixed-radix driver cannot execute radix -2 \\(");
}

TEST_F(MixedRadixDriverDeath, PlanStepOutOfRange) {
  constexpr const char* kText = "^tessel: mixed-radix plan step out of range\n";
  // All lengths are stated as 1, so the views give no reason to stop and n = 0 must be the one
  // reported.
  EXPECT_DEATH(run(0, {2}, 1, 1, 1, 1, 1, 1), kText);
  EXPECT_DEATH(run(12, {}), kText);
  // 12 is not divisible by 5. In the next two plans 3 leaves 4 points, which a last radix of 5 or
  // 2 does not match.
  EXPECT_DEATH(run(12, {5, 3}), kText);
  EXPECT_DEATH(run(12, {3, 5}), kText);
  EXPECT_DEATH(run(12, {3, 2}), kText);
  // With stride 0 the default source is empty, so the stride has to be checked before the views
  // for this text to appear.
  EXPECT_DEATH(run(12, {3, 4}, 0), kText);
  EXPECT_DEATH(run(12, {3, 4}, 1, 0, -1, -1, -1, 12), kText);
}

TEST_F(MixedRadixDriverDeath, ViewOutsideItsArray) {
  constexpr const char* kText = "^tessel: mixed-radix step view outside its array\n";
  // Each of the first four calls shortens one array by a single element: dst, src, scratch and
  // then the twiddles.
  EXPECT_DEATH(run(12, {3, 4}, 1, 1, 11), kText);
  EXPECT_DEATH(run(12, {3, 4}, 1, 1, -1, 11), kText);
  EXPECT_DEATH(run(12, {3, 4}, 1, 1, -1, -1, 11), kText);
  EXPECT_DEATH(run(12, {3, 4}, 1, 1, -1, -1, -1, 11), kText);
  // With stride 2 the last element read is 11 * 2 = 22, so 23 elements are needed and 22 are one
  // too few.
  EXPECT_DEATH(run(12, {3, 4}, 2, 1, -1, 22), kText);
  // The one-point copy ignores its radices but not its views.
  EXPECT_DEATH(run(1, {}, 1, 1, 0), kText);
  // 11 * 2^62 does not fit in 64 bits and would wrap to a negative number, which a plain
  // comparison with the length would accept. The check must work without that product.
  EXPECT_DEATH(run(12, {3, 4}, std::int64_t{1} << 62, 1, -1, 1), kText);
}

// Calls the AVX2 step directly with a leaf as the whole plan. Scratch is one element short, and
// the step has to notice this itself before handing views to a codelet.
TEST_F(MixedRadixDriverDeath, LeafStepChecksItsViews) {
  const registry::CodeletEntry<Complex64> leaf = splitRadixLeaf<Complex64>(16);
  std::vector<Complex64> dst(16);
  std::vector<Complex64> scratch(15);
  const std::vector<Complex64> src(16);
  const std::vector<Complex64> twiddles(16);
  const std::vector<std::int64_t> radices = {16};
  EXPECT_DEATH(mixedRadixRecursivePingPongComplex64AVX2(
                   dst, src, scratch, mixedRadixPlanStep64{16, 1, 1, radices, twiddles, false, &leaf}),
               "^tessel: mixed-radix step view outside its array\n");
}

TEST_F(MixedRadixDriverDeath, WideStageOfAnotherRadix) {
  std::vector<Complex64> dst(12);
  const std::vector<Complex64> in(12);
  const std::vector<Complex64> twiddles(12);
  // Two columns of radix 6 are exactly 12 elements, so only the radix can be at fault. Radix 7
  // below is supported but needs 14, which gives the view text instead.
  EXPECT_DEATH(mixedRadixWideScalarStageComplex64(dst, in, twiddles, 2, 1, 6, false),
               "^tessel: mixed-radix driver cannot execute radix 6 \\(scheduler/driver contract violation\\)\n");
  EXPECT_DEATH(mixedRadixWideScalarStageComplex64(dst, in, twiddles, 2, 1, 7, false),
               "^tessel: mixed-radix step view outside its array\n");
  // Must stop with its own text, since a negative length converted to an unsigned size would
  // become a huge request.
  EXPECT_DEATH(getMRScratch64(-1), "^tessel: mixed-radix scratch of negative length\n");
}

}  // namespace
}  // namespace tessel::fft
