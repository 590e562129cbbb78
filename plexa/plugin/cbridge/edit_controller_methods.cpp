// The IEditController methods of the component object.

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

// Matched by position like the other tables: swapping two entries of the same signature, such as
// setComponentState and setState, would compile and silently send calls to the wrong method.
constexpr abi::IEditControllerVtbl kTable = {
    {controller_queryInterface, controller_addRef, controller_release},
    controller_initialize,
    controller_terminate,
    controller_setComponentState,
    controller_setState,
    controller_getState,
    controller_getParameterCount,
    controller_getParameterInfo,
    controller_getParamStringByValue,
    controller_getParamValueByString,
    controller_normalizedParamToPlain,
    controller_plainParamToNormalized,
    controller_getParamNormalized,
    controller_setParamNormalized,
    controller_setComponentHandler,
    controller_createView,
};

}  // namespace

// Hands out the one static table, which outlives the objects that store its address.
const abi::IEditControllerVtbl& editControllerTable() { return kTable; }

extern "C" {

// self is object + 24 here and must be led back to the object before the component's lookup can
// use it. Through this path a host can get from the controller to the component or the audio
// processor and back.
abi::tresult controller_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  return component_queryInterface(ownerOf(self), iid, obj);
}

uint32_t controller_addRef(void* self) noexcept {
  awaitLibraryInit();
  return component_addRef(ownerOf(self));
}

// The count is shared, so releasing the controller interface can delete the whole object when no
// other reference remains.
uint32_t controller_release(void* self) noexcept {
  awaitLibraryInit();
  return component_release(ownerOf(self));
}

// The controller and the component are one instance: only the component's
// initialize and terminate reach the core.
abi::tresult controller_initialize(void*, abi::FUnknown*) noexcept {
  // The context is neither stored nor given a reference, so a host may initialize both interfaces
  // without starting the core twice.
  awaitLibraryInit();
  return abi::kResultOk;
}

abi::tresult controller_terminate(void*) noexcept {
  awaitLibraryInit();
  return abi::kResultOk;
}

// Kept apart from controller_setState: the two take the same arguments but reach different core
// entry points, one for the component's state and one for the controller's own.
abi::tresult controller_setComponentState(void* self, abi::IBStream* state) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerSetComponentState(object->id, state) : abi::kResultFalse;
}

abi::tresult controller_setState(void* self, abi::IBStream* state) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerSetState(object->id, state) : abi::kResultFalse;
}

abi::tresult controller_getState(void* self, abi::IBStream* state) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetState(object->id, state) : abi::kResultFalse;
}

// A missing object reports 0 parameters, so a host looping over the count asks for none.
int32_t controller_getParameterCount(void* self) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetParameterCount(object->id) : 0;
}

// Takes a position in the parameter list, whereas the methods below address a parameter by its
// ParamID.
abi::tresult controller_getParameterInfo(void* self, int32_t paramIndex, abi::ParameterInfo* info) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetParameterInfo(object->id, paramIndex, info) : abi::kResultFalse;
}

// string is the destination here. No length comes with it, so the caller must supply a buffer as
// large as the interface prescribes.
abi::tresult controller_getParamStringByValue(void* self, abi::ParamID id, abi::ParamValue valueNormalized,
                                              abi::TChar* string) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetParamStringByValue(object->id, id, valueNormalized, string)
                           : abi::kResultFalse;
}

// The reverse direction: string is the input and the result goes to valueNormalized, while the
// return value carries just the status.
abi::tresult controller_getParamValueByString(void* self, abi::ParamID id, abi::TChar* string,
                                              abi::ParamValue* valueNormalized) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetParamValueByString(object->id, id, string, valueNormalized)
                           : abi::kResultFalse;
}

// The result is the value itself, with no way to signal an error. Without an object the input
// comes back unchanged, so 0.5 stays 0.5.
abi::ParamValue controller_normalizedParamToPlain(void* self, abi::ParamID id,
                                                  abi::ParamValue valueNormalized) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerNormalizedParamToPlain(object->id, id, valueNormalized)
                           : valueNormalized;
}

// Uses the same fallback: without an object a plain value of 440 is returned as 440, with no
// scaling or clamping.
abi::ParamValue controller_plainParamToNormalized(void* self, abi::ParamID id, abi::ParamValue plainValue) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerPlainParamToNormalized(object->id, id, plainValue) : plainValue;
}

// Falls back to 0.0, which a caller cannot tell from a parameter that stands at 0.
abi::ParamValue controller_getParamNormalized(void* self, abi::ParamID id) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerGetParamNormalized(object->id, id) : 0.0;
}

// The value is passed on as it came; no range check takes place at this level.
abi::tresult controller_setParamNormalized(void* self, abi::ParamID id, abi::ParamValue value) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerSetParamNormalized(object->id, id, value) : abi::kResultFalse;
}

// Passes the handler on without touching its reference count, and a null handler reaches the core
// as well.
abi::tresult controller_setComponentHandler(void* self, abi::IComponentHandler* handler) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoEditControllerSetComponentHandler(object->id, handler) : abi::kResultFalse;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
