/*
 * Runs each plan in both directions on several threads at once, all sharing one input, one twiddle
 * table and one leaf entry. Thread 0's result is checked against a reference within a tolerance
 * and the others against thread 0 bit for bit, so a wrong transform and a disagreement between
 * threads show up as separate failures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <numeric>
#include <thread>
#include <vector>

#include "tessel/internal/fft/driver_test_support.h"
#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/math/twiddle.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::fft {
namespace {

constexpr int kThreads = 8;

// Transforms started together on fresh stage lengths race on the stage
// twiddle caches and the scratch pools; every thread, with its own dst and
// scratch, gets the same bits as every other.
TEST(MixedRadixRace, ConcurrentTransformsAgree) {
  testing::initializeLibrary();
  registry::CodeletEntry<Complex128> leaf;
  leaf.Size = 16;
  leaf.Forward = &kernels::ForwardSplitRadixComplex128;
  leaf.Inverse = &kernels::InverseSplitRadixComplex128;
  leaf.SIMDLevel = SIMDLevel::AVX2;
  leaf.Signature = "dit_test_race_leaf";
  const std::vector<std::vector<std::int64_t>> plans = {
      {3, 4, 8}, {5, 4, 4}, {7, 4, 4}, {11, 8}, {2, 8, 8}, {4, 4, 8}, {8, 4, 4},
      {3, 5, 7}, {5, 5, 5}, {11, 11}, {3, 3, 3, 3, 3}, {5, 16}, {7, 16}, {11, 16},
  };
  for (const auto& radices : plans) {
    const std::int64_t n = std::accumulate(radices.begin(), radices.end(), std::int64_t{1}, std::multiplies<>());
    const auto twiddles = math::ComputeTwiddleFactors<Complex128>(n);
    const auto x = conformance::RandomInput<Complex128>(n, 17);
    // Only the last radix can become a leaf, so {5, 16} (n = 80) runs five children of length 16
    // through the codelet.
    const bool withLeaf = radices.back() == 16;
    for (const bool inverse : {false, true}) {
      std::vector<std::vector<Complex128>> results(kThreads);
      std::latch start(kThreads);
      std::vector<std::thread> threads;
      for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
          // Buffers are allocated before the latch, so allocation time does not spread out the
          // starts.
          std::vector<Complex128> dst(n);
          std::vector<Complex128> scratch(n);
          // The step only views radices and twiddles; both outlive the threads, which are joined
          // inside this iteration.
          const mixedRadixPlanStep128 step{n, 1, 1, radices, twiddles.view(), inverse, withLeaf ? &leaf : nullptr};
          start.arrive_and_wait();
          recursiveStep128(dst, x, scratch, step);
          // Each thread writes its own element of a vector sized beforehand, so no lock is needed.
          results[t] = std::move(dst);
        });
      }
      for (auto& thread : threads) thread.join();
      SCOPED_TRACE(::testing::Message() << "n=" << n << " inverse=" << inverse);
      EXPECT_TRUE(testing::closeToReference<Complex128>(results[0], testing::unnormalisedReference<Complex128>(x, inverse)));
      for (int t = 1; t < kThreads; ++t) {
        EXPECT_TRUE(testing::bitwiseEqual<Complex128>(results[t], results[0])) << "thread " << t;
      }
    }
  }
}

}  // namespace
}  // namespace tessel::fft
