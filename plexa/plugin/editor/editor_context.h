#pragma once
// How an editor talks back to the host: parameter edits, resize requests,
// periodic timers and the dirty mark. An editor keeps its context for its
// whole life; resize requests and new timers answer the framework's
// not-implemented error once the view behind them is gone.

#include <chrono>
#include <cstdint>
#include <functional>

#include "base/error.h"

namespace plexa::plugin {

struct componentWrapper;

struct EditorSize {
  int32_t Width = 0;
  int32_t Height = 0;

  bool operator==(const EditorSize&) const = default;
};

using TickCallback = std::function<void()>;
// Stops a timer; any number of calls stop it once.
using CancelFunction = std::function<void()>;

using ResizeFunction = std::function<base::Error(EditorSize)>;
using StartTimerFunction = std::function<base::Result<CancelFunction>(std::chrono::nanoseconds, TickCallback)>;
using MarkDirtyFunction = std::function<base::Error()>;

struct EditorParameters {
  componentWrapper* wrapper = nullptr;  // the instance; lives while the view does

  // Hands one edit to the host: beginEdit, performEdit and endEdit through
  // the component handler. The framework's not-implemented error without a
  // handler; an error naming the call when the host refuses one.
  base::Error PerformEdit(uint32_t id, double normalized) const;
};

struct EditorContext {
  EditorParameters Parameters;
  ResizeFunction resize;
  StartTimerFunction startTimer;
  MarkDirtyFunction markDirty;

  // Asks the host for a new view size; the view's size changes when the
  // host answers with its own resize call.
  base::Error RequestResize(EditorSize size) const;
  // Calls `tick` every `interval` (rounded up to whole milliseconds) while
  // the view is attached; the timers stop when the view is removed.
  base::Result<CancelFunction> StartTimer(std::chrono::nanoseconds interval, TickCallback tick) const;
  // Tells the host that the editor's state changed.
  base::Error MarkDirty() const;
};

}  // namespace plexa::plugin
