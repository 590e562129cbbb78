#pragma once
// The host-structure accessors, interface-ID getters and memory-stream
// functions under plain C names, beside the binding's own C++ forms
// (plexa/vst3), which the binding itself calls. A bundle does not export
// them (see cmake/Vst3Bundle.cmake): generic names such as stream_read or
// getEvent could bind another library's references in the host process.
// The libc name `memcpy` is deliberately not among them: a definition of it
// would take the place of the C library's wherever this library is linked.

#include <cstdint>

#include "plexa/vst3/abi.h"

namespace plexa::plugin::cbridge {

namespace abi = vst3::abi;

extern "C" {

int32_t getParameterChangeCount(abi::IParameterChanges* changes) noexcept;
abi::IParamValueQueue* getParameterData(abi::IParameterChanges* changes, int32_t index) noexcept;
abi::ParamID getParameterId(abi::IParamValueQueue* queue) noexcept;
int32_t getPointCount(abi::IParamValueQueue* queue) noexcept;
abi::tresult getPoint(abi::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset, double* value) noexcept;
int32_t getEventCount(abi::IEventList* list) noexcept;
abi::tresult getEvent(abi::IEventList* list, int32_t index, abi::Event* event) noexcept;
// 0 / none for a missing record.
uint16_t getEventType(const abi::Event* event) noexcept;
abi::NoteOnEvent* getNoteOnEvent(abi::Event* event) noexcept;
abi::NoteOffEvent* getNoteOffEvent(abi::Event* event) noexcept;
float** getChannelBuffers32(const abi::AudioBusBuffers* bus) noexcept;
void addOutputNote(abi::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                   int noteOn) noexcept;

abi::tresult componentHandler_beginEdit(abi::IComponentHandler* handler, abi::ParamID id) noexcept;
abi::tresult componentHandler_performEdit(abi::IComponentHandler* handler, abi::ParamID id,
                                          double normalized) noexcept;
abi::tresult componentHandler_endEdit(abi::IComponentHandler* handler, abi::ParamID id) noexcept;
void componentHandler_latencyChanged(abi::IComponentHandler* handler) noexcept;
abi::tresult componentHandler_setDirty(abi::IComponentHandler* handler) noexcept;
void funknown_addRef(abi::FUnknown* object) noexcept;
void funknown_release(abi::FUnknown* object) noexcept;

abi::tresult stream_read(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesRead) noexcept;
abi::tresult stream_write(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten) noexcept;
abi::tresult stream_seek(abi::IBStream* stream, int64_t pos, int32_t mode, int64_t* result) noexcept;
abi::tresult stream_tell(abi::IBStream* stream, int64_t* pos) noexcept;

const unsigned char* uid_FUnknown() noexcept;
const unsigned char* uid_IAudioProcessor() noexcept;
const unsigned char* uid_IBStream() noexcept;
const unsigned char* uid_IComponent() noexcept;
const unsigned char* uid_IEditController() noexcept;
const unsigned char* uid_IPluginFactory() noexcept;
abi::tresult editor_invalid_argument() noexcept;

void* goMemStreamNew(int32_t seekable) noexcept;
uint32_t goMemStreamRelease(void* stream) noexcept;
abi::tresult goMemStreamWrite(void* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten) noexcept;

}  // extern "C"

}  // namespace plexa::plugin::cbridge
