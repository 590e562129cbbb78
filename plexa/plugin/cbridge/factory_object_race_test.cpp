/*
 * Races threads on the factory's two delicate moments, its first creation and its last release,
 * through the same exported function and table that hosts use. Each round gives back every
 * reference it took, so the next one starts without a factory. The rounds are many because a
 * single one may miss the narrow overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plexa/plugin/cbridge/factory_object.h"
#include "plexa/plugin/cbridge/module_entry.h"
#include "plexa/plugin/registry/library_init.h"

// The library expects its bundle to define these two hooks; here they have nothing to set up or
// free.
base::Error plexaInitializeModule() { return {}; }
void plexaReleaseModule() {}

namespace plexa::plugin::cbridge {
namespace {

using FactoryPtr = abi::IPluginFactory*;

FactoryPtr getFactory() { return static_cast<FactoryPtr>(GetPluginFactory()); }

// Simultaneous first calls share one factory.
TEST(FactoryRace, FirstCallsMakeOneFactory) {
  for (int round = 0; round < 100; ++round) {
    constexpr int kThreads = 6;
    std::vector<FactoryPtr> got(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        ready.fetch_add(1);
        // Spins until all six threads are running, so that their calls overlap instead of
        // following thread start-up order.
        while (ready.load() < kThreads) {
        }
        got[t] = getFactory();
      });
    }
    for (auto& th : threads) th.join();
    for (int t = 1; t < kThreads; ++t) ASSERT_EQ(got[t], got[0]) << "round " << round;
    // Needed besides the equality check, which six null results would also pass.
    ASSERT_NE(got[0], nullptr);
    uint32_t left = kThreads;
    // The six references come back as 5, 4, 3, 2, 1, 0; another sequence would mean a lost or
    // extra count.
    for (FactoryPtr f : got) ASSERT_EQ(f->vtbl->unknown.release(f), --left);
  }
}

// A last release racing with a new call: the caller always gets a live
// factory it can use.
TEST(FactoryRace, LastReleaseAgainstANewCall) {
  for (int round = 0; round < 500; ++round) {
    FactoryPtr old = getFactory();
    ASSERT_NE(old, nullptr);
    FactoryPtr fresh = nullptr;
    std::thread releaser([&] { old->vtbl->unknown.release(old); });
    // If this call wins, it shares the old factory and the count goes 1, 2, 1; if the release
    // wins, it gets a new one with count 1. Both orders leave exactly one reference.
    std::thread getter([&] { fresh = getFactory(); });
    releaser.join();
    getter.join();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->vtbl->countClasses(fresh), 0);
    fresh->vtbl->unknown.addRef(fresh);
    // The addRef made it 2, so the releases must give 1 and then 0.
    EXPECT_EQ(fresh->vtbl->unknown.release(fresh), 1u) << "round " << round;
    EXPECT_EQ(fresh->vtbl->unknown.release(fresh), 0u);
  }
}

}  // namespace
}  // namespace plexa::plugin::cbridge
