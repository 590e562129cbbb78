#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "tessel/internal/memory/resettable_once.h"

namespace tessel::memory {
namespace {

constexpr int kThreads = 8;

// Threads released together call at once: one runs the work, every one
// returns only after it finished and sees what it wrote; after each reset
// the next round runs it once again.
TEST(ResettableOnceRace, RacingCallsRunTheWorkOnceAndSeeItsResult) {
  ResettableOnce once;
  int* built = nullptr;  // written by the work and the undo only
  std::atomic<int> runs{0};
  for (int round = 1; round <= 50; ++round) {
    std::latch start(kThreads);
    std::atomic<int> seen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        once.Call([&] {
          runs.fetch_add(1);
          built = new int(round);
        });
        if (built != nullptr && *built == round) seen.fetch_add(1);
      });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(runs.load(), round);
    EXPECT_EQ(seen.load(), kThreads);
    once.Reset([&] {
      delete built;
      built = nullptr;
    });
  }
}

}  // namespace
}  // namespace tessel::memory
