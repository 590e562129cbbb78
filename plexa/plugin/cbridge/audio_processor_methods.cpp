// The IAudioProcessor methods of the component object.

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

// The entries are matched by position, so their order must follow the interface's declaration. The
// nested group holds the three FUnknown methods that begin the interface.
constexpr abi::IAudioProcessorVtbl kTable = {
    {audio_queryInterface, audio_addRef, audio_release},
    audio_setBusArrangements,
    audio_getBusArrangement,
    audio_canProcessSampleSize,
    audio_getLatencySamples,
    audio_setupProcessing,
    audio_setProcessing,
    audio_process,
    audio_getTailSamples,
};

}  // namespace

// The table is static, so createComponent can store its address in each object without copying or
// freeing it.
const abi::IAudioProcessorVtbl& audioProcessorTable() { return kTable; }

extern "C" {

// The host passes its IAudioProcessor pointer, which is object + 8. It has to be turned into the
// object first, because component_queryInterface casts its self straight to ComponentObject.
abi::tresult audio_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  return component_queryInterface(ownerOf(self), iid, obj);
}

uint32_t audio_addRef(void* self) noexcept {
  awaitLibraryInit();
  return component_addRef(ownerOf(self));
}

// Drops one reference from the count shared by all interfaces. If it was the last, the whole
// object is deleted, so self must not be used afterwards.
uint32_t audio_release(void* self) noexcept {
  awaitLibraryInit();
  return component_release(ownerOf(self));
}

abi::tresult audio_setBusArrangements(void* self, abi::SpeakerArrangement* inputs, int32_t numIns,
                                      abi::SpeakerArrangement* outputs, int32_t numOuts) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  // The pattern of the methods below: the object supplies the instance id, the arguments go to the
  // core unchecked, and a missing object gives kResultFalse.
  return object != nullptr ? GoAudioSetBusArrangements(object->id, inputs, numIns, outputs, numOuts)
                           : abi::kResultFalse;
}

abi::tresult audio_getBusArrangement(void* self, abi::BusDirection dir, int32_t index,
                                     abi::SpeakerArrangement* arr) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioGetBusArrangement(object->id, dir, index, arr) : abi::kResultFalse;
}

abi::tresult audio_canProcessSampleSize(void* self, int32_t symbolicSampleSize) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioCanProcessSampleSize(object->id, symbolicSampleSize) : abi::kResultFalse;
}

// The return type has no room for an error code, so a missing object reads as a latency of 0
// samples.
uint32_t audio_getLatencySamples(void* self) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioGetLatencySamples(object->id) : 0;
}

abi::tresult audio_setupProcessing(void* self, abi::ProcessSetup* setup) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioSetupProcessing(object->id, setup) : abi::kResultFalse;
}

abi::tresult audio_setProcessing(void* self, abi::TBool state) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioSetProcessing(object->id, state) : abi::kResultFalse;
}

// Adds just the owner lookup and the null test to the core call; data is handed on as it came,
// without being read here.
abi::tresult audio_process(void* self, abi::ProcessData* data) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioProcess(object->id, data) : abi::kResultFalse;
}

// As with the latency, 0 samples stands in when there is no object.
uint32_t audio_getTailSamples(void* self) noexcept {
  awaitLibraryInit();
  ComponentObject* object = ownerOf(self);
  return object != nullptr ? GoAudioGetTailSamples(object->id) : 0;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
