/*
 * Checks the radix-8 ladder codelets in both precisions and directions against the conformance
 * harness and against their own contract on scratch use, refusals and allocation. Each test builds
 * a subject that pairs a codelet with a table prepared for the same size and direction, then
 * either hands it to the harness or calls the codelet directly. The table has to be prepared
 * first, since the codelets take it as an argument and check only its length.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/in_place_test_support.h"

namespace tessel::kernels {
namespace {

using conformance::Subject;

// Declared without a definition, so a precision that has no specialization fails to compile.
template <typename C>
struct Ladder;
template <>
struct Ladder<Complex64> {
  static constexpr CodeletFunc<Complex64> forward = &forwardRadix8Complex64;
  static constexpr CodeletFunc<Complex64> inverse = &inverseRadix8Complex64;
  static constexpr auto prepare = &prepareTwiddleRadix8Complex64;
};
template <>
struct Ladder<Complex128> {
  static constexpr CodeletFunc<Complex128> forward = &forwardRadix8Complex128;
  static constexpr CodeletFunc<Complex128> inverse = &inverseRadix8Complex128;
  static constexpr auto prepare = &prepareTwiddleRadix8Complex128;
};

// The direction is built into the table's contents, while its length depends on n alone.
template <typename C>
std::vector<C> preparedTable(std::int64_t n, bool inverse) {
  std::vector<C> table(static_cast<std::size_t>(twiddleSizeRadix8(n)));
  Ladder<C>::prepare(n, inverse, table);
  return table;
}

// For n = 64 one stage with m = 8 follows the first and reads 7 * 8 = 56 entries, so indices 56 to
// 71 are listed as unread. For n = 8 no entry is read at all.
template <typename C>
Subject<C> ladder(std::int64_t n, bool inverse) {
  Subject<C> s;
  s.name = inverse ? "inverseRadix8" : "forwardRadix8";
  s.fn = inverse ? Ladder<C>::inverse : Ladder<C>::forward;
  s.n = n;
  s.inverse = inverse;
  s.twiddle = preparedTable<C>(n, inverse);
  s.srcExactLength = true;  // n is src's length: one more is another size
  // The stage and tail blocks fill n - 8 entries; the last 16 stay zero.
  for (std::int64_t k = n - 8; k < n + 8; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

// The 14 powers of two from 2^3 to 2^16, which cover the three tails: 8 ends without one, 16 with
// a radix-2 stage, 32 with a radix-4 stage.
std::vector<std::int64_t> everySize() {
  std::vector<std::int64_t> sizes;
  for (std::int64_t n = 8; n <= 65536; n *= 2) sizes.push_back(n);
  return sizes;
}

template <typename C>
class Radix8LadderTest : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Radix8LadderTest, Precisions);

TYPED_TEST(Radix8LadderTest, ConformsAtEverySizeInBothDirections) {
  using C = TypeParam;
  for (const std::int64_t n : everySize()) {
    const Subject<C> forward = ladder<C>(n, false);
    const Subject<C> inverse = ladder<C>(n, true);
    EXPECT_TRUE(conformance::Conforms(forward));
    EXPECT_TRUE(conformance::Conforms(inverse));
    // Works without extra scaling because the inverse already applies the whole 1/n.
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

TYPED_TEST(Radix8LadderTest, InPlaceWithLongerDstMatchesOutOfPlace) {
  using C = TypeParam;
  // 8, 16 and 32 run the first stage plus tail 1, 2 or 4; 512 adds two more radix-8 stages, and
  // 2048 adds those and a radix-4 tail. The codelet takes n from src, so a longer dst is accepted.
  for (const std::int64_t n : {8, 16, 32, 512, 2048}) {
    EXPECT_TRUE(testing::InPlaceWithLongerDst(ladder<C>(n, false), 5));
    EXPECT_TRUE(testing::InPlaceWithLongerDst(ladder<C>(n, true), 5));
  }
}

// In place the work runs in scratch, which ends up holding the result (the
// forward result, and the inverse one, which is scaled in its first stage).
TYPED_TEST(Radix8LadderTest, InPlaceLeavesTheResultInScratch) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 16, 32, 64}) {
    for (const bool inverse : {false, true}) {
      const Subject<C> s = ladder<C>(n, inverse);
      std::vector<C> buffer = conformance::RandomInput<C>(n, 5);
      std::vector<C> scratch(static_cast<std::size_t>(n), C{-9, 9});
      // Passing buffer as both dst and src makes the data pointers equal, which is what selects
      // scratch as the work array.
      ASSERT_TRUE(s.fn(buffer, buffer, s.twiddle, scratch));
      // Exact equality is right here: dst is filled by a plain copy of scratch.
      EXPECT_EQ(scratch, buffer) << s.name << " n=" << n;
    }
  }
}

// Out of place the work runs in dst: scratch keeps its contents.
TYPED_TEST(Radix8LadderTest, OutOfPlaceLeavesScratchAlone) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 32, 4096}) {
    const Subject<C> s = ladder<C>(n, false);
    const std::vector<C> x = conformance::RandomInput<C>(n);
    std::vector<C> dst(static_cast<std::size_t>(n));
    // A recognizable fill, so that a store into scratch shows up as a difference.
    const std::vector<C> before(static_cast<std::size_t>(n), C{-9, 9});
    std::vector<C> scratch = before;
    ASSERT_TRUE(s.fn(dst, x, s.twiddle, scratch));
    EXPECT_EQ(scratch, before) << "n=" << n;
  }
}

// The three sizes are set separately so that a row can break one condition while the others hold.
struct Refusal {
  std::string what;
  std::int64_t n;             // src length
  std::int64_t tableSize;     // twiddle length
  // Must be a supported size even where n is not, because the table is prepared for it before
  // being resized.
  std::int64_t tableFor;      // the prepared table's n (its contents)
};

TYPED_TEST(Radix8LadderTest, RefusesAndWritesNothing) {
  using C = TypeParam;
  // The first two rows fail on table length: n = 64 needs 72 entries and gets 64. In the others
  // the table is long enough for n + 8 entries, so the size of src is what gets refused.
  const Refusal cases[] = {
      {"the plain table of n roots", 64, 64, 64},
      {"the plain table of n roots", 4096, 4096, 4096},
      {"n = 12", 12, 20, 8},
      {"n = 4", 4, 16, 8},
      {"n = 131072", 131072, 131080, 65536},
      {"n = 0", 0, 16, 8},
  };
  for (const Refusal& c : cases) {
    for (const bool inverse : {false, true}) {
      const Subject<C> s = ladder<C>(c.tableFor, inverse);
      std::vector<C> twiddle = s.twiddle;
      // Cuts the table from 72 to 64 entries in the first row and pads it from 16 to 20 for n =
      // 12.
      twiddle.resize(static_cast<std::size_t>(c.tableSize));
      const std::vector<C> src = conformance::RandomInput<C>(c.n);
      const std::vector<C> before(static_cast<std::size_t>(c.n), C{-9, 9});
      // Both have exactly n elements, so their lengths are never the cause of the refusal. For n =
      // 0 they are empty and only the return value is tested.
      std::vector<C> dst = before, scratch = before;
      EXPECT_FALSE(s.fn(dst, src, twiddle, scratch)) << c.what;
      EXPECT_EQ(dst, before) << c.what;
      EXPECT_EQ(scratch, before) << c.what;
    }
  }
}

// The table's direction is the caller's business: the inverse codelet takes
// the forward table without complaint and computes something else.
TYPED_TEST(Radix8LadderTest, InverseWithTheForwardTableIsWrongButAccepted) {
  using C = TypeParam;
  // Size 8 would not do here: it reads no table entry, so the wrong direction could not show.
  for (const std::int64_t n : {64, 128, 256}) {
    Subject<C> wrong = ladder<C>(n, true);
    wrong.twiddle = preparedTable<C>(n, false);
    const std::vector<C> x = conformance::RandomInput<C>(n);
    std::vector<C> dst(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n));
    // Accepted because both directions' tables have the same length.
    EXPECT_TRUE(wrong.fn(dst, x, wrong.twiddle, scratch));
    EXPECT_FALSE(conformance::Accurate(wrong)) << "n=" << n;
  }
}

TYPED_TEST(Radix8LadderTest, AllocatesNothingAfterWarmUp) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 16, 32, 1024, 65536}) {
    for (const bool inverse : {false, true}) {
      const Subject<C> s = ladder<C>(n, inverse);
      std::vector<C> buffer = conformance::RandomInput<C>(n), dst(static_cast<std::size_t>(n)),
                     scratch(static_cast<std::size_t>(n));
      ASSERT_TRUE(s.fn(dst, buffer, s.twiddle, scratch));  // builds the group list
      // Constructed after the vectors and the first call, so their allocations stay out of the
      // count.
      const testsupport::CountAllocations counter;
      ASSERT_TRUE(s.fn(dst, buffer, s.twiddle, scratch));
      // The in-place call comes last because it overwrites buffer, the input of the calls before
      // it.
      ASSERT_TRUE(s.fn(buffer, buffer, s.twiddle, scratch));
      EXPECT_EQ(counter.count(), 0) << s.name << " n=" << n;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
