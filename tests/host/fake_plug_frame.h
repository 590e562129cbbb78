#pragma once
// The host side of an editor: a plug frame that records resize requests
// and may offer a Linux run loop, and the run loop, which keeps the timers
// registered with it and fires them on request.

#include <cstdint>
#include <vector>

#include "plexa/vst3/plug_view.h"
#include "tests/host/host_object.h"

namespace testhost {

class FakeRunLoop {
 public:
  struct Timer {
    abi::ITimerHandler* handler;
    abi::TimerInterval milliseconds;
  };

  FakeRunLoop();
  FakeRunLoop(const FakeRunLoop&) = delete;
  FakeRunLoop& operator=(const FakeRunLoop&) = delete;

  abi::IRunLoop* get() { return &object.iface; }
  static const abi::IRunLoopVtbl& table();
  void useTable(const abi::IRunLoopVtbl* t) { object.iface.vtbl = t; }

  // Calls onTimer of every registered timer once, in registration order.
  void fireTimers();

  abi::tresult registerResult = abi::kResultOk;  // refused timers are not kept
  abi::tresult unregisterResult = abi::kResultOk;
  std::vector<Timer> timers;  // registered and not yet unregistered
  int registerCalls = 0;
  int unregisterCalls = 0;
  RefCounts refs;

 private:
  friend struct FakePlugFrameOps;
  HostObject<abi::IRunLoop, FakeRunLoop> object;
};

class FakePlugFrame {
 public:
  struct Resize {
    abi::IPlugView* view;
    abi::ViewRect rect;
  };

  // With a run loop, queryInterface for IRunLoop hands it out with a reference.
  explicit FakePlugFrame(FakeRunLoop* runLoop = nullptr);
  FakePlugFrame(const FakePlugFrame&) = delete;
  FakePlugFrame& operator=(const FakePlugFrame&) = delete;

  abi::IPlugFrame* get() { return &object.iface; }
  static const abi::IPlugFrameVtbl& table();
  void useTable(const abi::IPlugFrameVtbl* t) { object.iface.vtbl = t; }

  FakeRunLoop* runLoop;
  abi::tresult resizeResult = abi::kResultOk;
  std::vector<Resize> resizes;
  RefCounts refs;

 private:
  friend struct FakePlugFrameOps;
  HostObject<abi::IPlugFrame, FakePlugFrame> object;
};

}  // namespace testhost
