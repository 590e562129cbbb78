#pragma once
// The host-facing editor view: IPlugView, with IPlugViewContentScaleSupport
// when the editor can be scaled, both sharing one reference count. It holds
// the bridge's view handle, a reference on the edit controller that made it
// (which keeps the whole instance alive) and one on the host's frame. Every
// view method forwards to a core entry point with the handle.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plexa/vst3/abi.h"

namespace plexa::plugin::cbridge {

namespace abi = vst3::abi;

struct ViewObject {  // layout is visible to hosts: keep it exact
  const abi::IPlugViewVtbl* viewTable;                      // the object's address is IPlugView and FUnknown
  const abi::IPlugViewContentScaleSupportVtbl* scaleTable;  // IPlugViewContentScaleSupport = object + 8
  ViewObject* owner;
  std::atomic<int32_t> count;
  uint32_t unused;
  uintptr_t handle;                         // the bridge's view handle
  abi::IEditController* controller;         // holds one reference
  std::atomic<abi::IPlugFrame*> frame;      // holds one reference, or none
  uint8_t scaleFlag;                        // 1 when the editor offers content scaling
};
static_assert(std::is_standard_layout_v<ViewObject>);
static_assert(sizeof(ViewObject) == 64);
static_assert(offsetof(ViewObject, viewTable) == 0);
static_assert(offsetof(ViewObject, scaleTable) == 8);
static_assert(offsetof(ViewObject, owner) == 16);
static_assert(offsetof(ViewObject, count) == 24);
static_assert(offsetof(ViewObject, handle) == 32);
static_assert(offsetof(ViewObject, controller) == 40);
static_assert(offsetof(ViewObject, frame) == 48);
static_assert(offsetof(ViewObject, scaleFlag) == 56);
static_assert(sizeof(std::atomic<abi::IPlugFrame*>) == sizeof(void*));

inline constexpr size_t kContentScaleOffset = 8;

// A view for instance `id` made from `controller` (the instance's
// IEditController interface), holding one reference; none when the
// instance offers no editor or memory runs out.
abi::IPlugView* createPlugView(abi::IEditController* controller, uintptr_t id) noexcept;

// The host frame's resizeView for the view; 1 without a frame, or when the
// view is already on its way out. Holds the view and the frame for the call.
abi::tresult requestPlugViewResize(void* view, abi::ViewRect* rect) noexcept;
// A timer object registered with the run loop that the view's frame offers,
// ticking `tickHandle` every `milliseconds`; none without a frame, without
// a run loop, or when the run loop refuses.
void* startPlugViewTimer(void* view, uintptr_t tickHandle, uint64_t milliseconds) noexcept;
// Unregisters the timer object and drops the binding's reference on it.
void stopPlugViewTimer(void* timer) noexcept;

extern "C" {

// IPlugView
abi::tresult view_query_interface(void* self, const abi::TUID iid, void** obj) noexcept;
uint32_t view_add_ref(void* self) noexcept;
uint32_t view_release(void* self) noexcept;
abi::tresult view_supports_platform(void* self, abi::FIDString type) noexcept;
abi::tresult view_attach(void* self, void* parent, abi::FIDString type) noexcept;
abi::tresult view_remove(void* self) noexcept;
abi::tresult view_wheel(void* self, float distance) noexcept;
abi::tresult view_key_down(void* self, char16_t key, int16_t keyCode, int16_t modifiers) noexcept;
abi::tresult view_key_up(void* self, char16_t key, int16_t keyCode, int16_t modifiers) noexcept;
abi::tresult view_get_size(void* self, abi::ViewRect* size) noexcept;
abi::tresult view_resize(void* self, abi::ViewRect* newSize) noexcept;
abi::tresult view_focus(void* self, abi::TBool state) noexcept;
abi::tresult view_set_frame(void* self, abi::IPlugFrame* frame) noexcept;
abi::tresult view_can_resize(void* self) noexcept;
abi::tresult view_constrain_size(void* self, abi::ViewRect* rect) noexcept;

// IPlugViewContentScaleSupport
abi::tresult view_scale_query_interface(void* self, const abi::TUID iid, void** obj) noexcept;
uint32_t view_scale_add_ref(void* self) noexcept;
uint32_t view_scale_release(void* self) noexcept;
abi::tresult view_scale_set(void* self, float factor) noexcept;

}  // extern "C"

}  // namespace plexa::plugin::cbridge
