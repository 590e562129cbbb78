// Codelets with own arrays called from several threads at once on their own
// arrays: every call gives the single-threaded result, since each thread has
// its own set of work arrays.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

template <typename C>
struct Member {
  // Held as a plain pointer: each initializer passes a string literal, which outlives the run.
  const char* name;
  CodeletFunc<C> fn;
  std::int64_t n;
};

// Expands to two initializers, the function's name as text and the function itself, so the label
// in a failure message cannot differ from the codelet called.
#define TESSEL_CODELET(fn) #fn, fn

// Expected results are computed one after another on the calling thread before any other thread
// exists. The threads then share only the table and the inputs, which they just read.
template <typename C>
void expectSameResultsOnEveryThread(const std::vector<Member<C>>& members) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 3;
  for (const auto& member : members) {
    const std::size_t n = static_cast<std::size_t>(member.n);
    const auto twiddle = conformance::ForwardTable<C>(member.n);
    std::vector<std::vector<C>> inputs, wants;
    for (int t = 0; t < kThreads; ++t) {
      inputs.push_back(conformance::RandomInput<C>(member.n, 20 + static_cast<std::uint64_t>(t)));
      std::vector<C> want(n), scratch(n);
      // A failed ASSERT returns from this function, which is harmless here because no thread is
      // running yet.
      ASSERT_TRUE(member.fn(want, inputs.back(), twiddle, scratch));
      wants.push_back(std::move(want));
    }
    // One int per thread: each thread writes its own element, so the counts need no lock.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The loop variable t changes while threads run, so it is captured by value; everything else
      // outlives the join.
      threads.emplace_back([&, t] {
        std::vector<C> dst(n), scratch(n);
        for (int round = 0; round < kRounds; ++round) {
          // A refused call is counted and the comparison still runs, so one round adds at most 2.
          if (!member.fn(dst, inputs[t], twiddle, scratch)) ++mismatches[t];
          for (std::size_t k = 0; k < n; ++k) {
            if (!portable_test::sameBits(dst[k], wants[t][k])) {
              ++mismatches[t];
              break;
            }
          }
        }
      });
    }
    // Joining comes before the counts are read and before the vectors captured by reference are
    // destroyed.
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << member.name << " on thread " << t;
  }
}

TEST(PortableCodeletsRace, ConcurrentCallsKeepTheirOwnWorkArrays) {
  InitializePermutationTables();
  expectSameResultsOnEveryThread<Complex64>({{TESSEL_CODELET(forwardDIT16384Radix4Complex64), 16384},
                                             {TESSEL_CODELET(inverseDIT4096Radix4Complex64), 4096},
                                             {TESSEL_CODELET(forwardDIT512Radix8Complex64), 512}});
  expectSameResultsOnEveryThread<Complex128>({{TESSEL_CODELET(inverseDIT8192Radix4Then2Complex128), 8192},
                                              {TESSEL_CODELET(forwardDIT1024Radix4Complex128), 1024},
                                              {TESSEL_CODELET(forwardDIT2048Radix4Then2Complex128), 2048}});
}

}  // namespace
}  // namespace tessel::kernels
