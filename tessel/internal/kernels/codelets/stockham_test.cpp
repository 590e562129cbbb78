/*
 * Checks the two exported transforms, partly through the conformance harness and partly by direct
 * calls on small inputs worked out by hand. The helper stockham<C>(n) describes the codelet for
 * one size as a Subject, and the direct calls take the function from that same Subject or from
 * stockhamOf. The typed tests run once per precision. Results are compared with exact equality, so
 * a change in rounding or in the order of operations can fail them as surely as a wrong index.
 */
#include "tessel/internal/kernels/codelets/stockham.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/in_place_test_support.h"

namespace tessel::kernels {
namespace {

using conformance::Subject;

// Returns the exported constant rather than naming the function, so the tests built on it also go
// through the CodeletFunc values that callers use.
template <typename C>
CodeletFunc<C> stockhamOf() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return ForwardStockhamComplex64;
  } else {
    return ForwardStockhamComplex128;
  }
}

template <typename C>
Subject<C> stockham(std::int64_t n) {
  Subject<C> s;
  s.name = "forwardStockham";
  s.fn = stockhamOf<C>();
  s.n = n;
  s.srcExactLength = true;  // n is src's length: one more is another size
  // Lists the upper half of the table as never read: for n = 8 these are entries 4 to 7. For n = 1
  // the loop starts at 1 / 2 = 0 and lists entry 0, and for n = 0 it lists nothing.
  for (std::int64_t k = n / 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

template <typename C>
class StockhamTest : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(StockhamTest, Precisions);

TEST(Stockham, TheExportedValuesAreTheTransforms) {
  EXPECT_EQ(ForwardStockhamComplex64, &forwardStockhamComplex64);
  EXPECT_EQ(ForwardStockhamComplex128, &forwardStockhamComplex128);
}

// Runs the fifteen powers of two from 4 to 65536. Sizes 0, 1 and 2 have tests of their own below.
TYPED_TEST(StockhamTest, ConformsAtEverySize) {
  for (std::int64_t n = 4; n <= 65536; n *= 2) EXPECT_TRUE(conformance::Conforms(stockham<TypeParam>(n)));
}

TYPED_TEST(StockhamTest, InPlaceWithLongerDstMatchesOutOfPlace) {
  // Both landing places occur here. In place the first stage writes scratch, so an odd number of
  // stages (n = 2 or 8) ends in scratch and needs the final copy, while an even number (4, 16,
  // 1024) ends in dst.
  for (const std::int64_t n : {1, 2, 4, 8, 16, 1024}) {
    EXPECT_TRUE(testing::InPlaceWithLongerDst(stockham<TypeParam>(n), 3));
  }
}

// Two points: one stage, the difference multiplied by twiddle[0] = 1.
TYPED_TEST(StockhamTest, TwoPointsAreOneStage) {
  using C = TypeParam;
  using T = RealOfT<C>;
  std::vector<C> twiddle = conformance::ForwardTable<C>(2);
  // For n = 2 only entry 0 lies below n/2. A NaN in entry 1 would spread into the output if it
  // were read, and NaN equals nothing, so the comparison below would fail.
  twiddle[1] = C{std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::quiet_NaN()};
  const std::vector<C> src{C{1, 2}, C{3, 4}};
  std::vector<C> dst(2), scratch(2);
  ASSERT_TRUE(stockham<C>(2).fn(dst, src, twiddle, scratch));
  // The sum is (1 + 3, 2 + 4) = (4, 6) and the difference (1 - 3, 2 - 4) = (-2, -2).
  EXPECT_EQ(dst, (std::vector<C>{C{4, 6}, C{-2, -2}}));
}

// Stages alternate between dst and scratch from dst (out of place) or from
// scratch (in place); a result that lands in scratch is copied to dst.
TYPED_TEST(StockhamTest, ScratchHoldsWhatTheStagesLeftThere) {
  using C = TypeParam;
  struct Case {
    std::string what;
    std::int64_t n;
    bool inPlace;
    bool scratchHoldsResult;
  };
  // Four points take two stages and eight take three. Out of place, 8 goes dst, scratch, dst; in
  // place it goes scratch, dst, scratch.
  const Case cases[] = {
      {"4 out of place ends in scratch", 4, false, true},
      {"8 out of place ends in dst", 8, false, false},
      {"4 in place ends in dst", 4, true, false},
      {"8 in place ends in scratch", 8, true, true},
  };
  for (const Case& c : cases) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(c.n);
    const std::vector<C> x = conformance::RandomInput<C>(c.n);
    std::vector<C> want(x.size()), scratch(x.size());
    // The reference result comes from an out-of-place call, which also leaves values in scratch.
    ASSERT_TRUE(stockham<C>(c.n).fn(want, x, twiddle, scratch));
    std::vector<C> buffer = x, dst(x.size());
    // Wipes what the reference call left, so that a match with want can only come from the call
    // under test.
    scratch.assign(x.size(), C{-9, 9});
    std::vector<C>& out = c.inPlace ? buffer : dst;
    ASSERT_TRUE(stockham<C>(c.n).fn(out, buffer, twiddle, scratch));
    EXPECT_EQ(out, want) << c.what;
    // When the last stage wrote dst, scratch still holds the stage before it, which for random
    // input differs from the result. The comparison must therefore give false as well as true.
    EXPECT_EQ(scratch == want, c.scratchHoldsResult) << c.what;
  }
}

// The single-precision product is formed in double and rounded once per
// part. For 8 points and (p, q) at src[1], bin 1 is (p, q) * W_8 from the
// first stage; these p, q round differently when the product is taken in float.
TEST(Stockham, SinglePrecisionFormsTheProductInDouble) {
  const float p = 1.0f / 7.0f, q = 2.0f / 11.0f;
  const std::vector<Complex64> twiddle = conformance::ForwardTable<Complex64>(8);
  const Complex64 w = twiddle[1];
  // The product of two floats is exact in double (at most 48 significant bits out of 53), so the
  // cast is where a part is rounded to float.
  const Complex64 inDouble{static_cast<float>(double{p} * w.re - double{q} * w.im),
                           static_cast<float>(double{p} * w.im + double{q} * w.re)};
  const Complex64 inFloat{p * w.re - q * w.im, p * w.im + q * w.re};
  // Without these two checks the test could pass for either way of computing, because both
  // candidates might round to the same float.
  ASSERT_NE(inDouble.re, inFloat.re);
  ASSERT_NE(inDouble.im, inFloat.im);

  std::vector<Complex64> src(8, Complex64{0, 0}), dst(8), scratch(8);
  // All other points are zero, so bin 1 is this single product and no sum adds rounding of its
  // own.
  src[1] = {p, q};
  ASSERT_TRUE(forwardStockhamComplex64(dst, src, twiddle, scratch));
  EXPECT_EQ(dst[1], inDouble);
}

TYPED_TEST(StockhamTest, EdgeLengths) {
  using C = TypeParam;
  // The value (-9, 9) marks elements that no call has written.
  const std::vector<C> before(8, C{-9, 9});
  {
    std::vector<C> dst = before, scratch = before;
    EXPECT_TRUE(stockham<C>(0).fn(dst, {}, {}, scratch)) << "n = 0";
    EXPECT_EQ(dst, before);
    EXPECT_EQ(scratch, before);
  }
  {
    std::vector<C> dst = before, scratch = before;
    const std::vector<C> src{C{3, -4}}, twiddle{C{1, 0}};
    EXPECT_TRUE(stockham<C>(1).fn(dst, src, twiddle, scratch)) << "n = 1";
    EXPECT_EQ(dst[0], (C{3, -4}));
  }
  // The lengths given to the four views; n is the length of src, and so also the size asked for.
  struct Refusal {
    std::string what;
    std::int64_t n, dst, twiddle, scratch;
  };
  // The first two rows have full-length views, so only the size can be the reason. A table of 7 is
  // refused for n = 8 although only entries 0 to 3 would be read, and n = 1 still needs one
  // twiddle.
  const Refusal refusals[] = {{"n = 6", 6, 6, 6, 6},        {"n = 12", 12, 12, 12, 12}, {"short dst", 8, 7, 8, 8},
                              {"short twiddle", 8, 8, 7, 8}, {"short scratch", 8, 8, 8, 7}, {"n = 1, no twiddle", 1, 1, 0, 1}};
  for (const Refusal& r : refusals) {
    const std::vector<C> x = conformance::RandomInput<C>(r.n);
    const std::vector<C> twiddle = conformance::ForwardTable<C>(r.twiddle);
    std::vector<C> dst(static_cast<std::size_t>(r.dst), C{-9, 9}), scratch(static_cast<std::size_t>(r.scratch), C{-9, 9});
    // Copies taken before the call show that a refusal leaves both dst and scratch as they were.
    const auto dstBefore = dst, scratchBefore = scratch;
    EXPECT_FALSE(stockham<C>(r.n).fn(dst, x, twiddle, scratch)) << r.what;
    EXPECT_EQ(dst, dstBefore) << r.what;
    EXPECT_EQ(scratch, scratchBefore) << r.what;
  }
}

TYPED_TEST(StockhamTest, AllocatesNothing) {
  using C = TypeParam;
  for (const std::int64_t n : {8, 1024, 65536}) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(n);
    std::vector<C> buffer = conformance::RandomInput<C>(n), dst(static_cast<std::size_t>(n)),
                   scratch(static_cast<std::size_t>(n));
    // The function and all buffers are ready before the counter is created, so that the vectors'
    // own allocations are not counted.
    const CodeletFunc<C> fn = stockhamOf<C>();
    const testsupport::CountAllocations counter;
    ASSERT_TRUE(fn(dst, buffer, twiddle, scratch));
    // The in-place call comes second because it overwrites buffer, which is the input of the call
    // before it.
    ASSERT_TRUE(fn(buffer, buffer, twiddle, scratch));
    EXPECT_EQ(counter.count(), 0) << "n=" << n;
  }
}

}  // namespace
}  // namespace tessel::kernels
