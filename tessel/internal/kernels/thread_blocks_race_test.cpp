#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "tessel/internal/kernels/thread_blocks.h"

namespace tessel::kernels {
namespace {

std::atomic<int> live{0};

struct Tracked {
  Tracked() { live.fetch_add(1); }
  ~Tracked() { live.fetch_sub(1); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  int owner = -1;
};
struct Other {
  int owner = -1;
};

// Threads start, fill their own blocks of two types and exit while others are
// still making theirs: no thread sees another's block, and every block made
// on a thread that exited is gone.
TEST(ThreadBlocksRace, ThreadsThatComeAndGoKeepTheirOwnBlocks) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::atomic<int> mixedUp{0};
  for (int round = 0; round < kRounds; ++round) {
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        for (int i = 0; i < 100; ++i) {
          Tracked& tracked = threadBlock<Tracked>();
          Other& other = threadBlock<Other>();
          if (i > 0 && (tracked.owner != t || other.owner != t)) mixedUp.fetch_add(1);
          tracked.owner = t;
          other.owner = t;
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(mixedUp, 0);
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace tessel::kernels
