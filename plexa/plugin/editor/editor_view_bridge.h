#pragma once
// One editor view: the editor, the view rectangle, the attachment state and
// the editor's timers.
//
// The host's view calls come from its user-interface thread, and so do the
// ticks of timers on the host's run loop. Without a host run loop the timers
// tick on the fallback run loop's own thread, and a tick may start or cancel
// timers or ask for a resize from there; `mu` therefore guards the rectangle,
// the state and the timer set. It is never held while the editor, the host
// or a timer's stop runs, so every one of them may call back in.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/error.h"
#include "plexa/plugin/editor/editor.h"
#include "plexa/plugin/editor/editor_context.h"
#include "plexa/plugin/editor/native_view.h"
#include "plexa/vst3/plug_view.h"

namespace plexa::plugin {

class componentImpl;

enum class editorAttachment : uint8_t { detached = 0, attaching = 1, attached = 2, removing = 3 };

// `stop` may be called any number of times from any thread: a removal and
// the timer's own cancel can both reach it, and neither may return while the
// timer can still tick.
struct editorTimer {
  CancelFunction stop;
};

// The rectangle at (left, top) of `size`; none unless width and height are
// at least 1 and the right and bottom edges fit a signed 32-bit integer.
std::optional<vst3::abi::ViewRect> editorRect(int32_t left, int32_t top, EditorSize size);
// The size of a host rectangle; none for a missing one or one whose width
// or height does not fit a signed 32-bit integer.
std::optional<EditorSize> editorSize(const vst3::abi::ViewRect* rect);
// The interval in whole milliseconds, rounded up.
uint64_t timerMilliseconds(std::chrono::nanoseconds interval);

class editorViewBridge : public std::enable_shared_from_this<editorViewBridge> {
 public:
  // `component` may be none (then host calls are not traced); `ops` may be
  // none (then there is no host frame to ask and timers use the fallback).
  editorViewBridge(componentImpl* component, const nativeViewOps* ops) : component(component), ops(ops) {}
  editorViewBridge(const editorViewBridge&) = delete;
  editorViewBridge& operator=(const editorViewBridge&) = delete;

  // Set once, before the bridge is shared.
  std::shared_ptr<EditorView> view;
  componentImpl* const component;

  void* currentNative() const;
  void setNative(void* nativeView);
  vst3::abi::ViewRect currentRect() const;
  void setRect(const vst3::abi::ViewRect& r);
  editorAttachment currentAttachment() const;

  // Opens the editor in `parent`; false unless detached and the editor
  // supports the platform and attaches. Timers the editor started while
  // attaching are stopped when it fails.
  bool attach(const EditorPlatform& platform, uintptr_t parent);
  // Stops every timer and removes the editor; false unless attached. Starts
  // racing the removal are waited for, so no timer of this attachment ticks
  // once it returns.
  bool remove();
  // The editor's input interface while attached; none otherwise.
  EditorInput* input() const;

  // The bridge's side of the editor's context.
  base::Error requestResize(EditorSize size);
  base::Result<CancelFunction> startTimer(std::chrono::nanoseconds interval, TickCallback tick);
  // The running timers.
  size_t timerCount() const;

 private:
  void forgetTimer(uint64_t key);
  // Moves every timer out of the set; mu must be held.
  std::vector<editorTimer> takeTimers();
  // Returns once no startTimer call is between starting its timer and
  // either keeping or stopping it.
  void waitForStarts();

  const nativeViewOps* const ops;
  mutable std::mutex mu;
  void* native = nullptr;                                  // guarded by mu
  vst3::abi::ViewRect rect{};                              // guarded by mu
  editorAttachment attachment = editorAttachment::detached;  // guarded by mu
  uint64_t attachCount = 0;                                // guarded by mu; tells attachments apart
  uint64_t lastTimerKey = 0;                               // guarded by mu
  std::map<uint64_t, editorTimer> timers;                  // guarded by mu
  size_t startsInFlight = 0;                               // guarded by mu
  std::condition_variable startsDone;
};

}  // namespace plexa::plugin
