#pragma once
// A process-wide run loop of our own for repeating timers.
//
// The loop owns one thread, started by `runLoopStart`; that thread runs every
// timer's callout, one callout at a time, in fire-date order. Timers follow the
// usual run-loop model: a timer is created with a reference count of 1, the
// loop holds one more reference while the timer is scheduled (and while its
// callout runs), invalidating unschedules it for good, and the last release
// frees it. A timer that fires late keeps its phase: missed fire dates are
// skipped, not replayed.
//
// Times are seconds on the monotonic clock, so wall-clock changes never move
// a timer.
//
// `runLoopShutdown` ends the thread (module exit, library unload); the
// process's exit handlers call it as well, so exiting with timers alive
// neither hangs nor runs a callout against torn-down state.

#include "base/error.h"

namespace plexa::uitimer {

// Seconds on the monotonic clock.
using AbsoluteTime = double;

struct RunLoopTimer;

// Called on the loop's thread with the timer and the `info` given at creation.
using TimerCallout = void (*)(RunLoopTimer* timer, void* info) noexcept;

AbsoluteTime absoluteTimeGetCurrent();

// Starts the loop's thread unless it runs. Fails when the thread cannot be
// created, or when called from a callout after the loop was told to stop.
base::Error runLoopStart();

// Invalidates every scheduled timer and ends the loop's thread, waiting for a
// callout in progress to return. Called from a callout, it does not wait: the
// thread ends once that callout returns. A later `runLoopStart` starts a new
// thread.
void runLoopShutdown();

// runLoopShutdown, then frees the loop's own state, as at the module's last
// exit; a later runLoopStart makes it anew. Every timer must have been
// invalidated or never scheduled; does nothing on the loop's thread.
void runLoopRelease();

// True on the loop's thread.
bool runLoopIsCurrentThread();

// A repeating timer whose first fire date is `firstFire` and that repeats every
// `interval` seconds; null when the dates are not finite, the interval is not
// positive, or no memory is left. The caller owns the returned reference.
RunLoopTimer* runLoopTimerCreate(AbsoluteTime firstFire, double interval, TimerCallout callout, void* info);

// Schedules the timer on the loop. An invalidated or already scheduled timer
// is left as it is.
void runLoopAddTimer(RunLoopTimer* timer);

// Unschedules the timer for good. A callout already in progress finishes.
void runLoopTimerInvalidate(RunLoopTimer* timer);

// Drops one reference; the last one frees the timer.
void runLoopTimerRelease(RunLoopTimer* timer);

}  // namespace plexa::uitimer
