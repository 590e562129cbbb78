#pragma once
// What the editor view bridge needs of the host-facing view object: a
// resize request through the host's frame, and timers on the host's run
// loop. The host-facing object layer installs its functions before it asks
// for a view (tests install their own); a bridge keeps the set it was made
// with.

#include <cstdint>

#include "plexa/vst3/plug_view.h"

namespace plexa::plugin {

struct nativeViewOps {
  // The host frame's resizeView answer, or 1 when the view has no frame.
  vst3::abi::tresult (*requestResize)(void* view, vst3::abi::ViewRect* rect) noexcept;
  // A timer registered with the host's run loop that ticks `tickHandle`
  // every `milliseconds`; none when the host offers no run loop or refuses.
  void* (*startTimer)(void* view, uintptr_t tickHandle, uint64_t milliseconds) noexcept;
  // Unregisters a timer made by startTimer; its later ticks do nothing.
  void (*stopTimer)(void* timer) noexcept;
};

void setNativeViewOps(const nativeViewOps* ops);
const nativeViewOps* currentNativeViewOps();

}  // namespace plexa::plugin
