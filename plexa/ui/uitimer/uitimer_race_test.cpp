/*
 * Sets starting, stopping and shutting down timers against running ticks, from several threads at
 * once. Short sleeps inside and between the calls vary where they meet, and atomics carry the
 * results back to the test thread. The checks rest on the promise that a stop from outside the
 * loop's thread returns only after the tick in progress has ended. The last test checks the
 * registry's wait on its own, without timers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "plexa/ui/uitimer/tick_registry.h"
#include "plexa/ui/uitimer/uitimer.h"

namespace plexa::uitimer {
namespace {

using namespace std::chrono_literals;

// What one timer's callback sees; shared so that the callback may outlive the
// test's loop iteration if stop were to return early.
struct Watch {
  std::atomic<int> ticks{0};
  std::atomic<bool> stopReturned{false};
  std::atomic<int> ticksAfterStop{0};

  void tick() {
    // The flag is set after stop has returned, so a tick that sees it has run too late.
    if (stopReturned.load()) ticksAfterStop.fetch_add(1);
    ticks.fetch_add(1);
  }
};

TEST(UitimerRaceTest, StartAndStopFromSeveralThreadsWhileTicksRun) {
  constexpr int kThreads = 4;
  constexpr int kTimersPerThread = 25;
  std::atomic<int> failedStarts{0};
  std::atomic<int> ticksAfterStop{0};
  std::atomic<int> totalTicks{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTimersPerThread; ++i) {
        auto watch = std::make_shared<Watch>();
        auto started = Start(std::chrono::microseconds(200 + 100 * t), [watch] {
          watch->tick();
          std::this_thread::sleep_for(50us);  // long enough for stops to land mid-tick
        });
        if (!started.ok()) {
          failedStarts.fetch_add(1);
          continue;
        }
        // Cycles through 0, 300, 600 and 900 microseconds, so stops fall both before the first
        // tick is due and among later ones.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * (i % 4)));
        StopFunction stop = *started;
        // A second thread races the first stop of the same timer.
        std::thread racer([stop] { stop(); });
        // Both copies share one timer state. Whichever call loses the race waits for the other's
        // teardown, then also for a tick in progress.
        stop();
        watch->stopReturned.store(true);
        racer.join();
        stop();
        // Twice the longest interval, 500 microseconds, so a timer still running would have time
        // to show a late tick.
        std::this_thread::sleep_for(1ms);
        ticksAfterStop.fetch_add(watch->ticksAfterStop.load());
        totalTicks.fetch_add(watch->ticks.load());
      }
    });
  }
  for (auto& th : threads) th.join();

  EXPECT_EQ(failedStarts.load(), 0);
  EXPECT_EQ(ticksAfterStop.load(), 0);
  // Without any ticks, the zero count of late ones would prove nothing.
  EXPECT_GT(totalTicks.load(), 0);
}

TEST(UitimerRaceTest, CallbacksStoppingThemselvesWhileOthersStopThem) {
  constexpr int kTimers = 40;
  std::vector<StopFunction> stops(kTimers);
  std::vector<std::shared_ptr<StopFunction>> own(kTimers);
  std::atomic<bool> armed{false};
  std::atomic<int> selfStops{0};
  for (int i = 0; i < kTimers; ++i) {
    own[i] = std::make_shared<StopFunction>();
    auto self = own[i];
    auto started = Start(std::chrono::microseconds(100 + 50 * i), [self, &armed, &selfStops] {
      // A timer may tick before its stop function has been stored in `own`. Ticks do nothing until
      // `armed` is set, which happens after every slot is filled.
      if (!armed.load()) return;
      (*self)();
      selfStops.fetch_add(1);
    });
    ASSERT_TRUE(started.ok());
    stops[i] = *started;
    *own[i] = *started;
  }
  armed.store(true);
  while (selfStops.load() == 0) std::this_thread::sleep_for(50us);
  // Goes through all timers from the last down while the test thread takes the even ones from the
  // first up, so the two can meet on a timer that is also stopping itself.
  std::thread outside([&] {
    for (int i = kTimers - 1; i >= 0; --i) stops[i]();
  });
  for (int i = 0; i < kTimers; i += 2) stops[i]();
  outside.join();
}

TEST(UitimerRaceTest, ShutdownWhileTimersTickAndStartRacesIt) {
  std::atomic<int> ticks{0};
  std::vector<StopFunction> stops;
  for (int i = 0; i < 8; ++i) {
    auto started = Start(100us, [&ticks] {
      ticks.fetch_add(1);
      // Ticks that start timers while the loop is being shut down.
      if (auto more = Start(1h, [] {}); more.ok()) (*more)();
    });
    ASSERT_TRUE(started.ok());
    stops.push_back(*started);
  }
  while (ticks.load() < 20) std::this_thread::sleep_for(100us);
  std::thread starter([] {
    for (int i = 0; i < 20; ++i)
      if (auto started = Start(100us, [] {}); started.ok()) (*started)();
  });
  Shutdown();
  starter.join();
  // Shutdown ended these timers, but their registry entries and the callers' references remain
  // until the stop functions run.
  for (auto& stop : stops) stop();

  std::atomic<int> after{0};
  // Shows that a timer can tick again after the shutdown.
  auto started = Start(100us, [&after] { after.fetch_add(1); });
  ASSERT_TRUE(started.ok());
  while (after.load() < 2) std::this_thread::sleep_for(100us);
  (*started)();
}

TEST(TickRegistryRaceTest, WaitingReturnsOnlyAfterTheTickEnded) {
  TickRegistry registry;
  std::atomic<int> entered{0};
  std::atomic<bool> inTick{false};
  std::atomic<int> seenRunning{0};
  const std::uintptr_t id = registry.add(std::make_shared<const std::function<void()>>([&] {
    // Set before `entered`, so once the test thread sees the new count, the run is already marked
    // and the wait cannot return for lack of a started tick.
    inTick.store(true);
    entered.fetch_add(1);
    std::this_thread::sleep_for(2ms);
    inTick.store(false);
  }));
  for (int round = 1; round <= 20; ++round) {
    std::thread ticker([&] { registry.run(id); });
    while (entered.load() < round) std::this_thread::yield();
    registry.waitWhileRunning(id);
    // A true value here would mean the wait returned in the middle of the callback.
    if (inTick.load()) seenRunning.fetch_add(1);
    ticker.join();
  }
  EXPECT_EQ(seenRunning.load(), 0);
}

}  // namespace
}  // namespace plexa::uitimer
