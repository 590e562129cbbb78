/*
 * Checks that two Stockham function pointers stay null until InitializeTransform runs, then equal
 * the kernels' own functions and pass the shared conformance checks at lengths 8 and 1024.
 */
#include "tessel/internal/transform/stockham_values.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tessel/internal/kernels/codelets/stockham.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::transform {
namespace {

template <typename C>
conformance::Subject<C> subject(CodeletFunc<C> fn, std::int64_t n) {
  conformance::Subject<C> s;
  s.name = "transform's forwardStockham copy";
  s.fn = fn;
  s.n = n;
  s.srcExactLength = true;
  // Lists the upper half of the twiddle indices; for n = 8 that is 4, 5, 6 and 7.
  for (std::int64_t k = n / 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

// The copies are made by the initialiser, not by static initialisation, and
// are the transforms themselves.
TEST(Transform, InitialiserCopiesTheStockhamValues) {
  // The null checks hold only while nothing earlier in the process has called InitializeTransform.
  EXPECT_EQ(forwardStockhamComplex64, nullptr);
  EXPECT_EQ(forwardStockhamComplex128, nullptr);
  InitializeTransform();
  ASSERT_EQ(forwardStockhamComplex64, kernels::ForwardStockhamComplex64);
  ASSERT_EQ(forwardStockhamComplex128, kernels::ForwardStockhamComplex128);
  for (const std::int64_t n : {8, 1024}) {
    EXPECT_TRUE(conformance::Conforms(subject(forwardStockhamComplex64, n)));
    EXPECT_TRUE(conformance::Conforms(subject(forwardStockhamComplex128, n)));
  }
}

}  // namespace
}  // namespace tessel::transform
