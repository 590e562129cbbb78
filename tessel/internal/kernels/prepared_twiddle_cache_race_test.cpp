/*
 * Sets eight threads at once on the process-wide cache, for 50 rounds, and checks that
 * simultaneous misses on one key end in a single build. prepare() counts its calls and writes size
 * and direction into each element, so a thread can tell which table it got and whether both ends
 * were written. Each thread has its own result slots, which the main thread reads after the joins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::kernels {
namespace {

std::atomic<int> builds{0};

std::int64_t sizeOf(std::int64_t n) { return n + 8; }

void prepare(std::int64_t n, bool inverse, std::span<Complex128> dst) {
  builds.fetch_add(1);
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = Complex128{static_cast<double>(n), inverse ? -1.0 : 1.0};
}

// Threads released together on fresh keys: every key is built once, and every
// thread gets that one table, fully prepared.
TEST(PreparedTwiddleCacheRace, FirstCallsOnOneKeyShareOneBuild) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    builds = 0;
    // The cache keeps its tables between rounds, so a signature for each round is what makes the
    // keys new.
    const std::string signature = "race_" + std::to_string(round);
    std::vector<const Complex128*> seen(kThreads);
    std::vector<double> firstValue(kThreads), lastValue(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        // Half the threads also ask for the other direction in between.
        const auto table = preparedTwiddleCache128.get(1024, false, signature, sizeOf, prepare,
                                                       memory::AllocAlignedComplex128);
        if (t % 2 == 1) {
          (void)preparedTwiddleCache128.get(1024, true, signature, sizeOf, prepare, memory::AllocAlignedComplex128);
        }
        seen[t] = table.data();
        firstValue[t] = table.front().re;
        lastValue[t] = table.back().im;
      });
    }
    for (auto& thread : threads) thread.join();
    // One build is for the forward key, the other for the inverse key that the odd-numbered
    // threads request.
    EXPECT_EQ(builds, 2) << "round " << round;
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(seen[t], seen[0]) << "round " << round << " thread " << t;
      EXPECT_EQ(firstValue[t], 1024.0);
      EXPECT_EQ(lastValue[t], 1.0);
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
