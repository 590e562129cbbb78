/*
 * Typed tests run the split-radix codelets for both element types and both directions through
 * gtest. SplitRadix picks the function pair for an element type, and splitRadix() wraps one of the
 * pair in a Subject with its direction, length and the twiddle entries it must not read. The
 * conformance helpers take that Subject whole, while run() or a direct call through s.fn serves
 * tests that need their own buffers. Results are compared with exact equality wherever a test here
 * compares vectors itself. Each test builds its own data, so their order does not matter.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/in_place_test_support.h"

namespace tessel::kernels {
namespace {

using conformance::Subject;

// Left undefined on purpose of lookup: an element type without a specialization below fails to
// compile instead of picking a wrong codelet.
template <typename C>
struct SplitRadix;
template <>
struct SplitRadix<Complex64> {
  static constexpr CodeletFunc<Complex64> forward = &ForwardSplitRadixComplex64;
  static constexpr CodeletFunc<Complex64> inverse = &InverseSplitRadixComplex64;
};
template <>
struct SplitRadix<Complex128> {
  static constexpr CodeletFunc<Complex128> forward = &ForwardSplitRadixComplex128;
  static constexpr CodeletFunc<Complex128> inverse = &InverseSplitRadixComplex128;
};

// The unread entries follow from the combining loop, whose k stops at n/4 - 1. For n = 8 the
// highest index read is 3 * 1 = 3, so entries 4 to 7 are listed. The list holds for a table of
// exactly n roots; a longer table needs its own.
template <typename C>
Subject<C> splitRadix(std::int64_t n, bool inverse) {
  Subject<C> s;
  s.name = inverse ? "InverseSplitRadix" : "ForwardSplitRadix";
  s.fn = inverse ? SplitRadix<C>::inverse : SplitRadix<C>::forward;
  s.n = n;
  s.inverse = inverse;
  s.srcExactLength = true;  // n is src's length: one more is another size
  // The highest root read is W_n^(3(n/4 - 1)).
  for (std::int64_t k = 3 * n / 4 - 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

// Runs out of place, since dst is a fresh vector. The expectation is not fatal: after a refusal
// the caller still gets dst back and goes on to compare it.
template <typename C>
std::vector<C> run(const Subject<C>& s, const std::vector<C>& x, const std::vector<C>& twiddle) {
  std::vector<C> dst(x.size()), scratch(x.size());
  EXPECT_TRUE(s.fn(dst, x, twiddle, scratch)) << s.name << " n=" << s.n;
  return dst;
}

template <typename C>
class SplitRadixTest : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(SplitRadixTest, Precisions);

TYPED_TEST(SplitRadixTest, ConformsAtEverySizeInBothDirections) {
  using C = TypeParam;
  // Starts at 8, the first length that reaches the combining loop and reads the table; shorter
  // ones end in a base case.
  for (std::int64_t n = 8; n <= 65536; n *= 2) {
    const Subject<C> forward = splitRadix<C>(n, false);
    const Subject<C> inverse = splitRadix<C>(n, true);
    EXPECT_TRUE(conformance::Conforms(forward));
    EXPECT_TRUE(conformance::Conforms(inverse));
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

// A table of 2n roots of 2n points is read at stride 2: the roots it gives
// are the plain table's, bit for bit, and its odd entries are never read.
TYPED_TEST(SplitRadixTest, ATableOfTwiceTheRootsGivesThePlainResult) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 16, 256, 4096}) {
    for (const bool inverse : {false, true}) {
      Subject<C> doubled = splitRadix<C>(n, inverse);
      doubled.twiddle = conformance::ForwardTable<C>(2 * n);
      // The plain list would be wrong at stride 2: for n = 8 it names entries 4 to 7, yet the root
      // for k = 1 in the second quarter is now read at 3 * 2 * 1 = 6.
      doubled.unreadTwiddles.clear();
      for (std::int64_t k = 1; k < 2 * n; k += 2) doubled.unreadTwiddles.push_back(k);
      const std::vector<C> x = conformance::RandomInput<C>(n);
      EXPECT_EQ(run(doubled, x, doubled.twiddle), run(doubled, x, conformance::ForwardTable<C>(n)))
          << doubled.name << " n=" << n;
      EXPECT_TRUE(conformance::IgnoresUnreadTwiddles(doubled));
      EXPECT_TRUE(conformance::Accurate(doubled));
    }
  }
}

// Values are pairs of real and imaginary parts in double, so one table of cases serves both
// precisions after a cast.
struct SmallCase {
  std::string what;
  std::int64_t n;
  bool inverse;
  std::vector<std::pair<double, double>> src;
  std::vector<std::pair<double, double>> want;
};

// Lengths 1, 2 and 4 use only the base cases: a table of NaN changes nothing.
TYPED_TEST(SplitRadixTest, SmallLengthsGiveExactResultsWithoutReadingTheTable) {
  using C = TypeParam;
  // Small integers scaled by 1, 1/2 or 1/4 are exact in float and double, so no tolerance is
  // needed. In the forward case of length 4, output 1 is 1 + (-i)(i) = 2 and output 3 is 1 +
  // (i)(i) = 0.
  const SmallCase cases[] = {
      {"copy", 1, false, {{3, -4}}, {{3, -4}}},
      {"copy times 1.0", 1, true, {{3, -4}}, {{3, -4}}},
      {"sum and difference", 2, false, {{1, 2}, {3, 4}}, {{4, 6}, {-2, -2}}},
      {"halved sum and difference", 2, true, {{1, 2}, {3, 4}}, {{2, 3}, {-1, -1}}},
      {"1 + i W^k", 4, false, {{1, 0}, {0, 1}, {0, 0}, {0, 0}}, {{1, 1}, {2, 0}, {1, -1}, {0, 0}}},
      {"(1 + i W^-k) / 4", 4, true, {{1, 0}, {0, 1}, {0, 0}, {0, 0}}, {{0.25, 0.25}, {0, 0}, {0.25, -0.25}, {0.5, 0}}},
  };
  using T = RealOfT<C>;
  // A product with NaN gives NaN, which equals nothing, so a single use of the table would fail
  // the comparison.
  const T nan = std::numeric_limits<T>::quiet_NaN();
  for (const SmallCase& c : cases) {
    const Subject<C> s = splitRadix<C>(c.n, c.inverse);
    std::vector<C> x, want;
    for (const auto& [re, im] : c.src) x.push_back(C{static_cast<T>(re), static_cast<T>(im)});
    for (const auto& [re, im] : c.want) want.push_back(C{static_cast<T>(re), static_cast<T>(im)});
    EXPECT_EQ(run(s, x, std::vector<C>(static_cast<std::size_t>(c.n), C{nan, nan})), want) << c.what;
  }
}

// With n = 0, radix() must return before it computes twiddle.size() / n, and before any size check
// could refuse the empty table.
TYPED_TEST(SplitRadixTest, LengthZeroAnswersTrueAndTouchesNothing) {
  using C = TypeParam;
  for (const bool inverse : {false, true}) {
    const Subject<C> s = splitRadix<C>(0, inverse);
    const std::vector<C> before(4, C{-9, 9});
    std::vector<C> dst = before, scratch = before;
    EXPECT_TRUE(s.fn(dst, {}, {}, scratch));
    EXPECT_EQ(dst, before);
    EXPECT_EQ(scratch, before);
  }
}

TYPED_TEST(SplitRadixTest, RefusesOtherLengthsAndShortViews) {
  using C = TypeParam;
  struct Case {
    std::string what;
    std::int64_t n, dst, twiddle, scratch;
  };
  // The first three cases have views of full size and fail only on the power-of-two test; the
  // others use n = 8 with one view an element short.
  const Case cases[] = {{"n = 12", 12, 12, 12, 12}, {"n = 6", 6, 6, 6, 6},     {"n = 3", 3, 3, 3, 3},
                        {"short dst", 8, 7, 8, 8},  {"short twiddle", 8, 8, 7, 8}, {"short scratch", 8, 8, 8, 7}};
  for (const Case& c : cases) {
    for (const bool inverse : {false, true}) {
      const Subject<C> s = splitRadix<C>(c.n, inverse);
      const std::vector<C> x = conformance::RandomInput<C>(c.n);
      std::vector<C> twiddle = conformance::ForwardTable<C>(c.twiddle);
      std::vector<C> dst(static_cast<std::size_t>(c.dst), C{-9, 9}), scratch(static_cast<std::size_t>(c.scratch), C{-9, 9});
      // Copies taken before the call show that a refusal comes ahead of the first write to either
      // buffer.
      const auto dstBefore = dst, scratchBefore = scratch;
      EXPECT_FALSE(s.fn(dst, x, twiddle, scratch)) << c.what;
      EXPECT_EQ(dst, dstBefore) << c.what;
      EXPECT_EQ(scratch, scratchBefore) << c.what;
    }
  }
}

TYPED_TEST(SplitRadixTest, InPlaceWithLongerDstMatchesOutOfPlace) {
  using C = TypeParam;
  // Lengths 1, 2 and 4 load every input before writing. From 8 on, overlap matters: the even half
  // writes positions 0 to 3, covering inputs 1 and 3 that the quarters still have to read.
  for (const std::int64_t n : {1, 2, 4, 8, 64, 1024}) {
    EXPECT_TRUE(testing::InPlaceWithLongerDst(splitRadix<C>(n, false), 3));
    EXPECT_TRUE(testing::InPlaceWithLongerDst(splitRadix<C>(n, true), 3));
  }
}

// In place the recursion runs in scratch: forward, scratch ends up equal to
// the result; inverse, it holds the unscaled result that the last pass
// scaled into dst. Out of place scratch is not used at all.
TYPED_TEST(SplitRadixTest, ScratchHoldsTheWorkInPlaceOnly) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 256}) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(n);
    const std::vector<C> x = conformance::RandomInput<C>(n);
    const std::vector<C> canary(static_cast<std::size_t>(n), C{-9, 9});
    for (const bool inverse : {false, true}) {
      const Subject<C> s = splitRadix<C>(n, inverse);
      std::vector<C> buffer = x, scratch = canary;
      ASSERT_TRUE(s.fn(buffer, buffer, twiddle, scratch));
      // For a power of two, 1/n is exact, which lets the scaled scratch be compared with the
      // result by equality.
      const RealOfT<C> scale = inverse ? RealOfT<C>(1) / static_cast<RealOfT<C>>(n) : RealOfT<C>(1);
      for (std::size_t i = 0; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], (C{scratch[i].re * scale, scratch[i].im * scale})) << s.name << " n=" << n << " i=" << i;
      }
      std::vector<C> dst(static_cast<std::size_t>(n));
      // The in-place call above overwrote scratch, so the canary is restored before the
      // out-of-place check.
      scratch = canary;
      ASSERT_TRUE(s.fn(dst, x, twiddle, scratch));
      EXPECT_EQ(scratch, canary) << s.name << " n=" << n << " out of place";
    }
  }
}

TYPED_TEST(SplitRadixTest, AllocatesNothing) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 1024, 65536}) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(n);
    std::vector<C> buffer = conformance::RandomInput<C>(n), dst(static_cast<std::size_t>(n)),
                   scratch(static_cast<std::size_t>(n));
    // Constructed after the table and buffers so that their allocations stay out of the count.
    const testsupport::CountAllocations counter;
    for (const bool inverse : {false, true}) {
      // Takes the bare function pointer, because building a Subject would fill a string and a
      // vector inside the counted region.
      const CodeletFunc<C> fn = inverse ? SplitRadix<C>::inverse : SplitRadix<C>::forward;
      ASSERT_TRUE(fn(dst, buffer, twiddle, scratch));
      ASSERT_TRUE(fn(buffer, buffer, twiddle, scratch));
    }
    EXPECT_EQ(counter.count(), 0) << "n=" << n;
  }
}

}  // namespace
}  // namespace tessel::kernels
