// The process-wide factory fetched and dropped on some threads while others
// make instances through factories of their own.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/stress/stress_fixture.h"

namespace stress {
namespace {

constexpr int kFetchers = 3;
constexpr int kMakers = 3;
constexpr int32_t kBlock = 32;

using FactoryRace = BundleTest;

TEST_P(FactoryRace, FactoryComesAndGoesWhileInstancesAreMade) {
  const int32_t classCount = static_cast<int32_t>(bundle().classes().size());
  const int fetches = rounds(30000);
  const int makes = rounds(400);
  const auto stopAt = deadline(3.0);
  std::mutex mu;
  std::vector<std::string> faults;
  // Six threads report here, so the list is locked; it is read without the lock only after the
  // joins.
  const auto fault = [&](std::string what) {
    std::lock_guard lock(mu);
    faults.push_back(std::move(what));
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < kFetchers; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < fetches && std::chrono::steady_clock::now() < stopAt; ++i) {
        abi::IPluginFactory* f = bundle().acquireFactory();
        if (f == nullptr) {
          fault("GetPluginFactory gave none");
          // The thread ends here, as the calls below would go through the null pointer.
          return;
        }
        if (f->vtbl->countClasses(f) != classCount) fault("class count changed");
        abi::PFactoryInfo info{};
        if (f->vtbl->getFactoryInfo(f, &info) != abi::kResultOk) fault("factory info refused");
        f->vtbl->unknown.release(f);
      }
    });
  }
  for (int t = 0; t < kMakers; ++t) {
    threads.emplace_back([&, t] {
      // Seeds 100, 101 and 102 give each maker its own sequence of classes and blocks.
      Rng rng(static_cast<uint64_t>(t) + 100);
      for (int i = 0; i < makes && std::chrono::steady_clock::now() < stopAt; ++i) {
        const ClassInfo& cls = bundle().classes()[rng.below(static_cast<uint32_t>(classCount))];
        abi::IPluginFactory* f = bundle().acquireFactory();
        if (f == nullptr) {
          fault("GetPluginFactory gave none");
          return;
        }
        // The instance outlives the factory reference it was made through.
        Instance instance(bundle(), cls, f);
        // Released before the instance is used, so the set-up, block and shut-down below run
        // without this thread's factory reference.
        f->vtbl->unknown.release(f);
        if (!instance.ok()) {
          fault("instance of " + cls.name + " not made");
          continue;
        }
        BlockBuffers block(cls, kBlock);
        if (!instance.start(kBlock)) fault("set-up refused");
        if (std::string f2 = runRandomBlock(bundle(), instance, block, rng); !f2.empty()) fault(f2);
        if (!instance.stop()) fault("shut-down refused");
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(faults, std::vector<std::string>{});
  // TearDown checks that the table is empty and the factory count balanced.
}

// A copy of the library loads as a library of its own, so its first calls
// find it not yet initialised, as a host's first calls do.
TEST_P(FactoryRace, FirstCallsFromManyThreadsInitialiseOnce) {
  constexpr int kCallers = 8;
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's copy.
  const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) /
                                     (GetParam().name + "-first-calls-" + std::to_string(getpid()) + ".so");
  std::filesystem::copy_file(GetParam().library, copy, std::filesystem::copy_options::overwrite_existing);
  // The loader recognises a file it has already loaded and would hand back the same library; a
  // separate file gets static data of its own.
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The mapping outlives the directory entry, so the file can go at once, and a failed assertion
  // below leaves nothing behind.
  std::filesystem::remove(copy);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto* getFactory = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
  ASSERT_NE(getFactory, nullptr);

  // A starting gate: each thread counts itself in and spins until the eighth brings the count to
  // 0. Without it, an early thread could finish initialising before the others had started.
  std::atomic<int> waiting{kCallers};
  std::vector<abi::IPluginFactory*> got(kCallers, nullptr);
  std::vector<int32_t> classes(kCallers, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kCallers; ++t) {
    threads.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      // Each thread writes only its own elements of vectors sized beforehand, so no lock is
      // needed.
      got[t] = static_cast<abi::IPluginFactory*>(getFactory());
      if (got[t] != nullptr) classes[t] = got[t]->vtbl->countClasses(got[t]);
    });
  }
  for (std::thread& t : threads) t.join();

  const int32_t expected = static_cast<int32_t>(bundle().classes().size());
  for (int t = 0; t < kCallers; ++t) {
    // Fatal, because the release loop below goes through each of these pointers.
    ASSERT_NE(got[t], nullptr) << t;
    EXPECT_EQ(got[t], got[0]) << "every caller holds a reference to one factory";
    EXPECT_EQ(classes[t], expected) << t;
  }
  uint32_t left = 0;
  // Only the last of the eight results counts: it reaches 0 only if each call added exactly one
  // reference and nothing else holds the factory.
  for (abi::IPluginFactory* f : got) left = f->vtbl->unknown.release(f);
  EXPECT_EQ(left, 0u);
}

INSTANTIATE_STRESS_SUITE(FactoryRace);

}  // namespace
}  // namespace stress
