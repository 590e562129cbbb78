// Many instances made, set up, run and released on several threads at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/stress/stress_fixture.h"

namespace stress {
namespace {

constexpr int kThreads = 4;
constexpr int kBlock = 64;

using InstancesRace = BundleTest;

// Each thread takes its own instances through making, start, random blocks, stop and a count
// check, so one instance stays on one thread while the bundle's shared state is used by four. A
// thread leaves its loop at its first fault, after perThread rounds or at the deadline, whichever
// comes first.
TEST_P(InstancesRace, InstancesLiveTheirWholeLifeOnManyThreads) {
  const int perThread = rounds(200);
  const int blocks = rounds(32) + 2;
  const auto stopAt = deadline(4.0);
  std::mutex mu;
  std::vector<uintptr_t> ids;
  std::vector<std::string> faults;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop changes t while threads are starting. What is
    // captured by reference outlives the joins below.
    threads.emplace_back([&, t] {
      // Fixed seeds 1 to 4 repeat the same draws on every run, though not the same interleaving.
      Rng rng(static_cast<uint64_t>(t) + 1);
      std::vector<uintptr_t> mine;
      std::string fault;
      for (int i = 0; i < perThread && fault.empty() && std::chrono::steady_clock::now() < stopAt; ++i) {
        const ClassInfo& cls = bundle().classes()[rng.below(static_cast<uint32_t>(bundle().classes().size()))];
        Instance instance(bundle(), cls);
        if (!instance.ok()) {
          fault = "instance of " + cls.name + " not made";
          break;
        }
        mine.push_back(instance.id());
        if (!instance.start(kBlock)) {
          fault = "set-up of " + cls.name + " refused";
          break;
        }
        BlockBuffers block(cls, kBlock);
        for (int b = 0; b < blocks && fault.empty(); ++b) fault = runRandomBlock(bundle(), instance, block, rng);
        if (fault.empty() && !instance.stop()) fault = "shut-down of " + cls.name + " refused";
        // The component, audio and controller pointers hold one reference each, hence 3. The
        // destructor drops them at the end of the round, also after a break.
        if (fault.empty() && instance.count() != 3) fault = "references unbalanced before the release";
      }
      // Merging once per thread, after its last instance is gone, keeps this lock from ordering
      // the threads while they make and release instances.
      std::lock_guard lock(mu);
      ids.insert(ids.end(), mine.begin(), mine.end());
      if (!fault.empty()) faults.push_back(fault);
    });
  }
  // Once joined, no other thread touches ids or faults, so the checks below need no lock.
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_GE(ids.size(), static_cast<size_t>(kThreads));
  // Ids are never handed out twice, and none stays live after its release.
  EXPECT_EQ(std::set<uintptr_t>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), uintptr_t{0}));
  EXPECT_TRUE(bundle().tableEmpty());
}

TEST_P(InstancesRace, OneInstanceSharedAcrossThreadsKeepsItsCount) {
  const ClassInfo& cls = bundle().classes().front();
  auto instance = std::make_unique<Instance>(bundle(), cls);
  ASSERT_TRUE(instance->ok());
  ASSERT_TRUE(instance->start(kBlock));
  // Kept now because release() clears the component pointer, after which id() answers 0.
  const uintptr_t id = instance->id();
  const int loops = rounds(40000);
  std::atomic<bool> done{false};
  std::string audioFault;
  // The audio thread runs blocks while other threads take and drop
  // references through every interface the object offers.
  std::thread audioThread([&] {
    Rng rng(7);
    BlockBuffers block(cls, kBlock);
    while (!done.load() && audioFault.empty()) audioFault = runRandomBlock(bundle(), *instance, block, rng);
  });
  std::vector<std::thread> holders;
  for (int t = 0; t < kThreads; ++t) {
    holders.emplace_back([&, t] {
      const abi::InterfaceID* iids[] = {&abi::IIDIComponent, &abi::IIDIAudioProcessor, &abi::IIDIEditController,
                                        &abi::IIDFUnknown};
      for (int i = 0; i < loops; ++i) {
        void* obj = nullptr;
        auto* through = reinterpret_cast<abi::FUnknown*>(t % 2 == 0 ? static_cast<void*>(instance->audio)
                                                                    : static_cast<void*>(instance->controller));
        // Even threads ask through the audio interface and odd ones through the controller,
        // cycling through four interface ids.
        if (through->vtbl->queryInterface(through, iids[i % 4]->data(), &obj) == abi::kResultOk) {
          auto* got = static_cast<abi::FUnknown*>(obj);
          // The query gave one reference and this adds a second, so two releases bring the net
          // change to zero.
          got->vtbl->addRef(got);
          got->vtbl->release(got);
          got->vtbl->release(got);
        }
      }
    });
  }
  for (std::thread& t : holders) t.join();
  // Set after the holders are joined, so blocks keep running during all their reference traffic
  // unless one fails.
  done.store(true);
  audioThread.join();
  EXPECT_EQ(audioFault, "");
  EXPECT_EQ(instance->count(), 3u);
  EXPECT_TRUE(instance->stop());
  instance->release();
  Bundle::BusCount busCount = bundle().busCount();
  ASSERT_NE(busCount, nullptr);
  EXPECT_EQ(busCount(id, abi::kAudio, abi::kOutput), 0);
}

INSTANTIATE_STRESS_SUITE(InstancesRace);

}  // namespace
}  // namespace stress
