#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/fft/scratch_pool.h"

namespace tessel::fft {
namespace {

constexpr int kThreads = 8;

// Threads released together make the first calls for a fresh length: all get
// the one table the cache kept, and later calls get it too.
TEST(LeafTwiddleRace, RacingFirstCallsShareTheKeptTable) {
  for (std::int64_t round = 0; round < 50; ++round) {
    const std::int64_t n = 3000 + round;
    std::latch start(kThreads);
    std::vector<const Complex64*> single(kThreads);
    std::vector<const Complex128*> dual(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        const auto a = leafTwiddle64(n);
        const auto b = leafTwiddle128(n);
        // Read the tables, so a publication without ordering shows up.
        if (a.size() == static_cast<std::size_t>(n) && a[0].re == 1.0f && b.size() == a.size() && b[0].re == 1.0) {
          single[t] = a.data();
          dual[t] = b.data();
        }
      });
    }
    for (auto& thread : threads) thread.join();
    const Complex64* kept = leafTwiddle64(n).data();
    const Complex128* keptDual = leafTwiddle128(n).data();
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_EQ(single[t], kept) << n << " thread " << t;
      ASSERT_EQ(dual[t], keptDual) << n << " thread " << t;
    }
  }
}

// Readers of cached lengths keep seeing their tables while writers add new
// lengths to the same cache.
TEST(LeafTwiddleRace, LookUpsWhileOtherLengthsArrive) {
  const std::int64_t readLengths[] = {16, 32, 64};
  std::vector<const Complex64*> expected;
  for (std::int64_t n : readLengths) expected.push_back(leafTwiddle64(n).data());
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads / 2; ++t) {
    threads.emplace_back([&] {
      while (!done.load()) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
          const auto table = leafTwiddle64(readLengths[i]);
          if (table.data() != expected[i] || table[1].im == 0.0f) ++wrong;
        }
      }
    });
  }
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads / 2; ++t) {
    writers.emplace_back([t] {
      for (std::int64_t i = 0; i < 100; ++i) leafTwiddle64(5000 + i * (kThreads / 2) + t);
    });
  }
  for (auto& writer : writers) writer.join();
  done = true;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(ScratchPoolRace, ConcurrentTakesAndPuts) {
  std::atomic<int> damaged{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        auto buffer = mrScratchPool128.take();
        // A buffer is the taker's alone: its contents stay as written.
        buffer->assign(static_cast<std::size_t>(8 + i % 32), Complex128{double(t), double(i)});
        for (const Complex128& c : *buffer) {
          if (c.re != t || c.im != i) ++damaged;
        }
        mrScratchPool128.put(std::move(buffer));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(damaged.load(), 0);
}

}  // namespace
}  // namespace tessel::fft
