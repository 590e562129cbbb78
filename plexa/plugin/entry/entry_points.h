#pragma once
// The core entry points that the host-facing objects call: each takes the
// instance id first (where it serves an instance), finds the instance in the
// component table, calls one operation of its component and turns the
// outcome into the host's result. None lets an exception out.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "plexa/vst3/abi.h"

namespace plexa::plugin {

namespace abi = vst3::abi;

// The host's answer for an operation's outcome: ok, or false for any error.
inline int32_t resultOf(const base::Error& err) { return err.failed() ? abi::kResultFalse : abi::kResultOk; }

extern "C" {

// Factory.
void GoGetFactoryInfo(char* vendor, char* url, char* email, int32_t* flags) noexcept;
int32_t GoCountClasses() noexcept;
int32_t GoGetClassInfo(int32_t index, unsigned char* cid, int32_t* cardinality, char* category, char* name) noexcept;
void* GoCreateInstance(const char* cid) noexcept;

// Component.
void GoReleaseComponent(uintptr_t id) noexcept;
int32_t GoComponentInitialize(uintptr_t id, abi::FUnknown* context) noexcept;
int32_t GoComponentTerminate(uintptr_t id) noexcept;
void GoComponentGetControllerClassId(uintptr_t id, char* cid) noexcept;
int32_t GoComponentSetIoMode(uintptr_t id, int32_t mode) noexcept;
int32_t GoComponentGetBusCount(uintptr_t id, int32_t mediaType, int32_t direction) noexcept;
int32_t GoComponentGetBusInfo(uintptr_t id, int32_t mediaType, int32_t direction, int32_t index,
                              abi::BusInfo* bus) noexcept;
int32_t GoComponentActivateBus(uintptr_t id, int32_t mediaType, int32_t direction, int32_t index,
                               uint8_t state) noexcept;
int32_t GoComponentSetActive(uintptr_t id, uint8_t state) noexcept;
int32_t GoComponentSetState(uintptr_t id, abi::IBStream* stream) noexcept;
int32_t GoComponentGetState(uintptr_t id, abi::IBStream* stream) noexcept;

// Audio processor.
int32_t GoAudioSetBusArrangements(uintptr_t id, uint64_t* inputs, int32_t numInputs, uint64_t* outputs,
                                  int32_t numOutputs) noexcept;
int32_t GoAudioGetBusArrangement(uintptr_t id, int32_t direction, int32_t index, uint64_t* arrangement) noexcept;
int32_t GoAudioCanProcessSampleSize(uintptr_t id, int32_t symbolicSampleSize) noexcept;
uint32_t GoAudioGetLatencySamples(uintptr_t id) noexcept;
int32_t GoAudioSetupProcessing(uintptr_t id, abi::ProcessSetup* setup) noexcept;
int32_t GoAudioSetProcessing(uintptr_t id, uint8_t state) noexcept;
int32_t GoAudioProcess(uintptr_t id, abi::ProcessData* data) noexcept;
uint32_t GoAudioGetTailSamples(uintptr_t id) noexcept;

// Edit controller.
int32_t GoEditControllerSetComponentState(uintptr_t id, abi::IBStream* stream) noexcept;
int32_t GoEditControllerSetState(uintptr_t id, abi::IBStream* stream) noexcept;
int32_t GoEditControllerGetState(uintptr_t id, abi::IBStream* stream) noexcept;
int32_t GoEditControllerGetParameterCount(uintptr_t id) noexcept;
int32_t GoEditControllerGetParameterInfo(uintptr_t id, int32_t index, abi::ParameterInfo* info) noexcept;
int32_t GoEditControllerGetParamStringByValue(uintptr_t id, uint32_t paramId, double value, char16_t* text) noexcept;
int32_t GoEditControllerGetParamValueByString(uintptr_t id, uint32_t paramId, const char16_t* text,
                                              double* value) noexcept;
double GoEditControllerNormalizedParamToPlain(uintptr_t id, uint32_t paramId, double value) noexcept;
double GoEditControllerPlainParamToNormalized(uintptr_t id, uint32_t paramId, double value) noexcept;
double GoEditControllerGetParamNormalized(uintptr_t id, uint32_t paramId) noexcept;
int32_t GoEditControllerSetParamNormalized(uintptr_t id, uint32_t paramId, double value) noexcept;
int32_t GoEditControllerSetComponentHandler(uintptr_t id, abi::IComponentHandler* handler) noexcept;

// MIDI mapping and program list.
int32_t GoHasMIDIControllerMapping(uintptr_t id) noexcept;
int32_t GoGetMIDIControllerAssignment(uintptr_t id, int32_t bus, int32_t channel, int32_t controller,
                                      uint32_t* paramId) noexcept;
int32_t GoFactoryProgramListCount(uintptr_t id) noexcept;
int32_t GoFactoryProgramListInfo(uintptr_t id, abi::ProgramListInfo* info) noexcept;
int32_t GoFactoryProgramName(uintptr_t id, int32_t listId, int32_t index, char16_t* name) noexcept;

}  // extern "C"

// Text of a class or vendor field: the whole field is written, the text cut
// at a character boundary so that at least one zero byte ends it.
void copyStringToChar8(char* buffer, size_t size, std::string_view text);

}  // namespace plexa::plugin
