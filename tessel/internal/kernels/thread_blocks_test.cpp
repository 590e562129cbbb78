#include "tessel/internal/kernels/thread_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace tessel::kernels {
namespace {

// Counts its lives, so a test sees which blocks were made and destroyed.
template <int Tag>
struct Counted {
  static inline std::atomic<int> made{0};
  static inline std::atomic<int> destroyed{0};
  Counted() { made.fetch_add(1); }
  ~Counted() { destroyed.fetch_add(1); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  int value = 0;
};

struct Wide {
  alignas(64) double values[1000];
};

TEST(ThreadBlocks, OneZeroedBlockPerThreadAndType) {
  Wide& wide = threadBlock<Wide>();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide) % 64, 0u);
  for (const double v : wide.values) EXPECT_EQ(v, 0.0);
  wide.values[999] = 5.0;
  EXPECT_EQ(&threadBlock<Wide>(), &wide);
  EXPECT_EQ(threadBlock<Wide>().values[999], 5.0);
  EXPECT_NE(static_cast<void*>(&threadBlock<Counted<0>>()), static_cast<void*>(&wide));

  const Wide* other = nullptr;
  std::thread([&] { other = &threadBlock<Wide>(); }).join();
  EXPECT_NE(other, &wide);
}

TEST(ThreadBlocks, AnExitingThreadDestroysItsBlocks) {
  using C = Counted<1>;
  const int made = C::made, destroyed = C::destroyed;
  std::thread([] {
    threadBlock<C>().value = 1;
    threadBlock<C>().value += 1;
  }).join();
  EXPECT_EQ(C::made - made, 1);
  EXPECT_EQ(C::destroyed - destroyed, 1);
}

// A release destroys the blocks of every thread, parked or not; each thread's
// next call gets a new block, and a thread that exits afterwards destroys
// only what it made since.
TEST(ThreadBlocks, ReleaseDestroysEveryThreadsBlocksAndLaterCallsMakeNewOnes) {
  using C = Counted<2>;
  const int made = C::made, destroyed = C::destroyed;
  threadBlock<C>().value = 7;
  std::latch parked(1), released(1);
  std::thread worker([&] {
    threadBlock<C>().value = 8;
    parked.count_down();
    released.wait();
    EXPECT_EQ(threadBlock<C>().value, 0);
  });
  parked.wait();
  ReleaseThreadBlocks();
  EXPECT_EQ(C::destroyed - destroyed, 2);
  released.count_down();
  worker.join();
  EXPECT_EQ(threadBlock<C>().value, 0);
  EXPECT_EQ(C::made - made, 4);
  EXPECT_EQ(C::destroyed - destroyed, 3);
}

}  // namespace
}  // namespace tessel::kernels
