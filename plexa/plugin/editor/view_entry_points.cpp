// The entry points behind IPlugView, IPlugViewContentScaleSupport and
// ITimerHandler, and view creation for IEditController.

#include "plexa/plugin/editor/view_entry_points.h"

#include <cmath>
#include <memory>
#include <string>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/editor/editor.h"
#include "plexa/plugin/editor/editor_view_bridge.h"
#include "plexa/plugin/editor/native_view.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/handle_registry.h"
#include "plexa/plugin/registry/library_init.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

namespace abi = vst3::abi;

namespace {

// A caller that stores the result keeps the bridge alive through its own call, even when the
// handle is deleted meanwhile, as GoPlugViewDestroy does.
std::shared_ptr<editorViewBridge> editorFromHandle(Handle h) { return HandleValue<editorViewBridge>(h); }

// The editor's context: the bridge's own operations while it lives.
EditorContext contextFor(const std::shared_ptr<editorViewBridge>& bridge, componentWrapper* wrapper) {
  // The bridge owns the view, and the view may keep this context. A strong pointer in the
  // callbacks would close that circle and the bridge would never be freed.
  std::weak_ptr<editorViewBridge> weak = bridge;
  EditorContext context;
  context.Parameters.wrapper = wrapper;
  context.resize = [weak](EditorSize size) -> base::Error {
    std::shared_ptr<editorViewBridge> b = weak.lock();
    // An editor that still calls after its bridge is gone gets an ordinary error instead of
    // touching freed memory; startTimer below does the same.
    return b ? b->requestResize(size) : vst3::NewError(vst3::Error::NotImplemented);
  };
  context.startTimer = [weak](std::chrono::nanoseconds interval, TickCallback tick) -> base::Result<CancelFunction> {
    std::shared_ptr<editorViewBridge> b = weak.lock();
    if (!b) return vst3::NewError(vst3::Error::NotImplemented);
    return b->startTimer(interval, std::move(tick));
  };
  // This callback goes straight to the wrapper through a raw pointer, so it works without the
  // bridge, but the wrapper has to outlive every use of the context.
  context.markDirty = [wrapper] { return wrapper->markEditorDirty(); };
  return context;
}

// A yes becomes 0 and a no becomes 1, the reverse of how a C++ bool converts to an integer.
int32_t answer(bool yes) { return yes ? abi::kResultTrue : abi::kResultFalse; }

}  // namespace

extern "C" {

// The bridge is made before the editor because the context passed to CreateEditor is built from
// it. Until CreateEditor returns, the bridge has no view. Every refusal returns 0 before a handle
// exists, so nothing has to be undone.
uintptr_t GoEditControllerCreateView(uintptr_t id, void* native, uint8_t* scaleFlag) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoEditControllerCreateView", [&]() -> uintptr_t {
    componentRef ref = getComponent(id);
    auto* impl = ref ? dynamic_cast<componentImpl*>(ref->component.get()) : nullptr;
    if (impl == nullptr) return 0;
    impl->traceHostCall(hostcall::kControllerCreateView);
    // An editor is optional: a processor offers one by also implementing EditorProvider, and the
    // cast finds that out at run time.
    auto* provider = dynamic_cast<EditorProvider*>(&impl->processorRef());
    if (provider == nullptr) return 0;

    auto bridge = std::make_shared<editorViewBridge>(impl, currentNativeViewOps());
    std::shared_ptr<EditorView> view = provider->CreateEditor(contextFor(bridge, ref.get()));
    if (view == nullptr) return 0;
    // The first rectangle starts at 0, 0 and takes the editor's own initial size. A size that
    // editorRect can't express refuses the whole view.
    std::optional<abi::ViewRect> rect = editorRect(0, 0, view->InitialSize());
    if (!rect) return 0;
    // After this move the local `view` is empty, so the scale test below has to look at
    // `bridge->view`.
    bridge->view = std::move(view);
    bridge->setRect(*rect);
    // The flag is written only for a yes. A caller that wants to read a no must set it to 0
    // beforehand.
    if (scaleFlag != nullptr && dynamic_cast<ScalableEditor*>(bridge->view.get()) != nullptr) *scaleFlag = 1;
    // The host-facing object is linked last, once no refusal can follow.
    bridge->setNative(native);
    return NewHandle(bridge);
  });
}

// The link to the host-facing object is cut before the editor is removed, so editor code that runs
// during removal no longer gets that object from the bridge.
void GoPlugViewDestroy(uintptr_t handle) noexcept {
  awaitLibraryInit();
  recoverPanic("GoPlugViewDestroy", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    bridge->setNative(nullptr);
    // The handle is deleted whether remove returns or throws. The exception then goes on to the
    // failure frame, while the local shared pointer keeps the bridge valid to the end of the body.
    try {
      bridge->remove();
    } catch (...) {
      DeleteHandle(handle);
      throw;
    }
    DeleteHandle(handle);
  });
}

int32_t GoPlugViewSupportsPlatform(uintptr_t handle, const char* type) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewSupportsPlatform", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    // A missing type counts as an unsupported platform and answers 1, whereas GoPlugViewAttach
    // answers 2 for it.
    if (type == nullptr) return abi::kResultFalse;
    return answer(bridge->view->SupportsPlatform(EditorPlatform(type)));
  });
}

int32_t GoPlugViewAttach(uintptr_t handle, uintptr_t parent, const char* type) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewAttach", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    // Both arguments are checked before the bridge is asked, so a bad call never starts an attach.
    // A code of 2 means bad arguments, and 1 means that the bridge said no.
    if (parent == 0 || type == nullptr) return abi::kInvalidArgument;
    return answer(bridge->attach(EditorPlatform(type), parent));
  });
}

int32_t GoPlugViewRemove(uintptr_t handle) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewRemove", [&] { return answer(editorFromHandle(handle)->remove()); });
}

int32_t GoPlugViewGetSize(uintptr_t handle, abi::ViewRect* size) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewGetSize", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    // The handle is resolved before the pointer is checked; a null `size` then answers 2 and
    // nothing is written.
    if (size == nullptr) return abi::kInvalidArgument;
    *size = bridge->currentRect();
    return abi::kResultOk;
  });
}

// The editor is asked first and the rectangle is stored only after it agrees. If the stored size
// is 640 by 480 and the editor refuses 800 by 600, the answer is 1 and GoPlugViewGetSize still
// reports 640 by 480.
int32_t GoPlugViewResize(uintptr_t handle, abi::ViewRect* size) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewResize", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    std::optional<EditorSize> wanted = editorSize(size);
    // `*size` is read further down only because this check has passed. A width or height of 0 is
    // refused here, while GoPlugViewConstrainSize leaves such sizes to the editor.
    if (!wanted || wanted->Width <= 0 || wanted->Height <= 0) return abi::kInvalidArgument;
    if (bridge->view->Resize(*wanted).failed()) return abi::kResultFalse;
    bridge->setRect(*size);
    return abi::kResultOk;
  });
}

int32_t GoPlugViewCanResize(uintptr_t handle) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewCanResize", [&] {
    // Being resizable is a matter of type: the view can be resized when it also implements
    // ResizableEditor.
    return answer(dynamic_cast<ResizableEditor*>(editorFromHandle(handle)->view.get()) != nullptr);
  });
}

int32_t GoPlugViewConstrainSize(uintptr_t handle, abi::ViewRect* rect) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewConstrainSize", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    std::optional<EditorSize> wanted = editorSize(rect);
    if (!wanted) return abi::kInvalidArgument;
    auto* resizable = dynamic_cast<ResizableEditor*>(bridge->view.get());
    if (resizable == nullptr) return abi::kResultFalse;
    // The host's left and top go back in unchanged, so the editor decides the extent but not the
    // position.
    std::optional<abi::ViewRect> constrained = editorRect(rect->left, rect->top, resizable->ConstrainSize(*wanted));
    // `*rect` is overwritten only after this check, so on any refusal the host keeps the rectangle
    // it sent.
    if (!constrained) return abi::kResultFalse;
    *rect = *constrained;
    return abi::kResultOk;
  });
}

int32_t GoPlugViewWheel(uintptr_t handle, float distance) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewWheel", [&] {
    // A null input means the editor takes no input events. That answers 1, the same as an event
    // the editor did not use.
    EditorInput* in = editorFromHandle(handle)->input();
    return answer(in != nullptr && in->OnWheel(distance));
  });
}

// One entry point serves both directions: `down` is true for a press and false for a release.
int32_t GoPlugViewKey(uintptr_t handle, uint16_t character, int16_t keyCode, int16_t modifiers, bool down) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewKey", [&] {
    EditorInput* in = editorFromHandle(handle)->input();
    return answer(in != nullptr && in->OnKey(EditorKey{character, keyCode, modifiers}, down));
  });
}

int32_t GoPlugViewFocus(uintptr_t handle, uint8_t state) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewFocus", [&] {
    EditorInput* in = editorFromHandle(handle)->input();
    if (in == nullptr) return abi::kResultFalse;
    // OnFocus reports nothing back, so the answer is 0 whenever there is an input to tell. Any
    // non-zero state means focus gained.
    in->OnFocus(state != 0);
    return abi::kResultOk;
  });
}

int32_t GoPlugViewScale(uintptr_t handle, float factor) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoPlugViewScale", [&] {
    std::shared_ptr<editorViewBridge> bridge = editorFromHandle(handle);
    // The isfinite test is needed for NaN, since `NaN <= 0` is false and would slip through.
    // Factors such as 0, -1 or infinity answer 2; an editor that can't scale, or refuses the
    // factor, answers 1.
    if (!std::isfinite(factor) || factor <= 0) return abi::kInvalidArgument;
    auto* scalable = dynamic_cast<ScalableEditor*>(bridge->view.get());
    return answer(scalable != nullptr && scalable->SetScaleFactor(factor).ok());
  });
}

// This takes a timer's tick handle, not a view handle. The local shared pointer keeps the callback
// alive while it runs, even if the callback cancels its own timer.
void GoPlugViewTimerTick(uintptr_t tickHandle) noexcept {
  awaitLibraryInit();
  recoverPanic("GoPlugViewTimerTick", [&] {
    std::shared_ptr<TickCallback> tick = HandleValue<TickCallback>(tickHandle);
    (*tick)();
  });
}

}  // extern "C"

}  // namespace plexa::plugin
