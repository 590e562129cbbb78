/*
 * Runs four registering threads against four reading ones on a single registry and counts every
 * torn, misordered or shrinking result as a fault. All eight leave the barrier together; the
 * readers loop until each writer has reported itself done, then check again the entries they kept
 * from older tables. After the joins the main thread checks the fault count, the list lengths and
 * the best priorities.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::registry {
namespace {

constexpr int kWriters = 4;
constexpr int kReaders = 4;
constexpr int kSizesPerWriter = 4;
constexpr int kEntriesPerSize = 64;
constexpr std::int64_t kSharedSize = 1000;

bool ForwardStub(std::span<Complex128>, std::span<const Complex128>, std::span<const Complex128>,
                 std::span<Complex128>) {
  return true;
}

// Gives each writer sizes of its own: writer 0 has 4, 8, 12 and 16, writer 3 has 52, 56, 60 and
// 64. None reaches kSharedSize, the one size all writers add to.
std::int64_t sizeOf(int writer, int k) { return 4 * (writer * kSizesPerWriter + k + 1); }

// A check word over the other fields, so that a torn entry shows.
KernelStrategy checkOf(std::int64_t size, int priority) { return static_cast<KernelStrategy>(size * 131 + priority); }

CodeletEntry<Complex128> makeEntry(std::int64_t size, int priority) {
  CodeletEntry<Complex128> e;
  e.Size = size;
  e.Forward = ForwardStub;
  e.Inverse = ForwardStub;
  e.Algorithm = checkOf(size, priority);
  // Odd priorities are AVX2 and even ones generic. The test's features allow both, so the highest
  // priority registered so far is what Lookup returns.
  e.SIMDLevel = priority % 2 ? SIMDLevel::AVX2 : SIMDLevel::Generic;
  e.RankLevel = SIMDLevel::AVX2;  // one rank for all: priority alone orders them
  e.Signature = "race";
  e.Priority = priority;
  return e;
}

bool wellFormed(const CodeletEntry<Complex128>& e, std::int64_t size) {
  return e.Size == size && e.Algorithm == checkOf(size, e.Priority) && e.Forward == ForwardStub &&
         e.Signature == "race";
}

TEST(CodeletRegistry, LookupsDuringRegistrationSeeWholeTables) {
  CodeletRegistry<Complex128> registry;
  cpu::Features features;
  features.HasSSE2 = features.HasAVX2 = features.HasFMA = true;

  std::atomic<int> writersDone{0};
  std::atomic<long> faults{0};
  std::barrier start(kWriters + kReaders);
  std::vector<std::thread> threads;

  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      start.arrive_and_wait();
      for (int p = 0; p < kEntriesPerSize; ++p) {
        for (int k = 0; k < kSizesPerWriter; ++k) registry.Register(makeEntry(sizeOf(w, k), p));
        registry.Register(makeEntry(kSharedSize, p));
      }
      // Counted only after the writer's last Register, so readers keep overlapping with
      // registrations until all four are finished.
      writersDone.fetch_add(1);
    });
  }

  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      // Starts below the lowest registered priority, 0, so the first entry found is never a fault.
      std::vector<int> bestSeen(kWriters * kSizesPerWriter, -1);
      std::vector<const CodeletEntry<Complex128>*> held;
      std::size_t sharedCount = 0;
      while (writersDone.load() < kWriters) {
        for (int w = 0; w < kWriters; ++w) {
          for (int k = 0; k < kSizesPerWriter; ++k) {
            const std::int64_t size = sizeOf(w, k);
            const CodeletEntry<Complex128>* e = registry.Lookup(size, features);
            // No writer may have reached this size yet, so null is no fault here.
            if (e == nullptr) continue;
            int& best = bestSeen[w * kSizesPerWriter + k];
            // Each writer raises the priority of its sizes, so a newer table never offers less.
            if (!wellFormed(*e, size) || e->Priority < best) faults.fetch_add(1);
            best = e->Priority;
            if (held.size() < 256) held.push_back(e);
          }
        }
        std::span<const CodeletEntry<Complex128>> shared = registry.Entries(kSharedSize);
        if (shared.size() < sharedCount) faults.fetch_add(1);
        sharedCount = shared.size();
        for (std::size_t i = 0; i < shared.size(); ++i) {
          if (!wellFormed(shared[i], kSharedSize)) faults.fetch_add(1);
          // Four writers add the same priorities to this size, so equal neighbours are expected
          // and only a rise is a fault.
          if (i > 0 && shared[i - 1].Priority < shared[i].Priority) faults.fetch_add(1);
        }
      }
      // References from older tables still read as they did.
      for (const CodeletEntry<Complex128>* e : held)
        if (e->Algorithm != checkOf(e->Size, e->Priority)) faults.fetch_add(1);
    });
  }
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(faults.load(), 0);
  EXPECT_EQ(registry.Sizes().size(), static_cast<std::size_t>(kWriters * kSizesPerWriter + 1));
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kSizesPerWriter; ++k) {
      EXPECT_EQ(registry.Entries(sizeOf(w, k)).size(), static_cast<std::size_t>(kEntriesPerSize));
      const CodeletEntry<Complex128>* best = registry.Lookup(sizeOf(w, k), features);
      ASSERT_NE(best, nullptr);
      EXPECT_EQ(best->Priority, kEntriesPerSize - 1);
    }
  }
  // Four writers add 64 entries each, 256 in all; a smaller number would mean that one
  // registration overwrote another.
  EXPECT_EQ(registry.Entries(kSharedSize).size(), static_cast<std::size_t>(kWriters * kEntriesPerSize));
}

}  // namespace
}  // namespace tessel::registry
