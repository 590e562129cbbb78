/*
 * Exercises the process-wide run loop through its public functions, on real time and its real
 * thread. The loop outlives the tests, so the fixture makes sure it runs before a test body, and a
 * test must get its timers off it again. Callouts receive plain pointers to stack objects, which
 * must live until the last callout using them has returned. Invalidating alone does not ensure
 * that, so tests also wait for a sentinel timer to fire.
 */
#include "plexa/ui/uitimer/run_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "plexa/ui/uitimer/test_ticks.h"

namespace plexa::uitimer {
namespace {

using testing::TickLog;
using namespace std::chrono_literals;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Expects `info` to point at a TickLog. The test of refused dates may pass null only because its
// timers are never scheduled, so the callout never runs.
void recordTick(RunLoopTimer*, void* info) noexcept { static_cast<TickLog*>(info)->record(); }

class RunLoopTest : public ::testing::Test {
 protected:
  // Starting a loop that already runs succeeds and changes nothing. The call matters for the first
  // test in the process and after a test that ended the thread.
  void SetUp() override { ASSERT_TRUE(runLoopStart().ok()); }

  // A scheduled timer whose ticks go to `log`; the caller invalidates and releases it.
  RunLoopTimer* schedule(TickLog& log, double interval, TimerCallout callout = recordTick) {
    RunLoopTimer* timer = runLoopTimerCreate(absoluteTimeGetCurrent() + interval, interval, callout, &log);
    EXPECT_NE(timer, nullptr);
    if (timer != nullptr) runLoopAddTimer(timer);
    return timer;
  }

  // Invalidating does not wait for a callout under way: the test's objects
  // must outlive it.
  static void end(RunLoopTimer* timer) {
    // Invalidate before release: the caller's reference must still keep the timer alive while it
    // is invalidated, since that drops the loop's own reference.
    runLoopTimerInvalidate(timer);
    runLoopTimerRelease(timer);
    waitForCalloutsToEnd();
  }

  // Callouts run one at a time, so once a timer due now has fired, every
  // callout that was under way before has returned.
  static void waitForCalloutsToEnd() {
    std::atomic<bool> fired{false};
    // Invalidates itself, so the repeating sentinel fires just once. The store comes last because
    // `fired` may go out of scope as soon as the waiting thread sees it.
    const TimerCallout once = [](RunLoopTimer* timer, void* info) noexcept {
      runLoopTimerInvalidate(timer);
      static_cast<std::atomic<bool>*>(info)->store(true);
    };
    RunLoopTimer* sentinel = runLoopTimerCreate(absoluteTimeGetCurrent(), 1.0, once, &fired);
    ASSERT_NE(sentinel, nullptr);
    runLoopAddTimer(sentinel);
    while (!fired.load()) std::this_thread::sleep_for(1ms);
    // The loop holds its own reference during the callout, so this release is fine even if the
    // callout has not quite returned.
    runLoopTimerRelease(sentinel);
  }
};

TEST_F(RunLoopTest, CreateRefusesDatesThatCannotBeScheduled) {
  struct Case {
    double firstFire;
    double interval;
    TimerCallout callout;
  };
  const double now = absoluteTimeGetCurrent();
  // Negative zero is refused like zero because neither is greater than 0.0. NaN and the infinities
  // already fail the finiteness check.
  const Case refused[] = {
      {now, 0.0, recordTick},  {now, -1.0, recordTick},  {now, -0.0, recordTick},
      {now, kNaN, recordTick}, {now, kInf, recordTick},  {kNaN, 1.0, recordTick},
      {kInf, 1.0, recordTick}, {-kInf, 1.0, recordTick}, {now, 1.0, nullptr},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(runLoopTimerCreate(c.firstFire, c.interval, c.callout, nullptr), nullptr)
        << "first fire " << c.firstFire << ", interval " << c.interval;
  }
  // A nanosecond is tiny but positive and finite, so it is accepted. The timer was never added, so
  // its count goes from 1 to 0 on release and frees it.
  RunLoopTimer* accepted = runLoopTimerCreate(now, 1e-9, recordTick, nullptr);
  ASSERT_NE(accepted, nullptr);
  runLoopTimerRelease(accepted);
}

TEST_F(RunLoopTest, TicksRepeatOnTheLoopThreadNoEarlierThanTheirFireDates) {
  constexpr double kInterval = 0.02;
  TickLog log;
  struct Probe {
    TickLog* log;
    std::atomic<int> offLoopThread{0};
  } probe{&log};
  const TimerCallout callout = [](RunLoopTimer*, void* info) noexcept {
    auto* p = static_cast<Probe*>(info);
    if (!runLoopIsCurrentThread()) p->offLoopThread.fetch_add(1);
    p->log->record();
  };
  const double start = absoluteTimeGetCurrent();
  RunLoopTimer* timer = runLoopTimerCreate(start + kInterval, kInterval, callout, &probe);
  ASSERT_NE(timer, nullptr);
  runLoopAddTimer(timer);
  ASSERT_TRUE(log.waitFor(4));
  end(timer);

  EXPECT_FALSE(runLoopIsCurrentThread());
  EXPECT_EQ(probe.offLoopThread.load(), 0);
  const auto times = log.times();
  // Only a lower bound is checked, since a busy machine may delay ticks but must not advance them.
  // With a 0.02 s interval the first tick is due at start + 0.02 and the fourth no earlier than
  // start + 0.08.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_GE(times[k], start + static_cast<double>(k + 1) * kInterval) << k;
}

TEST_F(RunLoopTest, InvalidatedTimersStopTicking) {
  TickLog ticked;
  RunLoopTimer* timer = schedule(ticked, 0.002);
  ASSERT_TRUE(ticked.waitFor(1));
  runLoopTimerInvalidate(timer);
  const std::size_t atInvalidate = ticked.count();
  runLoopTimerInvalidate(timer);  // a second time changes nothing
  // Ten intervals of 2 ms, long enough for a timer still on the schedule to show further ticks.
  std::this_thread::sleep_for(20ms);
  EXPECT_LE(ticked.count(), atInvalidate + 1);  // one callout may have been under way
  runLoopTimerRelease(timer);
  waitForCalloutsToEnd();

  TickLog never;
  // Due immediately, so it would tick at once if adding it had any effect.
  RunLoopTimer* early = runLoopTimerCreate(absoluteTimeGetCurrent(), 0.001, recordTick, &never);
  ASSERT_NE(early, nullptr);
  runLoopTimerInvalidate(early);
  runLoopAddTimer(early);  // adding an invalidated timer does nothing
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(never.count(), 0u);
  runLoopTimerRelease(early);
}

TEST_F(RunLoopTest, ACalloutMayInvalidateItsOwnTimer) {
  TickLog log;
  const TimerCallout once = [](RunLoopTimer* timer, void* info) noexcept {
    // The loop has already put the timer back on the schedule for its next date when the callout
    // runs, so this call has an entry to remove.
    runLoopTimerInvalidate(timer);
    static_cast<TickLog*>(info)->record();
  };
  RunLoopTimer* timer = schedule(log, 0.001, once);
  ASSERT_TRUE(log.waitFor(1));
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(log.count(), 1u);
  runLoopTimerRelease(timer);
  waitForCalloutsToEnd();
}

TEST_F(RunLoopTest, CalloutsNeverOverlap) {
  struct Probe {
    std::atomic<bool> busy{false};
    std::atomic<int> overlaps{0};
    TickLog log;
  } probe;
  const TimerCallout callout = [](RunLoopTimer*, void* info) noexcept {
    auto* p = static_cast<Probe*>(info);
    // A callout that finds the flag already set has started before another one cleared it, which
    // counts as an overlap.
    if (p->busy.exchange(true)) p->overlaps.fetch_add(1);
    std::this_thread::sleep_for(1ms);
    p->busy.store(false);
    p->log.record();
  };
  const double now = absoluteTimeGetCurrent();
  // Both timers share a fire date, so the schedule falls back on creation order. The 1 ms sleep in
  // each callout matches the interval, which keeps both timers competing for the thread.
  RunLoopTimer* a = runLoopTimerCreate(now, 0.001, callout, &probe);
  RunLoopTimer* b = runLoopTimerCreate(now, 0.001, callout, &probe);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  runLoopAddTimer(a);
  runLoopAddTimer(b);
  ASSERT_TRUE(probe.log.waitFor(20));
  end(a);
  end(b);
  EXPECT_EQ(probe.overlaps.load(), 0);
}

TEST_F(RunLoopTest, ALateTimerSkipsTheFireDatesItMissed) {
  constexpr double kInterval = 0.01;
  struct Probe {
    TickLog log;
    bool slept = false;  // only touched on the loop thread
  } probe;
  const TimerCallout callout = [](RunLoopTimer*, void* info) noexcept {
    auto* p = static_cast<Probe*>(info);
    p->log.record();
    if (!p->slept) {
      p->slept = true;
      // Sleeps 55 ms on the first tick. The timer was already rescheduled for first + 0.01, so
      // that date is overdue when the callout returns.
      std::this_thread::sleep_for(std::chrono::duration<double>(5.5 * kInterval));
    }
  };
  const double first = absoluteTimeGetCurrent() + kInterval;
  RunLoopTimer* timer = runLoopTimerCreate(first, kInterval, callout, &probe);
  ASSERT_NE(timer, nullptr);
  runLoopAddTimer(timer);
  ASSERT_TRUE(probe.log.waitFor(3));
  end(timer);

  // The tick after the slow one catches up at once; the next waits for the
  // next date on the grid instead of replaying the missed ones.
  const auto t = probe.log.times();
  // If the second tick comes at first + 0.055, the floor gives 5, so the third is due no earlier
  // than first + 0.06. Replaying missed dates would bring it at once.
  const double gridAfterSecond = first + (std::floor((t[1] - first) / kInterval) + 1.0) * kInterval;
  // The loop and the test reach the same date through different floating-point sums, hence the
  // small tolerance.
  EXPECT_GE(t[2], gridAfterSecond - 1e-9);
}

TEST_F(RunLoopTest, FarFireDatesAndHugeIntervalsWaitQuietly) {
  TickLog log;
  // The date is finite, so it is accepted, and the loop waits for it in bounded pieces. Adding the
  // near timer wakes that wait, and the loop then picks the earlier date.
  RunLoopTimer* timer = runLoopTimerCreate(absoluteTimeGetCurrent() + 1e300, 1e300, recordTick, &log);
  ASSERT_NE(timer, nullptr);
  runLoopAddTimer(timer);
  TickLog soon;
  RunLoopTimer* near = schedule(soon, 0.002);  // still served while the far one waits
  ASSERT_TRUE(soon.waitFor(2));
  end(near);
  end(timer);
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(RunLoopTest, ShutdownEndsEveryTimerAndTheLoopCanStartAgain) {
  TickLog before;
  RunLoopTimer* old = schedule(before, 0.001);
  ASSERT_TRUE(before.waitFor(1));
  runLoopShutdown();
  // Shutdown has joined the thread by now, so no callout can still add a tick and this count is
  // final.
  const std::size_t atShutdown = before.count();
  runLoopAddTimer(old);  // invalidated by the shutdown
  ASSERT_TRUE(runLoopStart().ok());

  TickLog after;
  RunLoopTimer* fresh = schedule(after, 0.001);
  ASSERT_TRUE(after.waitFor(2));
  EXPECT_EQ(before.count(), atShutdown);
  end(fresh);
  // Shutdown dropped only the loop's reference. The caller's is still held and is released here.
  end(old);
}

}  // namespace
}  // namespace plexa::uitimer
