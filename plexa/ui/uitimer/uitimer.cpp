#include "plexa/ui/uitimer/uitimer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "base/format.h"
#include "base/lazy_instance.h"
#include "plexa/ui/uitimer/interval.h"
#include "plexa/ui/uitimer/run_loop.h"
#include "plexa/ui/uitimer/tick_registry.h"

namespace plexa::uitimer {

namespace {

struct PackageState {
  TickRegistry ticks;
  std::mutex bindMu;
  bool bound = false;   // guarded by bindMu
  base::Error bindErr;  // guarded by bindMu
};

// Freed only by Release: ticks may still arrive while static objects are
// torn down.
constinit base::LazyInstance<PackageState> packageState;

PackageState& state() { return packageState.get(); }

base::Error bind() {
  PackageState& s = state();
  std::lock_guard lock(s.bindMu);
  if (!s.bound) {
    if (base::Error err = runLoopStart(); err.failed())
      s.bindErr = base::errorf("uitimer: starting the run loop: %v", err);
    s.bound = true;
  }
  return s.bindErr;
}

void fire(RunLoopTimer*, void* info) noexcept { state().ticks.run(reinterpret_cast<std::uintptr_t>(info)); }

struct RunningTimer {
  std::uintptr_t id = 0;
  RunLoopTimer* timer = nullptr;
  std::once_flag stopOnce;

  void stop() {
    std::call_once(stopOnce, [this] {
      state().ticks.remove(id);
      runLoopTimerInvalidate(timer);
      runLoopTimerRelease(timer);
    });
    // On the loop's thread no other tick can be in progress, and waiting for
    // the current one would wait for ourselves. Without state (released after
    // this timer stopped) no tick runs.
    if (runLoopIsCurrentThread()) return;
    if (PackageState* s = packageState.peek()) s->ticks.waitWhileRunning(id);
  }
};

}  // namespace

base::Result<StopFunction> Start(std::chrono::nanoseconds interval, std::function<void()> callback) {
  if (interval <= std::chrono::nanoseconds::zero() || !callback)
    return base::Error::message("uitimer: invalid interval or callback");
  if (base::Error err = bind(); err.failed()) return err;

  // Everything that allocates comes before the timer exists, so a failure
  // cannot leave a timer behind that nobody can stop.
  auto tick = std::make_shared<const std::function<void()>>(std::move(callback));
  auto running = std::make_shared<RunningTimer>();
  StopFunction stop = [running] { running->stop(); };

  PackageState& s = state();
  const std::uintptr_t id = s.ticks.add(std::move(tick));
  const AbsoluteTime now = absoluteTimeGetCurrent();
  const double seconds = intervalSeconds(interval);
  RunLoopTimer* timer = runLoopTimerCreate(now + seconds, seconds, fire, reinterpret_cast<void*>(id));
  if (timer == nullptr) {
    s.ticks.remove(id);
    return base::Error::message("uitimer: runLoopTimerCreate failed");
  }
  running->id = id;
  running->timer = timer;
  runLoopAddTimer(timer);
  return base::Result<StopFunction>(std::move(stop));
}

void Shutdown() {
  // A library that never used a timer has nothing to stop and must not make
  // the state (and the run loop) only to leave it behind when it is unloaded.
  PackageState* s = packageState.peek();
  if (s == nullptr) return;
  // Not under bindMu: a tick still in progress may be starting a timer.
  runLoopShutdown();
  std::lock_guard lock(s->bindMu);
  s->bound = false;
  s->bindErr = {};
}

void Release() {
  if (runLoopIsCurrentThread()) return;
  Shutdown();
  PackageState* s = packageState.peek();
  if (s == nullptr || !s->ticks.empty()) return;
  packageState.release();
  runLoopRelease();
}

}  // namespace plexa::uitimer
