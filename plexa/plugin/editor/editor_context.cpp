/*
 * Passes an editor's requests on to the host. Parameter edits go through the component handler
 * held by the wrapped instance; resize requests, timers and the dirty mark go to the functions
 * stored in the context. A call whose target is absent answers NotImplemented, so a context with
 * empty functions can still be called.
 */
#include "plexa/plugin/editor/editor_context.h"

#include "base/format.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/vst3/host_access.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

base::Error EditorParameters::PerformEdit(uint32_t id, double normalized) const {
  vst3::abi::IComponentHandler* handler = wrapper != nullptr ? wrapper->retainComponentHandler() : nullptr;
  if (handler == nullptr) return vst3::NewError(vst3::Error::NotImplemented);
  base::Error err;
  if (vst3::abi::tresult r = vst3::componentHandler_beginEdit(handler, id); r != vst3::abi::kResultOk) {
    err = base::errorf("host beginEdit returned %d", r);
  } else {
    if (r = vst3::componentHandler_performEdit(handler, id, normalized); r != vst3::abi::kResultOk) {
      err = base::errorf("host performEdit returned %d", r);
    }
    // An edit that was begun is always ended.
    if (r = vst3::componentHandler_endEdit(handler, id); r != vst3::abi::kResultOk && err.ok()) {
      // Reached only while err is empty: when performEdit and endEdit both fail, the caller gets
      // the performEdit error.
      err = base::errorf("host endEdit returned %d", r);
    }
  }
  // Balances retainComponentHandler, also after a refused beginEdit, so no path past the null
  // check may return early.
  vst3::funknown_release(handler);
  return err;
}

base::Error EditorContext::RequestResize(EditorSize size) const {
  if (!resize) return vst3::NewError(vst3::Error::NotImplemented);
  return resize(size);
}

base::Result<CancelFunction> EditorContext::StartTimer(std::chrono::nanoseconds interval, TickCallback tick) const {
  if (!startTimer) return vst3::NewError(vst3::Error::NotImplemented);
  return startTimer(interval, std::move(tick));
}

base::Error EditorContext::MarkDirty() const {
  if (!markDirty) return vst3::NewError(vst3::Error::NotImplemented);
  return markDirty();
}

}  // namespace plexa::plugin
