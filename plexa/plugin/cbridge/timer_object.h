#pragma once
// The host-facing timer handler that an editor timer registers with the
// host's run loop. It holds a reference on the run loop and the tick handle
// of the bridge's callback; the binding clears the handle when it stops the
// timer, so a tick the host still delivers afterwards does nothing. The
// object lives until both the host and the binding have let go.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plexa/vst3/abi.h"

namespace plexa::plugin::cbridge {

namespace abi = vst3::abi;

struct TimerObject {  // layout is visible to hosts: keep it exact
  const abi::ITimerHandlerVtbl* table;
  abi::IRunLoop* runLoop;  // holds one reference
  std::atomic<int32_t> count;
  uint32_t unused;
  std::atomic<uintptr_t> tickHandle;  // 0 once stopped
};
static_assert(std::is_standard_layout_v<TimerObject>);
static_assert(sizeof(TimerObject) == 32);
static_assert(offsetof(TimerObject, table) == 0);
static_assert(offsetof(TimerObject, runLoop) == 8);
static_assert(offsetof(TimerObject, count) == 16);
static_assert(offsetof(TimerObject, tickHandle) == 24);
static_assert(sizeof(std::atomic<uintptr_t>) == sizeof(uintptr_t));

const abi::ITimerHandlerVtbl& timerHandlerTable();

// A zeroed object to fill in, counted as live until its last release; none
// when memory runs out.
TimerObject* makeTimerObject() noexcept;
// Drops one reference; frees the object at 0.
uint32_t releaseTimer(TimerObject* timer) noexcept;
// Objects made and not yet freed (the host may hold one after its view went).
uint64_t liveTimerObjects() noexcept;

extern "C" {

abi::tresult timer_query(void* self, const abi::TUID iid, void** obj) noexcept;
uint32_t timer_add_ref(void* self) noexcept;
uint32_t timer_release(void* self) noexcept;
void timer_tick(void* self) noexcept;

}  // extern "C"

}  // namespace plexa::plugin::cbridge
