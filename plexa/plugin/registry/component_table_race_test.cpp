/*
 * Runs the instance table and one wrapper's handler slot from several threads and checks the
 * outcome after joining them. Worker threads only count violations in atomics or append to a list
 * of their own, so the gtest checks run on the main thread. The table tests take wrappers from
 * newWrapper and go through registerComponent, getComponent and unregisterComponent. The handler
 * test uses a wrapper that never enters the table, with a handler that counts its references
 * atomically.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/entry_test_support.h"

namespace plexa::plugin {
namespace {

using testing::newWrapper;

// A handler whose count may be changed from several threads at once.
struct AtomicHandler {
  // Has to stay the first member: of() casts the interface pointer that the callbacks receive
  // straight back to the whole struct.
  vst3::abi::IComponentHandler iface{&table};
  // Starts at 1 for the test's own reference, so a balanced run ends at 1 again.
  std::atomic<int32_t> count{1};
  std::atomic<int> restarts{0};

  static AtomicHandler* of(void* self) { return reinterpret_cast<AtomicHandler*>(self); }
  static vst3::abi::tresult query(void*, const vst3::abi::TUID, void** obj) {
    *obj = nullptr;
    return vst3::abi::kNoInterface;
  }
  static uint32_t addRef(void* self) { return static_cast<uint32_t>(++of(self)->count); }
  static uint32_t release(void* self) { return static_cast<uint32_t>(--of(self)->count); }
  static vst3::abi::tresult edit(void*, vst3::abi::ParamID) { return vst3::abi::kResultOk; }
  static vst3::abi::tresult perform(void*, vst3::abi::ParamID, double) { return vst3::abi::kResultOk; }
  static vst3::abi::tresult restart(void* self, int32_t) {
    ++of(self)->restarts;
    return vst3::abi::kResultOk;
  }
  // One edit function fills two slots, since both take just the handler and a parameter id.
  static constexpr vst3::abi::IComponentHandlerVtbl table = {{query, addRef, release}, edit, perform, edit, restart};

  vst3::abi::IComponentHandler* get() { return &iface; }
};

// Creators register and release instances while readers look up every id
// seen so far: a look-up gives either nothing or the instance of that id,
// alive while held, and no id is given out twice.
TEST(ComponentTableRace, CreateReleaseAndLookUpAtOnce) {
  constexpr int kCreators = 4;
  constexpr int kReaders = 4;
  constexpr int kPerCreator = 300;
  std::atomic<uintptr_t> highest{0};
  std::atomic<bool> done{false};
  std::vector<std::vector<uintptr_t>> given(kCreators);
  std::atomic<int> badLookups{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kCreators; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerCreator; ++i) {
        uintptr_t id = registerComponent(newWrapper());
        // No lock is needed: the outer vector has its full size before the threads start, and each
        // creator appends only to its own list.
        given[t].push_back(id);
        uintptr_t seen = highest.load();
        // Raises the maximum without ever lowering it. A failed exchange reloads seen: with id 7
        // and seen 5, if another thread has stored 9 meanwhile, seen becomes 9 and the loop ends.
        while (id > seen && !highest.compare_exchange_weak(seen, id)) {
        }
        // The returned reference is dropped at once, so a reader may be the last holder of this
        // instance.
        if (i % 2 == 0) unregisterComponent(id);
      }
    });
  }
  for (int t = 0; t < kReaders; ++t) {
    threads.emplace_back([&] {
      while (!done.load()) {
        uintptr_t top = highest.load();
        // Looks at the newest ids, where creation and release are still going on: top 100 gives 36
        // to 100. The condition keeps the unsigned subtraction from wrapping when top is small,
        // and top 0 gives no pass at all.
        for (uintptr_t id = top > 64 ? top - 64 : 1; id <= top; ++id) {
          componentRef ref = getComponent(id);
          if (ref && (ref->id != id || ref->component == nullptr)) badLookups.fetch_add(1);
        }
      }
    });
  }
  for (int t = 0; t < kCreators; ++t) threads[t].join();
  // Set only after the creators are joined, so readers run during all the creating; without it
  // they would never end.
  done.store(true);
  for (size_t t = kCreators; t < threads.size(); ++t) threads[t].join();

  EXPECT_EQ(badLookups.load(), 0);
  std::vector<uintptr_t> all;
  for (const auto& ids : given) all.insert(all.end(), ids.begin(), ids.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "an id was given out twice";
  EXPECT_EQ(std::count(all.begin(), all.end(), uintptr_t{0}), 0);
  for (const auto& ids : given) {
    for (size_t i = 0; i < ids.size(); ++i) {
      // The position in the list equals the creator's loop counter, so odd positions are the ids
      // it kept.
      EXPECT_EQ(static_cast<bool>(getComponent(ids[i])), i % 2 == 1) << ids[i];
      if (i % 2 == 1) unregisterComponent(ids[i]);
    }
  }
}

// Holders in several threads while another releases: the instance is
// destroyed exactly once, after the last holder.
TEST(ComponentTableRace, ReleaseRacingWithHolders) {
  for (int round = 0; round < 200; ++round) {
    auto destroyed = std::make_shared<std::atomic<bool>>(false);
    uintptr_t id = registerComponent(newWrapper(std::make_unique<testing::WatchedProcessor>(destroyed)));
    std::atomic<int> usedAfterDestroy{0};
    std::vector<std::thread> holders;
    for (int t = 0; t < 3; ++t) {
      holders.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
          componentRef ref = getComponent(id);
          // The flag is read while ref is held, so a set flag means the instance died under a
          // holder.
          if (ref && destroyed->load()) usedAfterDestroy.fetch_add(1);
        }
      });
    }
    std::thread releaser([&] { unregisterComponent(id); });
    for (auto& h : holders) h.join();
    releaser.join();
    EXPECT_EQ(usedAfterDestroy.load(), 0);
    // With all threads joined no reference is left, whichever thread dropped the last one.
    EXPECT_TRUE(destroyed->load());
  }
}

// Latency notifications retain the handler while the controller thread
// swaps it: every reference taken is given back.
TEST(ComponentTableRace, HandlerSwapsDuringNotifications) {
  componentWrapper wrapper(std::make_unique<componentImpl>(std::make_unique<testing::TestProcessor>()));
  AtomicHandler a, b;
  std::atomic<bool> done{false};
  std::thread notifier([&] {
    while (!done.load()) wrapper.notifyLatencyChanged();
  });
  for (int i = 0; i < 2000; ++i) wrapper.setComponentHandler(i % 2 == 0 ? a.get() : b.get());
  done.store(true);
  notifier.join();
  // The last pass, 1999, leaves b set, so its reference must go before the counts are compared. It
  // must also go before the handlers do: a and b are declared after wrapper and are destroyed
  // first.
  wrapper.releaseComponentHandler();
  EXPECT_EQ(a.count.load(), 1);
  EXPECT_EQ(b.count.load(), 1);
}

}  // namespace
}  // namespace plexa::plugin
