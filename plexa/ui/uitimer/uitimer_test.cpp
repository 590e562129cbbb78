/*
 * Tests the timers through their public calls: Start yields either a stop function or an error,
 * while Shutdown and Release end the loop that drives them. The usual path is that a callback
 * records ticks in a TickLog, the test thread waits for a number of them, stops the timer and
 * compares counts. The loop is shared by the whole process, so cases that count threads first call
 * Shutdown or run in a child process. Cases that must exit also use a child, whose exit code
 * carries the result.
 */
#include "plexa/ui/uitimer/uitimer.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "plexa/ui/uitimer/interval.h"
#include "plexa/ui/uitimer/run_loop.h"
#include "plexa/ui/uitimer/test_ticks.h"

namespace plexa::uitimer {
namespace {

using testing::TickLog;
using namespace std::chrono_literals;

// Linux lists one directory per thread under /proc/self/task. A process with a single thread gives
// 1; 0 means the directory could not be opened.
int threadCount() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    // The entries "." and ".." begin with a dot and are not threads.
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ++n;
    closedir(dir);
  }
  return n;
}

// Starts a timer that records its ticks in `log`; the test fails when it cannot.
StopFunction startRecording(std::chrono::nanoseconds interval, TickLog& log) {
  // The callback keeps a reference to `log`, so the timer must be stopped before the log goes out
  // of scope.
  auto started = Start(interval, [&log] { log.record(); });
  EXPECT_TRUE(started.ok()) << started.error().text();
  // The empty stop function lets callers call stop() without checking whether the start succeeded.
  return started.ok() ? *started : StopFunction([] {});
}

class UitimerDeathTest : public ::testing::Test {
 protected:
  // This style runs the test binary afresh for the child. A plain fork would copy only the calling
  // thread, while locks held by a loop thread from an earlier test would stay locked.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST(IntervalSecondsTest, WholeSecondsPlusNanoseconds) {
  struct Case {
    std::int64_t ns;
    double seconds;
  };
  const Case cases[] = {
      {1, 1e-9},
      {999999999, 0.999999999},
      {1000000000, 1.0},
      {1500000000, 1.5},
      {1000000, 0.001},
      {INT64_MAX, 9223372036.854775807},
      // 2^53 + 1 ns: one nanosecond that a direct conversion to double would lose.
      {9007199254740993, 9007199.254740993},
  };
  // The comparison is exact: 1500000000 ns must give the very double written as 1.5, not a close
  // neighbour.
  for (const Case& c : cases) EXPECT_EQ(intervalSeconds(std::chrono::nanoseconds(c.ns)), c.seconds) << c.ns;
}

TEST(UitimerTest, RefusesANonPositiveIntervalOrAMissingCallback) {
  struct Case {
    std::chrono::nanoseconds interval;
    bool withCallback;
  };
  const Case cases[] = {
      {0ns, true}, {-1ns, true}, {std::chrono::nanoseconds(INT64_MIN), true}, {1ms, false}, {0ns, false},
  };
  for (const Case& c : cases) {
    std::function<void()> callback;
    if (c.withCallback) callback = [] {};
    auto started = Start(c.interval, callback);
    // ASSERT leaves the test here, so error() is not read from a start that succeeded.
    ASSERT_TRUE(started.failed()) << c.interval.count();
    EXPECT_EQ(started.error().text(), "uitimer: invalid interval or callback");
  }
}

TEST_F(UitimerDeathTest, RefusedStartsStartNoThread) {
  // Exit code 1 means a refused start changed the thread count, 2 that a valid start failed or
  // added no thread. _Exit skips static destructors, so the one-hour timer can be left running.
  EXPECT_EXIT(
      {
        const int before = threadCount();
        (void)Start(0ns, [] {});
        (void)Start(-5ms, [] {});
        (void)Start(1ms, nullptr);
        if (threadCount() != before) std::_Exit(1);
        auto started = Start(1h, [] {});
        if (!started.ok() || threadCount() <= before) std::_Exit(2);  // sanitizers may add threads of their own
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UitimerTest, FirstTickComesOneAndAHalfSecondsAfterStart) {
  TickLog log;
  // Read before Start, so setup time can only lengthen the measured delay and never break the
  // lower bound.
  const double startedAt = absoluteTimeGetCurrent();
  StopFunction stop = startRecording(1500ms, log);
  ASSERT_TRUE(log.waitFor(1));
  stop();
  const double firstTick = log.times()[0] - startedAt;
  EXPECT_GE(firstTick, 1.5 - 1e-3);
  EXPECT_LE(firstTick, 1.5 + 1.0);  // generous: a loaded machine may be late
}

TEST(UitimerTest, StoppingTwiceIsHarmlessAndNoTickFollowsTheFirstStop) {
  TickLog log;
  StopFunction stop = startRecording(1ms, log);
  ASSERT_TRUE(log.waitFor(2));
  stop();
  // This count is final only because no callback is still running once stop() has returned. The
  // sleep below spans about twenty intervals in which a stray tick would show.
  const std::size_t atStop = log.count();
  stop();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(log.count(), atStop);
  StopFunction copy = stop;  // copies share the one timer
  copy();
}

TEST(UitimerTest, ACallbackMayStopItsOwnTimer) {
  TickLog log;
  auto stop = std::make_shared<StopFunction>();
  // The first tick may come before `*stop` is assigned. Ticks return early until this flag is set,
  // which happens after the assignment.
  std::atomic<bool> ready{false};
  auto started = Start(1ms, [&] {
    if (!ready.load()) return;
    log.record();
    (*stop)();
  });
  ASSERT_TRUE(started.ok());
  *stop = *started;
  ready.store(true);
  ASSERT_TRUE(log.waitFor(1));
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(log.count(), 1u);
  (*stop)();  // from here the callback has certainly let go of `stop`
}

TEST(UitimerTest, ACallbackMayStartAnotherTimer) {
  TickLog inner;
  std::atomic<int> outerTicks{0};
  StopFunction innerStop;  // written by the loop thread, read after `inner` ticked
  auto outer = Start(1ms, [&] {
    // fetch_add returns the old value, so only the first outer tick sees 0 and starts the inner
    // timer.
    if (outerTicks.fetch_add(1) != 0) return;
    auto started = Start(1ms, [&inner] { inner.record(); });
    if (started.ok()) innerStop = *started;
  });
  ASSERT_TRUE(outer.ok());
  ASSERT_TRUE(inner.waitFor(2));
  (*outer)();
  innerStop();
}

TEST(UitimerTest, AFailingCallbackIsLoggedAndKeepsTicking) {
  struct Case {
    std::function<void()> fail;
    std::string logged;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("boom"); }, "boom"},
      {[] { throw std::string("as a string"); }, "as a string"},
      {[] { throw "as a literal"; }, "as a literal"},
      {[] { throw 42; }, "unknown exception"},
  };
  for (const Case& c : cases) {
    TickLog log;
    ::testing::internal::CaptureStderr();
    auto started = Start(1ms, [&] {
      log.record();
      c.fail();
    });
    ASSERT_TRUE(started.ok());
    // Kept in a variable because the capture must be ended before an ASSERT may leave the loop
    // body; otherwise stderr would stay redirected.
    const bool tickedAgain = log.waitFor(3);
    (*started)();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(tickedAgain) << c.logged;

    // One whole log line per tick, also for the last tick before the stop.
    const auto lines = testing::completeLines(err);
    EXPECT_EQ(lines.size(), log.count()) << err;
    for (std::string_view line : lines) EXPECT_TRUE(testing::isTickPanicLine(line, c.logged)) << err;
  }
}

TEST(UitimerTest, ShutdownEndsEveryTimerAndStartWorksAgain) {
  TickLog before;
  StopFunction oldStop = startRecording(1ms, before);
  ASSERT_TRUE(before.waitFor(1));
  Shutdown();
  const std::size_t atShutdown = before.count();

  TickLog after;
  StopFunction newStop = startRecording(1ms, after);
  ASSERT_TRUE(after.waitFor(2));
  // The new timer has ticked twice by now, so an old timer revived by the new loop would have
  // raised this count.
  EXPECT_EQ(before.count(), atShutdown);
  oldStop();
  newStop();
}

TEST(UitimerTest, ReleaseKeepsTheStateForATimerNotStoppedAndStartWorksAfterIt) {
  Shutdown();  // no loop thread left by an earlier test
  const int threadsBefore = threadCount();
  TickLog first;
  StopFunction firstStop = startRecording(1ms, first);
  ASSERT_TRUE(first.waitFor(1));
  Release();  // the loop ends; the state stays for firstStop
  // An equal count right after the call shows that Release waits for the loop thread to end.
  EXPECT_EQ(threadCount(), threadsBefore);
  firstStop();
  Release();
  firstStop();  // a stop function stays safe after the state is gone

  TickLog second;
  StopFunction secondStop = startRecording(1ms, second);
  ASSERT_TRUE(second.waitFor(2));
  secondStop();
  Release();
  EXPECT_EQ(threadCount(), threadsBefore);
}

TEST_F(UitimerDeathTest, ExitingWithTimersAliveEndsTheProcessNormally) {
  struct Case {
    const char* name;
    bool exitFromTick;
  };
  for (const Case c : {Case{"from the main thread mid-tick", false}, Case{"from inside a tick", true}}) {
    SCOPED_TRACE(c.name);
    // std::exit runs static destructors while timers are alive, on the main thread or on the loop
    // thread. Code 7 cannot be confused with a normal return, and 1 means a start failed. With
    // exitFromTick the main thread waits forever, so only the tick can end the child.
    EXPECT_EXIT(
        {
          std::atomic<bool> ticked{false};
          auto slow = Start(1ms, [&] {
            ticked.store(true);
            if (c.exitFromTick) std::exit(7);
            std::this_thread::sleep_for(20ms);
          });
          auto idle = Start(1h, [] {});
          if (!slow.ok() || !idle.ok()) std::_Exit(1);
          while (!ticked.load() || c.exitFromTick) std::this_thread::sleep_for(1ms);
          std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
  }
}

}  // namespace
}  // namespace plexa::uitimer
