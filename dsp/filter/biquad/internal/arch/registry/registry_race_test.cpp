/*
 * Eight threads register into one registry while also taking snapshots; the final list must hold
 * all 4000 entries, with each thread's own entries in the order it added them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad::arch::registry {
namespace {

TEST(OpRegistryRaceTest, ConcurrentRegistrationsAreAllKeptInEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 500;
  OpRegistry r;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&r, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // SIMDLevel carries the thread number and Priority its running index; the checks below
        // rely on both.
        r.Register({std::to_string(t), t, i, nullptr});
        if (i % 50 == 0) (void)r.Entries();
      }
    });
  }
  for (std::thread& th : threads) th.join();

  const std::vector<OpEntry> got = r.Entries();
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads * kPerThread));
  std::vector<int> next(kThreads, 0);
  for (const OpEntry& e : got) {
    ASSERT_GE(e.SIMDLevel, 0);
    ASSERT_LT(e.SIMDLevel, kThreads);
    EXPECT_EQ(e.Name, std::to_string(e.SIMDLevel));
    // Threads may interleave freely; within one thread the index must rise by one each time.
    EXPECT_EQ(e.Priority, next[e.SIMDLevel]++);
  }
  for (int n : next) EXPECT_EQ(n, kPerThread);
}

}  // namespace
}  // namespace dsp::biquad::arch::registry
