#pragma once
// Repeating timers for editors whose host offers no run loop of its own.
//
// Ticks run on the thread of the package's own run loop (run_loop.h), one tick
// at a time, never on the thread that started the timer; each tick calls the
// callback without holding any lock, so a callback may stop its own timer or
// start others. A callback that throws is logged to standard error and the
// timer keeps running.

#include <chrono>
#include <functional>

#include "base/error.h"

namespace plexa::uitimer {

// Stops the timer; may be called any number of times, from any thread. When
// called from a thread other than the run loop's, it returns only after a tick
// of this timer in progress has ended, so the callback never runs once it has
// returned (do not hold anything the callback waits for while calling it).
using StopFunction = std::function<void()>;

// Calls `callback` every `interval`, the first time one interval from now.
// The run loop is started on the first call; when that fails, this and every
// later call answer the same error until `Shutdown`.
base::Result<StopFunction> Start(std::chrono::nanoseconds interval, std::function<void()> callback);

// Ends every timer and the run loop's thread; the module exit calls it before
// the library may be unloaded. A later `Start` starts the run loop again.
// Stop functions of the ended timers stay safe to call.
void Shutdown();

// Shutdown, then frees the package's state and the run loop's, as at the
// module's last exit; a later Start makes them anew. Keeps them while a
// timer has not been stopped (its stop function still needs them), and does
// nothing on the run loop's thread.
void Release();

}  // namespace plexa::uitimer
