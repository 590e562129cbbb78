// The entry points behind IEditController.

#include <span>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/editor/editor_state_provider.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/entry/utf16_text.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"
#include "plexa/vst3/stream_wrapper.h"

namespace plexa::plugin {

namespace {

// The length of a VST 3 String128 in UTF-16 units. The entry points receive such strings as bare
// pointers, so the length has to be supplied again here.
constexpr size_t kString128 = 128;

// Null covers two cases: the component is not a componentImpl, or its processor keeps no separate
// editor state. Callers treat both alike and fall back to the component's state.
EditorStateProvider* editorStateProviderOf(const componentWrapper& wrapper) {
  auto* impl = dynamic_cast<componentImpl*>(wrapper.component.get());
  return impl != nullptr ? dynamic_cast<EditorStateProvider*>(&impl->processorRef()) : nullptr;
}

}  // namespace

extern "C" {

// Records the host call, then loads the stream as component state. An unknown id is let through
// here because GoComponentSetState refuses it anyway.
int32_t GoEditControllerSetComponentState(uintptr_t id, abi::IBStream* stream) noexcept {
  awaitLibraryInit();
  int32_t r = recoverPanicResult("GoEditControllerSetComponentState", [&] {
    if (componentRef ref = getComponent(id)) ref->traceHostCall(hostcall::kControllerSetComponentState, 0);
    return abi::kResultOk;
  });
  // The load runs outside the guarded body because GoComponentSetState brings its own failure
  // frame. It is skipped if the tracing step failed.
  return r != abi::kResultOk ? r : GoComponentSetState(id, stream);
}

// State takes one of two routes: to the processor's LoadEditorState if it is an
// EditorStateProvider, otherwise to GoComponentSetState as if it were component state.
int32_t GoEditControllerSetState(uintptr_t id, abi::IBStream* stream) noexcept {
  awaitLibraryInit();
  // Declared outside the guarded body because it carries the choice of route out to the final
  // return. If the body throws before setting it, the failure code in `r` is returned.
  bool asComponent = false;
  int32_t r = recoverPanicResult("GoEditControllerSetState", [&] {
    componentRef ref = getComponent(id);
    if (ref) ref->traceHostCall(hostcall::kControllerSetState, 0);
    EditorStateProvider* provider = ref ? editorStateProviderOf(*ref) : nullptr;
    // An unknown id also lands here. The OK returned below is never seen by the host, as the
    // component call supplies the answer, which is false for such an id.
    if (provider == nullptr) {
      asComponent = true;
      return abi::kResultOk;
    }
    // The stream is read only after the route is settled. Reading it earlier would leave
    // GoComponentSetState with a stream already consumed.
    base::Result<std::vector<uint8_t>> data = vst3::NewStreamWrapper(stream).ReadAll();
    if (data.failed()) return abi::kResultFalse;
    state::BytesReader reader(*data);
    return resultOf(provider->LoadEditorState(reader));
  });
  return asComponent ? GoComponentSetState(id, stream) : r;
}

// Mirrors GoEditControllerSetState and picks the route by the same test, so state saved by one
// route is loaded by the same one as long as the processor is of the same kind.
int32_t GoEditControllerGetState(uintptr_t id, abi::IBStream* stream) noexcept {
  awaitLibraryInit();
  bool asComponent = false;
  int32_t r = recoverPanicResult("GoEditControllerGetState", [&] {
    componentRef ref = getComponent(id);
    if (ref) ref->traceHostCall(hostcall::kControllerGetState, 0);
    EditorStateProvider* provider = ref ? editorStateProviderOf(*ref) : nullptr;
    if (provider == nullptr) {
      asComponent = true;
      return abi::kResultOk;
    }
    // The editor state is built in memory first, so a save that fails part-way writes nothing to
    // the host's stream.
    state::BufferWriter writer;
    if (provider->SaveEditorState(writer).failed()) return abi::kResultFalse;
    return resultOf(vst3::NewStreamWrapper(stream).Write(writer.Bytes()).err);
  });
  return asComponent ? GoComponentGetState(id, stream) : r;
}

int32_t GoEditControllerGetParameterCount(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoEditControllerGetParameterCount", [&] {
    componentRef ref = getComponent(id);
    // An unknown id reads as having no parameters.
    return ref ? ref->component->GetParameterCount() : int32_t{0};
  });
}

int32_t GoEditControllerGetParameterInfo(uintptr_t id, int32_t index, abi::ParameterInfo* info) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoEditControllerGetParameterInfo", [&] {
    componentRef ref = getComponent(id);
    if (!ref || info == nullptr) return abi::kResultFalse;
    base::Result<vst3::ParameterInfo> p = ref->component->GetParameterInfo(index);
    // As with bus info, the host's struct is written only once the lookup has succeeded.
    if (p.failed()) return abi::kResultFalse;
    info->id = p->ID;
    // The three texts are converted into the struct's fixed UTF-16 arrays; the remaining fields
    // are plain assignments.
    putUTF16(info->title, p->Title);
    putUTF16(info->shortTitle, p->ShortTitle);
    putUTF16(info->units, p->Units);
    info->stepCount = p->StepCount;
    // The host field expects a normalized value, so DefaultValue has to be on the normalized
    // scale, not the plain one.
    info->defaultNormalizedValue = p->DefaultValue;
    info->unitId = p->UnitID;
    info->flags = p->Flags;
    return abi::kResultOk;
  });
}

int32_t GoEditControllerGetParamStringByValue(uintptr_t id, uint32_t paramId, double value,
                                              char16_t* text) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoEditControllerGetParamStringByValue", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    base::Result<std::string> s = ref->component->GetParamStringByValue(paramId, value);
    if (s.failed()) return abi::kResultFalse;
    // `text` must have room for 128 units. With a null `text` the value is still formatted, and
    // the answer tells whether that worked.
    if (text != nullptr) putUTF16(std::span<char16_t>(text, kString128), *s);
    return abi::kResultOk;
  });
}

int32_t GoEditControllerGetParamValueByString(uintptr_t id, uint32_t paramId, const char16_t* text,
                                              double* value) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoEditControllerGetParamValueByString", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    // Null text is handed on as an empty string, and the component decides whether that is a
    // value. The span limits the read to 128 units, so the host's buffer must be at least that
    // long.
    std::string s = text != nullptr ? takeUTF16(std::span<const char16_t>(text, kString128)) : std::string();
    base::Result<double> v = ref->component->GetParamValueByString(paramId, s);
    // The text is parsed even when there is nowhere to put the number; a null `value` then answers
    // false. After a failed parse `*value` keeps its old content.
    if (v.failed() || value == nullptr) return abi::kResultFalse;
    *value = *v;
    return abi::kResultOk;
  });
}

double GoEditControllerNormalizedParamToPlain(uintptr_t id, uint32_t paramId, double value) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoEditControllerNormalizedParamToPlain", [&] {
    componentRef ref = getComponent(id);
    // For an unknown id the value comes back unconverted, so 0.25 stays 0.25.
    // GoEditControllerPlainParamToNormalized does the same in the other direction.
    return ref ? ref->component->NormalizedParamToPlain(paramId, value) : value;
  });
}

double GoEditControllerPlainParamToNormalized(uintptr_t id, uint32_t paramId, double value) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoEditControllerPlainParamToNormalized", [&] {
    componentRef ref = getComponent(id);
    return ref ? ref->component->PlainParamToNormalized(paramId, value) : value;
  });
}

double GoEditControllerGetParamNormalized(uintptr_t id, uint32_t paramId) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoEditControllerGetParamNormalized", [&] {
    componentRef ref = getComponent(id);
    // The result is the value itself, so an unknown id can't be told from a parameter that stands
    // at 0.
    return ref ? ref->component->GetParamNormalized(paramId) : 0.0;
  });
}

int32_t GoEditControllerSetParamNormalized(uintptr_t id, uint32_t paramId, double value) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoEditControllerSetParamNormalized", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    // The value is passed on unclamped; a range check, if there is one, belongs to the component.
    return resultOf(ref->component->SetParamNormalized(paramId, value));
  });
}

// A null handler is accepted and passed on like any other, with the trace recording 1 for a
// handler and 0 for null. GoReleaseComponent releases the handler at the end of the instance.
int32_t GoEditControllerSetComponentHandler(uintptr_t id, abi::IComponentHandler* handler) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoEditControllerSetComponentHandler", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    ref->traceHostCall(hostcall::kControllerSetComponentHandler, handler != nullptr ? 1 : 0);
    ref->setComponentHandler(handler);
    return abi::kResultOk;
  });
}

}  // extern "C"

}  // namespace plexa::plugin
