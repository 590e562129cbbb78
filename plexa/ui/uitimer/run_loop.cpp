#include "plexa/ui/uitimer/run_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "base/lazy_instance.h"

namespace plexa::uitimer {

namespace {

struct ByFireDate {
  bool operator()(const RunLoopTimer* a, const RunLoopTimer* b) const;
};

using Schedule = std::set<RunLoopTimer*, ByFireDate>;

// Waits are cut into pieces of at most this many seconds, so that a fire date
// far away never becomes a clock value out of the clock's range.
constexpr double kLongestWait = 3600.0;

}  // namespace

struct RunLoopTimer {
  RunLoopTimer(AbsoluteTime firstFire, double every, TimerCallout call, void* context, std::uint64_t position)
      : fireDate(firstFire), interval(every), callout(call), info(context), order(position) {}

  AbsoluteTime fireDate;  // guarded by the loop's mutex once created
  const double interval;
  const TimerCallout callout;
  void* const info;
  const std::uint64_t order;  // breaks ties between equal fire dates
  std::atomic<int> references{1};
  bool scheduled = false;  // guarded by the loop's mutex
  bool invalid = false;    // guarded by the loop's mutex
  // The schedule's node for this timer while it is not scheduled, allocated at
  // creation so that scheduling and firing never allocate.
  Schedule::node_type node;
};

namespace {

bool ByFireDate::operator()(const RunLoopTimer* a, const RunLoopTimer* b) const {
  if (a->fireDate != b->fireDate) return a->fireDate < b->fireDate;
  return a->order < b->order;
}

struct Loop {
  std::mutex mu;
  std::condition_variable wake;
  Schedule schedule;      // guarded by mu
  bool stopping = false;  // guarded by mu

  // Serialises starting and shutting down from threads other than the loop's.
  std::mutex lifecycle;
  std::thread thread;  // guarded by lifecycle
};

// Freed only by runLoopRelease: the loop's thread may still use it while
// static objects are torn down.
constinit base::LazyInstance<Loop> theLoop;

Loop& loop() { return theLoop.get(); }

// Once per load of the library, however often the loop is made anew.
std::atomic<bool> exitHandlerInstalled{false};

std::atomic<std::uint64_t> nextOrder{0};
thread_local bool onLoopThread = false;

// The first fire date after `now` on the timer's grid of fire dates.
AbsoluteTime nextFireDate(const RunLoopTimer& timer, AbsoluteTime now) {
  AbsoluteTime next = timer.fireDate + timer.interval;
  if (next <= now) {
    const double missed = std::floor((now - timer.fireDate) / timer.interval);
    next = timer.fireDate + (missed + 1.0) * timer.interval;
    if (next <= now) next = now + timer.interval;
  }
  // An interval below the resolution of the dates would otherwise fire in a
  // tight loop without the date ever advancing.
  if (!(next > now)) next = std::nextafter(now, std::numeric_limits<double>::infinity());
  return next;
}

void unschedule(Loop& l, RunLoopTimer* timer) {
  timer->node = l.schedule.extract(timer);
  timer->scheduled = false;
  runLoopTimerRelease(timer);  // the loop's reference
}

void unscheduleAllAndStop(Loop& l) {
  std::lock_guard lock(l.mu);
  l.stopping = true;
  while (!l.schedule.empty()) {
    RunLoopTimer* timer = *l.schedule.begin();
    timer->invalid = true;
    unschedule(l, timer);
  }
  l.wake.notify_all();
}

void runTimers() {
  onLoopThread = true;
  Loop& l = loop();
  std::unique_lock lock(l.mu);
  while (!l.stopping) {
    if (l.schedule.empty()) {
      l.wake.wait(lock);
      continue;
    }
    RunLoopTimer* timer = *l.schedule.begin();
    const AbsoluteTime now = absoluteTimeGetCurrent();
    if (timer->fireDate > now) {
      const double wait = std::min(timer->fireDate - now, kLongestWait);
      l.wake.wait_for(lock, std::chrono::duration<double>(wait));
      continue;
    }
    // Rescheduled before the callout runs, so the callout may invalidate it.
    Schedule::node_type node = l.schedule.extract(l.schedule.begin());
    timer->fireDate = nextFireDate(*timer, now);
    l.schedule.insert(std::move(node));
    timer->references.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    timer->callout(timer, timer->info);
    runLoopTimerRelease(timer);
    lock.lock();
  }
}

void shutdownAtExit() { runLoopShutdown(); }

}  // namespace

AbsoluteTime absoluteTimeGetCurrent() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

base::Error runLoopStart() {
  Loop& l = loop();
  if (onLoopThread) {
    std::lock_guard lock(l.mu);
    if (l.stopping) return base::Error::message("the run loop is stopping");
    return {};
  }
  std::lock_guard life(l.lifecycle);
  if (l.thread.joinable()) {
    {
      std::lock_guard lock(l.mu);
      if (!l.stopping) return {};
    }
    // Told to stop from one of its own callouts; it ends once that returns.
    l.thread.join();
  }
  {
    std::lock_guard lock(l.mu);
    l.stopping = false;
  }
  try {
    l.thread = std::thread(runTimers);
  } catch (const std::system_error& e) {
    return base::Error::message(e.what());
  }
  if (!exitHandlerInstalled.exchange(true)) {
    if (std::atexit(shutdownAtExit) != 0) exitHandlerInstalled.store(false);
  }
  return {};
}

void runLoopShutdown() {
  // A loop never made (or released) has no thread and nothing scheduled.
  Loop* made = theLoop.peek();
  if (made == nullptr) return;
  Loop& l = *made;
  if (onLoopThread) {
    unscheduleAllAndStop(l);
    return;
  }
  std::lock_guard life(l.lifecycle);
  unscheduleAllAndStop(l);
  if (l.thread.joinable()) l.thread.join();
}

void runLoopRelease() {
  if (onLoopThread) return;
  runLoopShutdown();
  theLoop.release();
}

bool runLoopIsCurrentThread() { return onLoopThread; }

RunLoopTimer* runLoopTimerCreate(AbsoluteTime firstFire, double interval, TimerCallout callout, void* info) {
  if (!std::isfinite(firstFire) || !std::isfinite(interval) || !(interval > 0.0) || callout == nullptr) return nullptr;
  auto* timer = new (std::nothrow)
      RunLoopTimer(firstFire, interval, callout, info, nextOrder.fetch_add(1, std::memory_order_relaxed));
  if (timer == nullptr) return nullptr;
  try {
    Schedule spare;
    spare.insert(timer);
    timer->node = spare.extract(spare.begin());
  } catch (const std::bad_alloc&) {
    delete timer;
    return nullptr;
  }
  return timer;
}

void runLoopAddTimer(RunLoopTimer* timer) {
  Loop& l = loop();
  std::lock_guard lock(l.mu);
  if (timer->invalid || timer->scheduled) return;
  timer->references.fetch_add(1, std::memory_order_relaxed);
  timer->scheduled = true;
  l.schedule.insert(std::move(timer->node));
  l.wake.notify_all();
}

void runLoopTimerInvalidate(RunLoopTimer* timer) {
  Loop& l = loop();
  std::lock_guard lock(l.mu);
  if (timer->invalid) return;
  timer->invalid = true;
  if (timer->scheduled) unschedule(l, timer);
}

void runLoopTimerRelease(RunLoopTimer* timer) {
  if (timer->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete timer;
}

}  // namespace plexa::uitimer
