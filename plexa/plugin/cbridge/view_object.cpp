// The editor view object, its creation from the edit controller, and what
// the editor view bridge asks of it: resize requests and host timers.

#include "plexa/plugin/cbridge/view_object.h"

#include <cstring>
#include <mutex>
#include <new>

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/cbridge/timer_object.h"
#include "plexa/plugin/editor/native_view.h"
#include "plexa/plugin/editor/view_entry_points.h"
#include "plexa/plugin/registry/library_init.h"
#include "plexa/vst3/host_access.h"

namespace plexa::plugin::cbridge {

namespace {

constexpr char kEditorViewName[] = "editor";

// The order must follow the slots of IPlugViewVtbl. Views store the address of this table, so it
// needs static storage that outlives them.
constexpr abi::IPlugViewVtbl kViewTable = {
    {view_query_interface, view_add_ref, view_release},
    view_supports_platform,
    view_attach,
    view_remove,
    view_wheel,
    view_key_down,
    view_key_up,
    view_get_size,
    view_resize,
    view_focus,
    view_set_frame,
    view_can_resize,
    view_constrain_size,
};

// This table needs base methods of its own: self arrives here as the address of the scaleTable
// word, not of the view, and must be mapped back first.
constexpr abi::IPlugViewContentScaleSupportVtbl kScaleTable = {
    {view_scale_query_interface, view_scale_add_ref, view_scale_release},
    view_scale_set,
};

constexpr nativeViewOps kNativeOps = {requestPlugViewResize, startPlugViewTimer, stopPlugViewTimer};

// A plain cast is enough because viewTable is the first member, so the IPlugView pointer is the
// object's own address. Null stays null, and callers test for it.
ViewObject* viewOf(void* self) { return static_cast<ViewObject*>(self); }

// Without a host run loop, editor timers tick on the fallback run loop's
// thread, and a tick may reach a view's frame (a resize request, a new
// timer) while the host replaces or drops the frame on its own thread. The
// frame is therefore only swapped, and only taken with a reference of the
// taker's own, under this lock; the host's release of a replaced frame runs
// after it.
std::mutex frameMu;

// The view's frame with one more reference, which the caller releases; or none.
abi::IPlugFrame* retainFrame(ViewObject* view) {
  std::lock_guard lock(frameMu);
  abi::IPlugFrame* frame = view->frame.load(std::memory_order_acquire);
  if (frame != nullptr) vst3::funknown_addRef(frame);
  return frame;
}

// The view's reference on the old frame passes to the caller, who must release it. No reference is
// added for the replacement.
abi::IPlugFrame* takeFrame(ViewObject* view, abi::IPlugFrame* replacement) {
  std::lock_guard lock(frameMu);
  return view->frame.exchange(replacement, std::memory_order_acq_rel);
}

// The object a content-scale interface pointer belongs to: the word after
// its table pointer.
ViewObject* scaleOwnerOf(void* self) {
  if (self == nullptr) return nullptr;
  ViewObject* owner;
  // scaleTable sits at byte 8 and owner at byte 16, so the word one pointer after self is the
  // owner.
  std::memcpy(&owner, static_cast<unsigned char*>(self) + sizeof(void*), sizeof owner);
  return owner;
}

// Runs once, when the count reaches 0. The bridge's view goes first, while the frame and the
// controller are still held, because ending it may remove an attached editor and stop its timers.
// The controller comes last of the references, as its release may let the whole instance go.
void destroyView(ViewObject* view) {
  GoPlugViewDestroy(view->handle);
  if (abi::IPlugFrame* frame = takeFrame(view, nullptr)) vst3::funknown_release(frame);
  vst3::funknown_release(view->controller);
  delete view;
}

uint32_t releaseView(ViewObject* view) {
  // The new count is computed from what fetch_sub returned and not read again: once this reference
  // is gone, another thread may delete the view. Acquire-release ordering lets the thread that
  // reaches 0 see the writes made by earlier releasers.
  int32_t count = view->count.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) destroyView(view);
  return static_cast<uint32_t>(count);
}

// One more reference, unless the count already reached 0 (the view is
// being destroyed and must not be revived).
bool retainLiveView(ViewObject* view) {
  int32_t count = view->count.load(std::memory_order_relaxed);
  // A failed exchange, spurious ones included, reloads count, so the test for a live view is
  // repeated on the fresh value. From 1 the count becomes 2; from 0 the loop never runs.
  while (count > 0 && !view->count.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
  }
  // After a successful exchange count still holds the old value, which was positive; 0 means that
  // no reference was taken.
  return count > 0;
}

}  // namespace

abi::IPlugView* createPlugView(abi::IEditController* controller, uintptr_t id) noexcept {
  // Installed before the core makes the view, so the callbacks are in place by the time an editor
  // exists. Repeating it for each view stores the same table.
  setNativeViewOps(&kNativeOps);
  auto* view = new (std::nothrow) ViewObject{};
  if (view == nullptr) return nullptr;
  // The core gets the view's address, which comes back as self in the native callbacks, and the
  // address of scaleFlag to fill in.
  view->handle = GoEditControllerCreateView(id, view, &view->scaleFlag);
  if (view->handle == 0) {
    // Plain delete, not destroyView: there is no handle to destroy, and no reference on the
    // controller has been taken yet.
    delete view;
    return nullptr;
  }
  view->viewTable = &kViewTable;
  view->scaleTable = &kScaleTable;
  view->owner = view;
  view->controller = controller;
  // This is the host's reference. Until this store the count is 0 and no frame is set, so a resize
  // requested during creation is answered kResultFalse.
  view->count.store(1, std::memory_order_relaxed);
  // Taken only once creation has succeeded, and paired with the release in destroyView.
  vst3::funknown_addRef(controller);
  return reinterpret_cast<abi::IPlugView*>(view);
}

abi::tresult requestPlugViewResize(void* self, abi::ViewRect* rect) noexcept {
  ViewObject* view = viewOf(self);
  abi::IPlugFrame* frame = view != nullptr ? retainFrame(view) : nullptr;
  if (frame == nullptr) return abi::kResultFalse;
  // Holding the frame does not keep the view alive, so the view needs its own reference. If that
  // fails, the frame's must be given back.
  if (!retainLiveView(view)) {
    vst3::funknown_release(frame);
    return abi::kResultFalse;
  }
  // The host may drop its last reference on the view inside resizeView.
  abi::tresult r = vst3::plugFrame_resizeView(frame, reinterpret_cast<abi::IPlugView*>(view), rect);
  vst3::funknown_release(frame);
  // May destroy the view when the host let go of it during the call, so nothing may touch the view
  // after this line. The answer is already in r.
  releaseView(view);
  return r;
}

void* startPlugViewTimer(void* self, uintptr_t tickHandle, uint64_t milliseconds) noexcept {
  ViewObject* view = viewOf(self);
  abi::IPlugFrame* frame = view != nullptr ? retainFrame(view) : nullptr;
  // No frame, or a frame without a queryInterface slot, answers no interface.
  void* found = nullptr;
  abi::tresult asked = vst3::funknown_queryInterface(frame, abi::IIDIRunLoop, &found);
  // The frame is needed only for the query. What is kept from here on is the reference on the run
  // loop that the query returned.
  if (frame != nullptr) vst3::funknown_release(frame);
  if (asked != abi::kResultOk || found == nullptr) return nullptr;
  auto* runLoop = static_cast<abi::IRunLoop*>(found);
  auto* timer = makeTimerObject();
  if (timer == nullptr) {
    vst3::funknown_release(runLoop);
    return nullptr;
  }
  timer->table = &timerHandlerTable();
  // The timer takes over the query's reference on the run loop; stopPlugViewTimer gives it back.
  timer->runLoop = runLoop;
  // The fields are complete before registration, since the run loop may call the handler as soon
  // as it knows it.
  timer->tickHandle.store(tickHandle, std::memory_order_release);
  // This one reference belongs to the binding. A host that wants to keep the handler adds its own.
  timer->count.store(1, std::memory_order_relaxed);
  if (vst3::runLoop_registerTimer(runLoop, reinterpret_cast<abi::ITimerHandler*>(timer), milliseconds) ==
      abi::kResultOk) {
    return timer;
  }
  // Cleared before the release, so that a handler the host kept despite refusing it has no tick to
  // deliver.
  timer->tickHandle.store(0, std::memory_order_release);
  releaseTimer(timer);
  vst3::funknown_release(runLoop);
  return nullptr;
}

void stopPlugViewTimer(void* self) noexcept {
  auto* timer = static_cast<TimerObject*>(self);
  if (timer == nullptr) return;
  // Cleared before unregistering, so a tick that arrives in between finds 0.
  timer->tickHandle.store(0, std::memory_order_release);
  // Copied out so that the run loop can be called and released without going through the timer
  // again.
  abi::IRunLoop* runLoop = timer->runLoop;
  vst3::runLoop_unregisterTimer(runLoop, reinterpret_cast<abi::ITimerHandler*>(timer));
  vst3::funknown_release(runLoop);
  releaseTimer(timer);
}

extern "C" {

abi::IPlugView* controller_createView(void* self, abi::FIDString name) noexcept {
  awaitLibraryInit();
  // The match is exact and case-sensitive: "Editor" gives no view. Null is tested first because
  // strcmp must not receive it.
  if (name == nullptr || std::strcmp(name, kEditorViewName) != 0) return nullptr;
  ComponentObject* object = ownerOf(self);
  if (object == nullptr) return nullptr;
  // The view keeps self, the controller interface pointer the host called, and not the component's
  // address.
  return createPlugView(static_cast<abi::IEditController*>(self), object->id);
}

abi::tresult view_query_interface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  if (obj == nullptr) return abi::kInvalidArgument;
  *obj = nullptr;
  ViewObject* view = viewOf(self);
  if (view == nullptr || iid == nullptr) return abi::kInvalidArgument;
  void* found = nullptr;
  // FUnknown and IPlugView share the object's address, so asking for FUnknown through either
  // interface gives the same pointer.
  if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIPlugView)) {
    found = view;
  } else if (abi::sameInterfaceID(iid, abi::IIDIPlugViewContentScaleSupport) && view->scaleFlag != 0) {
    // Points at the scaleTable member, which is what a host reads as that interface's table
    // pointer.
    found = reinterpret_cast<unsigned char*>(view) + kContentScaleOffset;
  }
  if (found == nullptr) return abi::kNoInterface;
  // Relaxed order is enough: the caller already holds a reference, so the count cannot reach 0
  // meanwhile.
  view->count.fetch_add(1, std::memory_order_relaxed);
  *obj = found;
  return abi::kResultOk;
}

uint32_t view_add_ref(void* self) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  if (view == nullptr) return 0;
  return static_cast<uint32_t>(view->count.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t view_release(void* self) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? releaseView(view) : 0;
}

abi::tresult view_supports_platform(void* self, abi::FIDString type) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewSupportsPlatform(view->handle, type) : abi::kResultFalse;
}

abi::tresult view_attach(void* self, void* parent, abi::FIDString type) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  // The parent crosses to the core as an integer; a null parent becomes 0 and is judged there.
  return view != nullptr ? GoPlugViewAttach(view->handle, reinterpret_cast<uintptr_t>(parent), type)
                         : abi::kResultFalse;
}

abi::tresult view_remove(void* self) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  // The handle stays valid after a removal; only destroyView gives it up.
  return view != nullptr ? GoPlugViewRemove(view->handle) : abi::kResultFalse;
}

abi::tresult view_wheel(void* self, float distance) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewWheel(view->handle, distance) : abi::kResultFalse;
}

abi::tresult view_key_down(void* self, char16_t key, int16_t keyCode, int16_t modifiers) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  // Both key directions use one core entry, and the last argument tells them apart: true for down,
  // false for up.
  return view != nullptr ? GoPlugViewKey(view->handle, key, keyCode, modifiers, true) : abi::kResultFalse;
}

abi::tresult view_key_up(void* self, char16_t key, int16_t keyCode, int16_t modifiers) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewKey(view->handle, key, keyCode, modifiers, false) : abi::kResultFalse;
}

abi::tresult view_get_size(void* self, abi::ViewRect* size) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewGetSize(view->handle, size) : abi::kResultFalse;
}

abi::tresult view_resize(void* self, abi::ViewRect* newSize) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewResize(view->handle, newSize) : abi::kResultFalse;
}

abi::tresult view_focus(void* self, abi::TBool state) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewFocus(view->handle, state) : abi::kResultFalse;
}

// The bridge is not told: it asks the view for the frame when it needs one.
abi::tresult view_set_frame(void* self, abi::IPlugFrame* frame) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  if (view == nullptr) return abi::kResultFalse;
  abi::IPlugFrame* previous;
  {
    std::lock_guard lock(frameMu);
    // Setting the same frame again, or none when there is none, changes no counts.
    if (view->frame.load(std::memory_order_acquire) == frame) return abi::kResultOk;
    // The view's reference exists before the frame becomes visible, so retainFrame never finds a
    // frame the view does not hold.
    if (frame != nullptr) vst3::funknown_addRef(frame);
    previous = view->frame.exchange(frame, std::memory_order_acq_rel);
  }
  // Outside the lock because the release runs host code. If that code called back into
  // view_set_frame while frameMu was held, it would deadlock on the non-recursive mutex.
  if (previous != nullptr) vst3::funknown_release(previous);
  return abi::kResultOk;
}

abi::tresult view_can_resize(void* self) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewCanResize(view->handle) : abi::kResultFalse;
}

abi::tresult view_constrain_size(void* self, abi::ViewRect* rect) noexcept {
  awaitLibraryInit();
  ViewObject* view = viewOf(self);
  return view != nullptr ? GoPlugViewConstrainSize(view->handle, rect) : abi::kResultFalse;
}

abi::tresult view_scale_query_interface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  // After the mapping, the view's own method answers, so both interfaces give the same results on
  // one count. A null self maps to a null view, which that method handles.
  return view_query_interface(scaleOwnerOf(self), iid, obj);
}

uint32_t view_scale_add_ref(void* self) noexcept {
  awaitLibraryInit();
  return view_add_ref(scaleOwnerOf(self));
}

uint32_t view_scale_release(void* self) noexcept {
  awaitLibraryInit();
  return view_release(scaleOwnerOf(self));
}

abi::tresult view_scale_set(void* self, float factor) noexcept {
  awaitLibraryInit();
  ViewObject* view = scaleOwnerOf(self);
  return view != nullptr ? GoPlugViewScale(view->handle, factor) : abi::kResultFalse;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
