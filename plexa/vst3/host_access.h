#pragma once
// Checked access to the objects a host hands the binding. Every function
// checks the object, its table and the slot before calling through it and
// answers a fixed fallback when any of them is missing; host answers are
// passed on unchanged unless noted. No state is kept.

#include <cstdint>

#include "plexa/vst3/abi.h"

namespace plexa::vst3 {

// True when `object`, its table and the slot picked by `slot` are all present.
template <typename Interface, typename Slot>
bool hasSlot(const Interface* object, Slot slot) {
  return object != nullptr && object->vtbl != nullptr && object->vtbl->*slot != nullptr;
}

template <typename Interface>
const abi::FUnknownVtbl* unknownTable(const Interface* object) {
  return object != nullptr && object->vtbl != nullptr ? &object->vtbl->unknown : nullptr;
}

// Reference counting of any host object; nothing happens when the slot is missing.
template <typename Interface>
void funknown_addRef(Interface* object) {
  const abi::FUnknownVtbl* t = unknownTable(object);
  if (t != nullptr && t->addRef != nullptr) t->addRef(object);
}

template <typename Interface>
void funknown_release(Interface* object) {
  const abi::FUnknownVtbl* t = unknownTable(object);
  if (t != nullptr && t->release != nullptr) t->release(object);
}

// Asks `object` for `iid`. `out` is cleared unless the host answers 0;
// a missing out answers 2, a missing object, table or slot -1 (no interface).
template <typename Interface>
abi::tresult funknown_queryInterface(Interface* object, const abi::InterfaceID& iid, void** out) {
  if (out == nullptr) return abi::kInvalidArgument;
  *out = nullptr;
  const abi::FUnknownVtbl* t = unknownTable(object);
  if (t == nullptr || t->queryInterface == nullptr) return abi::kNoInterface;
  abi::tresult r = t->queryInterface(object, iid.data(), out);
  if (r != abi::kResultOk) *out = nullptr;
  return r;
}

// Readers of the host's process structures. Counts below 0 read as 0.
int32_t getParameterChangeCount(abi::IParameterChanges* changes);
abi::IParamValueQueue* getParameterData(abi::IParameterChanges* changes, int32_t index);
abi::ParamID getParameterId(abi::IParamValueQueue* queue);
int32_t getPointCount(abi::IParamValueQueue* queue);
// The host writes the sample offset straight into its cell; `value` changes
// only when the host answers 0. 1 when either cell or the slot is missing.
abi::tresult getPoint(abi::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset, double* value);
int32_t getEventCount(abi::IEventList* list);
// 1 when the record or the slot is missing.
abi::tresult getEvent(abi::IEventList* list, int32_t index, abi::Event* event);
uint16_t getEventType(const abi::Event& event);
abi::NoteOnEvent* getNoteOnEvent(abi::Event& event);
abi::NoteOffEvent* getNoteOffEvent(abi::Event& event);
// The 32-bit channel pointer array of a bus record; none for a missing record.
float** getChannelBuffers32(const abi::AudioBusBuffers* bus);

// Builds one note-on (noteOn != 0) or note-off event and hands it to the
// list's addEvent; nothing happens without a list, table or slot. The
// host's answer is not returned.
void addOutputNote(abi::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                   int noteOn);

// Notifications to the host's component handler; 1 when unavailable.
abi::tresult componentHandler_beginEdit(abi::IComponentHandler* handler, abi::ParamID id);
abi::tresult componentHandler_performEdit(abi::IComponentHandler* handler, abi::ParamID id, double normalized);
abi::tresult componentHandler_endEdit(abi::IComponentHandler* handler, abi::ParamID id);
// restartComponent with the latency-changed flag; nothing when unavailable.
void componentHandler_latencyChanged(abi::IComponentHandler* handler);
// setDirty(true) through the handler's IComponentHandler2, released again
// afterwards; 3 when the handler offers no IComponentHandler2.
abi::tresult componentHandler_setDirty(abi::IComponentHandler* handler);

// The host's stream operations: 2 for a missing stream, 3 for a missing
// table or slot, else the host's answer.
abi::tresult stream_read(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesRead);
abi::tresult stream_write(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
abi::tresult stream_seek(abi::IBStream* stream, int64_t pos, int32_t mode, int64_t* result);
abi::tresult stream_tell(abi::IBStream* stream, int64_t* pos);

// The editor's frame and run loop: 2 for a missing object, 3 for a missing
// table or slot, else the host's answer.
abi::tresult plugFrame_resizeView(abi::IPlugFrame* frame, abi::IPlugView* view, abi::ViewRect* newSize);
abi::tresult runLoop_registerTimer(abi::IRunLoop* runLoop, abi::ITimerHandler* handler,
                                   abi::TimerInterval milliseconds);
abi::tresult runLoop_unregisterTimer(abi::IRunLoop* runLoop, abi::ITimerHandler* handler);

}  // namespace plexa::vst3
