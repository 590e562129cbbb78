// Editor timers started and cancelled from several threads, and from their
// own ticks, while the fallback run loop ticks them and the view is removed
// and attached again.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "plexa/plugin/editor/editor_view_bridge.h"
#include "plexa/plugin/editor/native_view.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {
namespace {

namespace abi = vst3::abi;
using namespace std::chrono_literals;

constexpr uintptr_t kParent = 0x51;
constexpr char kX11[] = "X11EmbedWindowID";

// Accepts every platform and never fails, so the results of attach and remove depend only on the
// bridge's own attachment state.
class QuietEditor final : public EditorView {
 public:
  base::Error Attach(const EditorPlatform&, uintptr_t) override { return {}; }
  EditorSize InitialSize() override { return {100, 100}; }
  void Remove() override {}
  base::Error Resize(EditorSize) override { return {}; }
  bool SupportsPlatform(const EditorPlatform&) override { return true; }
};

// Without host operations every timer runs on the fallback run loop.
std::shared_ptr<editorViewBridge> attachedBridge(const nativeViewOps* ops = nullptr) {
  auto bridge = std::make_shared<editorViewBridge>(nullptr, ops);
  bridge->view = std::make_shared<QuietEditor>();
  // The bridge refuses timers while its native pointer is null. An address is enough here, because
  // neither the fallback run loop nor slowHostRunLoop looks behind it.
  static int nativeStandIn;
  bridge->setNative(&nativeStandIn);
  EXPECT_TRUE(bridge->attach(kX11, kParent));
  return bridge;
}

// A timer whose tick notes whether it ran after its cancel had returned.
struct watchedTimer {
  CancelFunction cancel;
  // Shared with the tick's closure, so the flag outlives a watchedTimer that is moved or erased
  // while a tick is still running.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

struct tickCounters {
  std::atomic<int> ticks{0};
  std::atomic<int> ticksAfterCancel{0};
};

// Empty when the bridge refuses the timer, as it does while the view is detached. The tick holds
// `counters` by reference, so the counters must outlive every timer started on them.
std::optional<watchedTimer> start(editorViewBridge& bridge, tickCounters& counters,
                                  std::function<void()> alsoOnTick = nullptr) {
  watchedTimer t;
  auto cancelled = t.cancelled;
  base::Result<CancelFunction> cancel = bridge.startTimer(1ms, [&counters, cancelled, alsoOnTick] {
    counters.ticks.fetch_add(1);
    if (cancelled->load()) counters.ticksAfterCancel.fetch_add(1);
    if (alsoOnTick) alsoOnTick();
  });
  if (cancel.failed()) return std::nullopt;
  t.cancel = std::move(cancel.value());
  return t;
}

void cancel(watchedTimer& t) {
  t.cancel();
  // Set only after the cancel has returned. Set earlier, it would make a tick that overlaps the
  // cancel count as late, although that overlap is allowed.
  t.cancelled->store(true);
}

void expectTicksStopped(const tickCounters& counters) {
  int before = counters.ticks.load();
  // About twenty intervals of a 1 ms timer, so one that survived would almost surely move the
  // count.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(counters.ticks.load(), before) << "a timer survived its view's removal";
}

TEST(EditorTimerRace, TimersStartedAndCancelledFromManyThreadsWhileTicksRun) {
  std::shared_ptr<editorViewBridge> bridge = attachedBridge();
  tickCounters counters;
  std::atomic<int> nestedStarts{0};

  auto worker = [&](unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<watchedTimer> mine;
    for (int i = 0; i < 60; ++i) {
      // Every fourth timer starts and at once cancels another from its tick.
      std::function<void()> nested;
      // True for i = 0, 4, ..., 56, which gives 15 of the 60 timers each worker starts.
      if (i % 4 == 0) {
        nested = [&] {
          if (std::optional<watchedTimer> inner = start(*bridge, counters)) {
            nestedStarts.fetch_add(1);
            // Calls the stored function directly from inside a tick, which would deadlock if the
            // bridge held its lock while ticks run.
            inner->cancel();
          }
        };
      }
      std::optional<watchedTimer> t = start(*bridge, counters, nested);
      // The view stays attached until the workers are joined, so no start may be refused here.
      ASSERT_TRUE(t.has_value());
      mine.push_back(std::move(*t));
      if (!mine.empty() && rng() % 2 == 0) {
        size_t k = rng() % mine.size();
        cancel(mine[k]);
        cancel(mine[k]);  // twice stops once
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(k));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
    }
    for (watchedTimer& t : mine) cancel(t);
  };
  std::vector<std::thread> threads;
  // Fixed seeds repeat each worker's random choices from run to run; the interleaving of the
  // threads still varies.
  for (unsigned s = 1; s <= 4; ++s) threads.emplace_back(worker, s);
  for (std::thread& t : threads) t.join();

  // Checked before remove(), which empties the table itself and would hide a cancel that left its
  // entry behind.
  EXPECT_EQ(bridge->timerCount(), 0u) << "every started timer was cancelled";
  EXPECT_GT(counters.ticks.load(), 0);
  EXPECT_EQ(counters.ticksAfterCancel.load(), 0);
  EXPECT_TRUE(bridge->remove());
  expectTicksStopped(counters);
}

TEST(EditorTimerRace, RemovalStopsEveryTimerWhileOtherThreadsKeepStartingThem) {
  std::shared_ptr<editorViewBridge> bridge = attachedBridge();
  tickCounters counters;
  std::atomic<bool> done{false};

  auto starter = [&](unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<watchedTimer> mine;
    while (!done.load()) {
      // A refusal is normal here: the start may fall between a removal and the next attach, or be
      // overtaken by a removal.
      if (std::optional<watchedTimer> t = start(*bridge, counters)) mine.push_back(std::move(*t));
      // Keeps the list bounded: at nine timers the oldest is cancelled, leaving eight.
      if (mine.size() > 8) {
        cancel(mine.front());
        mine.erase(mine.begin());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    }
    for (watchedTimer& t : mine) cancel(t);  // mostly stopped already by a removal
  };
  std::vector<std::thread> threads;
  for (unsigned s = 1; s <= 3; ++s) threads.emplace_back(starter, s);

  for (int round = 0; round < 30; ++round) {
    std::this_thread::sleep_for(2ms);
    // Only this thread attaches and removes, so each removal finds the view attached and must
    // succeed.
    ASSERT_TRUE(bridge->remove());
    // Holds although the starters keep running: until the next attach the bridge refuses new
    // timers, and a start already under way finds the view detached and is not added to the table.
    EXPECT_EQ(bridge->timerCount(), 0u) << "a timer outlived the removal in round " << round;
    ASSERT_TRUE(bridge->attach(kX11, kParent));
  }
  ASSERT_TRUE(bridge->remove());
  expectTicksStopped(counters);
  // Set after the check above, so the starters also try a detached view during the quiet period
  // and none of their timers may tick.
  done.store(true);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(bridge->timerCount(), 0u);
  EXPECT_EQ(counters.ticksAfterCancel.load(), 0);
}

// A host whose run loop takes its time to register a timer: the removal
// arrives while a start is inside the host's call.
struct slowHostRunLoop {
  // The operations are plain function pointers, so the script and the record live in statics.
  // `entered` tells the test that a start is inside the host, and `release` lets it return.
  static inline std::atomic<bool> entered{false};
  static inline std::atomic<bool> release{false};
  static inline std::atomic<bool> removalReturned{false};
  static inline std::atomic<bool> startedAfterRemoval{false};
  static inline std::atomic<int> stops{0};
  static inline int timerStandIn;

  static abi::tresult requestResize(void*, abi::ViewRect*) noexcept { return abi::kResultOk; }
  static void* startTimer(void*, uintptr_t, uint64_t) noexcept {
    entered.store(true);
    while (!release.load()) std::this_thread::yield();
    // Read just before the timer is handed back, so true means that remove() returned while this
    // start was still in flight.
    startedAfterRemoval.store(removalReturned.load());
    // Must not be null: the bridge would take null as a host without timers and use the fallback
    // run loop instead.
    return &timerStandIn;
  }
  static void stopTimer(void*) noexcept { stops.fetch_add(1); }
  static constexpr nativeViewOps ops{requestResize, startTimer, stopTimer};

  // Statics keep their values when the test is repeated in one process, so each run begins by
  // clearing them.
  static void reset() {
    entered = release = removalReturned = startedAfterRemoval = false;
    stops = 0;
  }
};

TEST(EditorTimerRace, RemovalWaitsForAStartThatIsStillInsideTheHost) {
  slowHostRunLoop::reset();
  std::shared_ptr<editorViewBridge> bridge = attachedBridge(&slowHostRunLoop::ops);
  std::thread starter([&] {
    // The start notes the attachment, then blocks in the host. Once released it finds the view
    // being removed, keeps no table entry, stops the host's timer and answers NotImplemented.
    base::Result<CancelFunction> started = bridge->startTimer(1ms, [] {});
    EXPECT_TRUE(started.failed()) << "a start that lost the race to the removal fails";
  });
  while (!slowHostRunLoop::entered.load()) std::this_thread::yield();
  // Begun only after `entered` is set, so the bridge already counts one start in flight and the
  // removal has something to wait for.
  std::thread remover([&] {
    EXPECT_TRUE(bridge->remove());
    slowHostRunLoop::removalReturned.store(true);
  });
  // The pause also gives the remover time to leave the attached state; a start released before
  // that would be kept and would succeed.
  std::this_thread::sleep_for(20ms);  // a removal that does not wait has returned by now
  slowHostRunLoop::release.store(true);
  starter.join();
  remover.join();
  EXPECT_FALSE(slowHostRunLoop::startedAfterRemoval.load()) << "the removal returned while a timer was starting";
  // The removal found an empty table, so the single stop comes from the failed start itself.
  EXPECT_EQ(slowHostRunLoop::stops.load(), 1) << "the late timer is stopped";
  EXPECT_EQ(bridge->timerCount(), 0u);
}

}  // namespace
}  // namespace plexa::plugin
