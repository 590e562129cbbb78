/*
 * Races threads through the feature detector and the forced-record override. A barrier releases
 * the threads together, and a slow, counting CPUID source widens the time in which first callers
 * overlap and shows how much detecting was done. The last test makes overrides begin and end while
 * readers copy records, and accepts only one of two whole records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "tessel/internal/cpu/features.h"

namespace tessel::cpu {
namespace {

// A processor that answers slowly, so that racing first callers overlap inside
// the detection, and that counts the detections it serves.
class SlowProcessor final : public CpuidSource {
 public:
  CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf) const override {
    if (leaf == 0) leaf0Reads.fetch_add(1, std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return processorCpuid().cpuid(leaf, subleaf);
  }
  std::uint64_t xgetbv0() const override { return processorCpuid().xgetbv0(); }

  // Mutable because cpuid is const, and atomic so that detections running in several threads at
  // once would still be counted exactly.
  mutable std::atomic<int> leaf0Reads{0};
};

constexpr int kThreads = 8;

TEST(FeatureDetector, RacingFirstCallersShareOneDetection) {
  SlowProcessor single;
  const Features expected = FeatureDetector(single).Get();
  // One detection reads leaf 0 twice, once for the features and once for the identity, so the
  // raced count is compared with that of a lone detection and not with 1.
  const int readsPerDetection = single.leaf0Reads.load();
  ASSERT_GT(readsPerDetection, 0);

  SlowProcessor raced;
  FeatureDetector detector(raced);
  std::barrier start(kThreads);
  std::vector<Features> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread writes its own element of a vector sized beforehand, so the results need no
      // lock.
      results[t] = detector.Get();
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(raced.leaf0Reads.load(), readsPerDetection);
  for (const Features& result : results) EXPECT_EQ(result, expected);
  EXPECT_EQ(detector.Get(), expected);
  // The extra Get above must come from the cache, so the count has not moved.
  EXPECT_EQ(raced.leaf0Reads.load(), readsPerDetection);
}

TEST(DetectFeatures, RacingCallersReceiveIdenticalRecords) {
  std::barrier start(kThreads);
  std::vector<Features> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      results[t] = DetectFeatures();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Features& result : results) EXPECT_EQ(result, results[0]);
}

// An override that ends while other threads copy it must leave them a whole record.
TEST(DetectFeatures, OverridesEndingDuringReadsLeaveWholeRecords) {
  const Features detected = DetectFeatures();
  Features forced = detected;
  forced.ForceGeneric = true;
  forced.CPUVendor = "ForcedVendor";
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) {
        const Features seen = DetectFeatures();
        // A mixture of the two records matches neither, since they differ in both ForceGeneric and
        // CPUVendor.
        if (!(seen == detected) && !(seen == forced)) mismatches.fetch_add(1);
      }
    });
  }
  // The override dies at the end of each pass, so the record is published and withdrawn 200 times
  // under the readers.
  for (int round = 0; round < 200; ++round) ScopedForcedFeatures force(forced);
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace tessel::cpu
