/*
 * Plays a host's plug frame and, when one is supplied, its run loop. A plug-in reaches the loop by
 * querying the frame, registers timer handlers there, and gets its ticks when fireTimers is
 * called. No clock is involved, so the stored interval has no effect on when a tick comes. Frame
 * and loop keep separate reference counts, and resize requests are recorded on the frame.
 */
#include "tests/host/fake_plug_frame.h"

#include <algorithm>

#include "plexa/vst3/types.h"

namespace testhost {

struct FakePlugFrameOps {
  static FakePlugFrame* f(void* s) { return HostObject<abi::IPlugFrame, FakePlugFrame>::ownerOf(s); }
  static FakeRunLoop* r(void* s) { return HostObject<abi::IRunLoop, FakeRunLoop>::ownerOf(s); }

  static abi::tresult frameQuery(void* s, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    *out = nullptr;
    FakePlugFrame* frame = f(s);
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIPlugFrame)) {
      frame->refs.addRef();
      *out = s;
      return abi::kResultOk;
    }
    // A frame built with a null run loop falls through to the no-interface answer.
    if (frame->runLoop != nullptr && abi::sameInterfaceID(iid, abi::IIDIRunLoop)) {
      // The reference goes to the loop, not the frame, because the caller will release it through
      // the loop's pointer.
      frame->runLoop->refs.addRef();
      *out = frame->runLoop->get();
      return abi::kResultOk;
    }
    return abi::kNoInterface;
  }
  static uint32_t frameAddRef(void* s) { return f(s)->refs.addRef(); }
  static uint32_t frameRelease(void* s) { return f(s)->refs.release(); }
  static abi::tresult resizeView(void* s, abi::IPlugView* view, abi::ViewRect* rect) {
    FakePlugFrame* frame = f(s);
    if (rect == nullptr) return abi::kInvalidArgument;
    // The rectangle is copied, so the record survives the caller's own. Refused requests are
    // recorded too.
    frame->resizes.push_back({view, *rect});
    return frame->resizeResult;
  }

  static abi::tresult loopQuery(void* s, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    // The loop does not lead back to the frame: asking it for IPlugFrame is refused.
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIRunLoop)) {
      r(s)->refs.addRef();
      *out = s;
      return abi::kResultOk;
    }
    *out = nullptr;
    return abi::kNoInterface;
  }
  static uint32_t loopAddRef(void* s) { return r(s)->refs.addRef(); }
  static uint32_t loopRelease(void* s) { return r(s)->refs.release(); }
  static abi::tresult registerEventHandler(void*, abi::IEventHandler*, abi::FileDescriptor) {
    return abi::kNotImplemented;
  }
  static abi::tresult unregisterEventHandler(void*, abi::IEventHandler*) { return abi::kNotImplemented; }
  static abi::tresult registerTimer(void* s, abi::ITimerHandler* handler, abi::TimerInterval ms) {
    FakeRunLoop* loop = r(s);
    ++loop->registerCalls;
    if (handler == nullptr) return abi::kInvalidArgument;
    // Stored only on scripted success. A handler registered twice gets two entries, and so two
    // ticks per firing.
    if (loop->registerResult == abi::kResultOk) loop->timers.push_back({handler, ms});
    return loop->registerResult;
  }
  static abi::tresult unregisterTimer(void* s, abi::ITimerHandler* handler) {
    FakeRunLoop* loop = r(s);
    ++loop->unregisterCalls;
    // Finds the first entry alone, so a handler registered twice needs two calls to go away.
    auto it = std::find_if(loop->timers.begin(), loop->timers.end(),
                           [&](const FakeRunLoop::Timer& t) { return t.handler == handler; });
    if (it == loop->timers.end()) return abi::kInvalidArgument;
    // On a scripted failure the timer stays registered and keeps ticking.
    if (loop->unregisterResult == abi::kResultOk) loop->timers.erase(it);
    return loop->unregisterResult;
  }
};

namespace {
using Ops = FakePlugFrameOps;
constexpr abi::IPlugFrameVtbl kFrameTable = {
    {Ops::frameQuery, Ops::frameAddRef, Ops::frameRelease},
    Ops::resizeView,
};
constexpr abi::IRunLoopVtbl kRunLoopTable = {
    {Ops::loopQuery, Ops::loopAddRef, Ops::loopRelease},
    Ops::registerEventHandler,
    Ops::unregisterEventHandler,
    Ops::registerTimer,
    Ops::unregisterTimer,
};
}  // namespace

FakeRunLoop::FakeRunLoop() : object{{&kRunLoopTable}, this} {}

const abi::IRunLoopVtbl& FakeRunLoop::table() { return kRunLoopTable; }

void FakeRunLoop::fireTimers() {
  // A tick may unregister timers; fire a snapshot.
  const std::vector<Timer> snapshot = timers;
  // Timers added during a tick wait for the next firing, while one removed during it is still
  // called this time if its turn has not come. Handlers must therefore outlive the whole pass.
  for (const Timer& t : snapshot) {
    if (t.handler->vtbl != nullptr && t.handler->vtbl->onTimer != nullptr) t.handler->vtbl->onTimer(t.handler);
  }
}

// The pointer may be null, which gives a host without a run loop; otherwise the loop must outlive
// its use through the frame.
FakePlugFrame::FakePlugFrame(FakeRunLoop* runLoop) : runLoop(runLoop), object{{&kFrameTable}, this} {}

const abi::IPlugFrameVtbl& FakePlugFrame::table() { return kFrameTable; }

}  // namespace testhost
