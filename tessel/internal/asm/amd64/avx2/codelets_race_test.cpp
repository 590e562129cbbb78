// Concurrent use of the 384-point codelets (their per-thread buffers) and of the
// radix-4 group-index tables (built once per size under a once-guard).

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx2/radix4.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {
namespace {

// Releases eight threads together through a barrier so that their calls overlap, then judges the
// outcome after joining them. One test compares table addresses, the other compares output bytes
// with a result computed beforehand. Workers write only their own slots of the shared vectors, so
// the recording needs no lock.
constexpr int kThreads = 8;

TEST(Radix4GroupIndicesRace, FirstRequestsOfASizeShareOneTable) {
  // Halving from 65536 = 2^16 to 16 = 2^4 gives 13 sizes; thread t owns slots t * 13 to t * 13 +
  // 12.
  std::vector<const std::int32_t*> seen(kThreads * 13);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      int slot = 0;
      for (std::int64_t n = 65536; n >= 16; n /= 2, ++slot) seen[t * 13 + slot] = radix4GroupIndices(n).data();
    });
  }
  for (auto& thread : threads) thread.join();
  for (int slot = 0; slot < 13; ++slot) {
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t * 13 + slot], seen[slot]) << "slot " << slot;
  }
}

template <typename C>
void expectConcurrentCallsAgree(CodeletFunc<C> fn) {
  const auto twiddle = conformance::ForwardTable<C>(384);
  const auto x = conformance::RandomInput<C>(384, 12);
  std::vector<C> want(384), wantScratch(384);
  // Runs before any worker starts, giving the reference; each worker is a new thread, so its own
  // first call still falls inside the race.
  ASSERT_TRUE(fn(want, x, twiddle, wantScratch));
  std::vector<int> mismatches(kThreads, 0);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<C> dst(384), scratch(384);
      start.arrive_and_wait();
      for (int i = 0; i < 100; ++i) {
        // Compares bytes, so even a zero of the other sign counts as a mismatch.
        if (!fn(dst, x, twiddle, scratch) || std::memcmp(dst.data(), want.data(), 384 * sizeof(C)) != 0) {
          ++mismatches[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(DIT384Race, ConcurrentCallsEachGetTheirOwnBuffers) {
  // Needed first, since the 384-point codelets return false until the tables exist.
  kernels::InitializePrecomputedTables();
  expectConcurrentCallsAgree<Complex64>(&kernels::forwardDIT384MixedPortableComplex64);
  expectConcurrentCallsAgree<Complex128>(&kernels::inverseDIT384MixedPortableComplex128);
  const cpu::Features f = cpu::DetectFeatures();
  // The AVX2 entries do not test the processor themselves, so the check belongs here.
  if (f.HasAVX2 && f.HasFMA) {
    expectConcurrentCallsAgree<Complex64>(&inverseDIT384MixedComplex64);
    expectConcurrentCallsAgree<Complex128>(&forwardDIT384MixedComplex128);
  }
}

}  // namespace
}  // namespace tessel::amd64
