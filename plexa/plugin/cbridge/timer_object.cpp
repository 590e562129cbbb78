/*
 * Implements the timer handler that a host's run loop calls, and counts how many such objects
 * exist. makeTimerObject adds to that count and releaseTimer, which host releases and ticks both
 * go through, takes it back when an object is freed. A tick passes the object's handle on to the
 * editor's entry point.
 */
#include "plexa/plugin/cbridge/timer_object.h"

#include <new>

#include "plexa/plugin/editor/view_entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

constexpr abi::ITimerHandlerVtbl kTable = {
    {timer_query, timer_add_ref, timer_release},
    timer_tick,
};

std::atomic<uint64_t> liveTimers{0};

}  // namespace

const abi::ITimerHandlerVtbl& timerHandlerTable() { return kTable; }

TimerObject* makeTimerObject() noexcept {
  // The braces zero every field, the reference count and table included, so the caller must set
  // both before handing the object out.
  auto* timer = new (std::nothrow) TimerObject{};
  if (timer != nullptr) liveTimers.fetch_add(1, std::memory_order_acq_rel);
  return timer;
}

// The timer must not be null; timer_release checks that for host calls.
uint32_t releaseTimer(TimerObject* timer) noexcept {
  int32_t count = timer->count.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    delete timer;
    // Lowered only after the delete, so a live count of 0 means that the memory has already been
    // given back.
    liveTimers.fetch_sub(1, std::memory_order_acq_rel);
  }
  return static_cast<uint32_t>(count);
}

uint64_t liveTimerObjects() noexcept { return liveTimers.load(std::memory_order_acquire); }

extern "C" {

abi::tresult timer_query(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  if (obj != nullptr) *obj = nullptr;
  auto* timer = static_cast<TimerObject*>(self);
  if (timer == nullptr || iid == nullptr || obj == nullptr) return abi::kInvalidArgument;
  if (!abi::sameInterfaceID(iid, abi::IIDFUnknown) && !abi::sameInterfaceID(iid, abi::IIDITimerHandler)) {
    return abi::kNoInterface;
  }
  timer->count.fetch_add(1, std::memory_order_relaxed);
  *obj = timer;
  return abi::kResultOk;
}

uint32_t timer_add_ref(void* self) noexcept {
  awaitLibraryInit();
  auto* timer = static_cast<TimerObject*>(self);
  if (timer == nullptr) return 0;
  return static_cast<uint32_t>(timer->count.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t timer_release(void* self) noexcept {
  awaitLibraryInit();
  auto* timer = static_cast<TimerObject*>(self);
  return timer != nullptr ? releaseTimer(timer) : 0;
}

void timer_tick(void* self) noexcept {
  awaitLibraryInit();
  auto* timer = static_cast<TimerObject*>(self);
  if (timer == nullptr) return;
  // Loaded once, so the value tested is the value passed on, even if the timer is stopped in
  // between.
  uintptr_t handle = timer->tickHandle.load(std::memory_order_acquire);
  if (handle == 0) return;
  // The tick may stop this very timer; the object stays until it returns.
  timer->count.fetch_add(1, std::memory_order_relaxed);
  GoPlugViewTimerTick(handle);
  // With host and binding holding one reference each, the tick makes it 3; if both let go during
  // the callback, this release takes it from 1 to 0 and frees the object. Nothing may touch the
  // timer afterwards.
  releaseTimer(timer);
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
