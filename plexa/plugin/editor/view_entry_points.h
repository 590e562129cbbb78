#pragma once
// The core entry points behind the host-facing view and timer objects. A
// view is known by the handle that GoEditControllerCreateView gives out;
// every other entry point takes it first. Answers are VST 3 codes (0 ok or
// true, 1 false, 2 invalid argument) unless noted; none lets an exception
// out.

#include <cstdint>

#include "plexa/vst3/plug_view.h"

namespace plexa::plugin {

extern "C" {

// The handle of a new view for instance `id`, or 0 when the instance offers
// no editor. `native` is the host-facing view object; `scaleFlag` receives
// 1 when the editor can be scaled.
uintptr_t GoEditControllerCreateView(uintptr_t id, void* native, uint8_t* scaleFlag) noexcept;
// Removes an attached editor and forgets the handle.
void GoPlugViewDestroy(uintptr_t handle) noexcept;
int32_t GoPlugViewSupportsPlatform(uintptr_t handle, const char* type) noexcept;
int32_t GoPlugViewAttach(uintptr_t handle, uintptr_t parent, const char* type) noexcept;
int32_t GoPlugViewRemove(uintptr_t handle) noexcept;
int32_t GoPlugViewGetSize(uintptr_t handle, vst3::abi::ViewRect* size) noexcept;
// The host's new size for the view (onSize).
int32_t GoPlugViewResize(uintptr_t handle, vst3::abi::ViewRect* size) noexcept;
int32_t GoPlugViewCanResize(uintptr_t handle) noexcept;
int32_t GoPlugViewConstrainSize(uintptr_t handle, vst3::abi::ViewRect* rect) noexcept;
int32_t GoPlugViewWheel(uintptr_t handle, float distance) noexcept;
int32_t GoPlugViewKey(uintptr_t handle, uint16_t character, int16_t keyCode, int16_t modifiers, bool down) noexcept;
int32_t GoPlugViewFocus(uintptr_t handle, uint8_t state) noexcept;
int32_t GoPlugViewScale(uintptr_t handle, float factor) noexcept;
// Runs the tick callback behind a timer's tick handle on the calling thread.
void GoPlugViewTimerTick(uintptr_t tickHandle) noexcept;

}  // extern "C"

}  // namespace plexa::plugin
