#include "plexa/plugin/editor/editor_view_bridge.h"

#include <atomic>
#include <limits>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/handle_registry.h"
#include "plexa/ui/uitimer/uitimer.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

namespace abi = vst3::abi;

namespace {

constexpr std::string_view kTraceAttached = "IPlugView.attached";
constexpr std::string_view kTraceRemoved = "IPlugView.removed";
constexpr int64_t kNanosecondsPerMillisecond = 1000000;
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

bool timersAllowed(editorAttachment a) {
  return a == editorAttachment::attaching || a == editorAttachment::attached;
}

void stopAll(std::vector<editorTimer>& stopping) {
  for (editorTimer& t : stopping) t.stop();
}

// The fallback run loop takes nanoseconds; a millisecond count whose
// nanoseconds do not fit is held at the longest interval it can take.
std::chrono::nanoseconds fallbackInterval(uint64_t milliseconds) {
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max() / kNanosecondsPerMillisecond);
  if (milliseconds > kMax) return std::chrono::nanoseconds::max();
  return std::chrono::nanoseconds(static_cast<int64_t>(milliseconds) * kNanosecondsPerMillisecond);
}

}  // namespace

std::optional<abi::ViewRect> editorRect(int32_t left, int32_t top, EditorSize size) {
  if (size.Width < 1 || size.Height < 1) return std::nullopt;
  const int64_t right = int64_t{left} + size.Width;
  const int64_t bottom = int64_t{top} + size.Height;
  if (right > kInt32Max || bottom > kInt32Max) return std::nullopt;
  return abi::ViewRect{left, top, static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
}

std::optional<EditorSize> editorSize(const abi::ViewRect* rect) {
  if (rect == nullptr) return std::nullopt;
  const int64_t width = int64_t{rect->right} - rect->left;
  const int64_t height = int64_t{rect->bottom} - rect->top;
  if (width < kInt32Min || width > kInt32Max || height < kInt32Min || height > kInt32Max) return std::nullopt;
  return EditorSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

uint64_t timerMilliseconds(std::chrono::nanoseconds interval) {
  const int64_t ns = interval.count();
  if (ns <= 0) return 0;
  // Not (ns + 999999) / 1000000, which overflows near the top of the range.
  return static_cast<uint64_t>(ns / kNanosecondsPerMillisecond + (ns % kNanosecondsPerMillisecond != 0 ? 1 : 0));
}

void* editorViewBridge::currentNative() const {
  std::lock_guard lock(mu);
  return native;
}

void editorViewBridge::setNative(void* nativeView) {
  std::lock_guard lock(mu);
  native = nativeView;
}

abi::ViewRect editorViewBridge::currentRect() const {
  std::lock_guard lock(mu);
  return rect;
}

void editorViewBridge::setRect(const abi::ViewRect& r) {
  std::lock_guard lock(mu);
  rect = r;
}

editorAttachment editorViewBridge::currentAttachment() const {
  std::lock_guard lock(mu);
  return attachment;
}

std::vector<editorTimer> editorViewBridge::takeTimers() {
  std::vector<editorTimer> taken;
  taken.reserve(timers.size());
  for (auto& [key, timer] : timers) taken.push_back(std::move(timer));
  timers.clear();
  return taken;
}

bool editorViewBridge::attach(const EditorPlatform& platform, uintptr_t parent) {
  if (component != nullptr) component->traceHostCall(kTraceAttached);
  if (currentAttachment() != editorAttachment::detached) return false;
  if (!view->SupportsPlatform(platform)) return false;
  {
    std::lock_guard lock(mu);
    if (attachment != editorAttachment::detached) return false;
    attachment = editorAttachment::attaching;
    ++attachCount;
  }

  // On every way out while still attaching (a refusal or an exception from
  // the editor), the attachment is undone with its timers.
  struct undoAttaching {
    editorViewBridge& bridge;
    ~undoAttaching() {
      std::vector<editorTimer> stopping;
      {
        std::lock_guard lock(bridge.mu);
        if (bridge.attachment != editorAttachment::attaching) return;
        bridge.attachment = editorAttachment::detached;
        stopping = bridge.takeTimers();
      }
      try {
        stopAll(stopping);
        bridge.waitForStarts();
      } catch (...) {
        logError("plexa: stopping the timers of a failed attach failed\n");
      }
    }
  } undo{*this};

  if (view->Attach(platform, parent).failed()) return false;
  std::lock_guard lock(mu);
  attachment = editorAttachment::attached;
  return true;
}

bool editorViewBridge::remove() {
  if (component != nullptr) component->traceHostCall(kTraceRemoved);
  std::vector<editorTimer> stopping;
  {
    std::lock_guard lock(mu);
    if (attachment != editorAttachment::attached) return false;
    attachment = editorAttachment::removing;
    stopping = takeTimers();
  }

  // Detached afterwards also when stopping or the editor's Remove throws.
  struct detachOnExit {
    editorViewBridge& bridge;
    ~detachOnExit() {
      std::lock_guard lock(bridge.mu);
      bridge.attachment = editorAttachment::detached;
    }
  } detach{*this};

  stopAll(stopping);
  waitForStarts();
  view->Remove();
  return true;
}

void editorViewBridge::waitForStarts() {
  std::unique_lock lock(mu);
  startsDone.wait(lock, [this] { return startsInFlight == 0; });
}

EditorInput* editorViewBridge::input() const {
  if (currentAttachment() != editorAttachment::attached) return nullptr;
  return dynamic_cast<EditorInput*>(view.get());
}

base::Error editorViewBridge::requestResize(EditorSize size) {
  void* nativeView;
  abi::ViewRect origin;
  {
    std::lock_guard lock(mu);
    nativeView = native;
    origin = rect;
  }
  if (nativeView == nullptr || ops == nullptr) return vst3::NewError(vst3::Error::NotImplemented);
  std::optional<abi::ViewRect> wanted = editorRect(origin.left, origin.top, size);
  if (!wanted) return vst3::NewError(vst3::Error::InvalidArgument);
  // The rectangle changes when the host answers with onSize.
  abi::tresult r = ops->requestResize(nativeView, &*wanted);
  if (r != abi::kResultOk) return base::errorf("host resizeView returned %d", r);
  return {};
}

base::Result<CancelFunction> editorViewBridge::startTimer(std::chrono::nanoseconds interval, TickCallback tick) {
  if (!tick || interval <= std::chrono::nanoseconds::zero()) return vst3::NewError(vst3::Error::InvalidArgument);
  void* nativeView;
  uint64_t attachedAs;
  {
    std::lock_guard lock(mu);
    if (native == nullptr || !timersAllowed(attachment)) return vst3::NewError(vst3::Error::NotImplemented);
    nativeView = native;
    attachedAs = attachCount;
    ++startsInFlight;
  }
  // A removal that took the timer set before this timer is kept waits for
  // the start to end, by which time the timer is kept or stopped.
  struct startEnds {
    editorViewBridge& bridge;
    ~startEnds() {
      {
        std::lock_guard lock(bridge.mu);
        --bridge.startsInFlight;
      }
      bridge.startsDone.notify_all();
    }
  } ends{*this};
  const uint64_t ms = timerMilliseconds(interval);

  // Started without the lock: the host or the run loop may tick at once,
  // and a tick may start or cancel timers itself.
  auto callback = std::make_shared<TickCallback>(std::move(tick));
  editorTimer timer;
  void* hostTimer = nullptr;
  if (ops != nullptr) {
    const Handle h = NewHandle(callback);
    hostTimer = ops->startTimer(nativeView, h, ms);
    if (hostTimer != nullptr) {
      auto stopped = std::make_shared<std::atomic<bool>>(false);
      timer.stop = [stopHostTimer = ops->stopTimer, hostTimer, h, stopped] {
        if (stopped->exchange(true)) return;
        stopHostTimer(hostTimer);
        DeleteHandle(h);
      };
    } else {
      DeleteHandle(h);
    }
  }
  if (hostTimer == nullptr) {
    base::Result<uitimer::StopFunction> started = uitimer::Start(fallbackInterval(ms), [callback] { (*callback)(); });
    if (started.failed()) return vst3::NewError(vst3::Error::NotImplemented);
    timer.stop = std::move(started.value());
  }

  CancelFunction stop = timer.stop;  // shares the timer's state
  uint64_t key = 0;
  {
    std::lock_guard lock(mu);
    // The view may have been removed (or removed and attached again) meanwhile.
    if (attachCount == attachedAs && timersAllowed(attachment)) {
      key = ++lastTimerKey;
      timers.emplace(key, std::move(timer));
    }
  }
  if (key == 0) {
    stop();
    return vst3::NewError(vst3::Error::NotImplemented);
  }
  // The cancel stops the timer itself also when a removal has already taken
  // it from the table but not yet stopped it.
  return CancelFunction([weak = weak_from_this(), key, stop = std::move(stop)] {
    if (std::shared_ptr<editorViewBridge> bridge = weak.lock()) bridge->forgetTimer(key);
    stop();
  });
}

void editorViewBridge::forgetTimer(uint64_t key) {
  std::lock_guard lock(mu);
  timers.erase(key);
}

size_t editorViewBridge::timerCount() const {
  std::lock_guard lock(mu);
  return timers.size();
}

}  // namespace plexa::plugin
