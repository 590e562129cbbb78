/*
 * Calls host objects through their function tables and copes with an absent object, table or slot
 * by returning a fallback. The functions share one pattern: test the caller's own pointers where
 * needed, ask hasSlot, then forward the call with the object as self. Parameter changes are read
 * as a chain, from list to queue to point, and a null queue from one step is accepted by the next.
 * Note output and setDirty do more than forward: one builds the record itself, the other borrows a
 * second interface and gives it back.
 */
#include "plexa/vst3/host_access.h"

#include <algorithm>
#include <cstring>

namespace plexa::vst3 {

int32_t getParameterChangeCount(abi::IParameterChanges* changes) {
  if (!hasSlot(changes, &abi::IParameterChangesVtbl::getParameterCount)) return 0;
  // A host answer of -3 becomes 0, so a caller's loop up to the count does not run.
  return std::max(changes->vtbl->getParameterCount(changes), 0);
}

abi::IParamValueQueue* getParameterData(abi::IParameterChanges* changes, int32_t index) {
  if (!hasSlot(changes, &abi::IParameterChangesVtbl::getParameterData)) return nullptr;
  // The index is not compared with the count, and the host may answer null. That result can go
  // straight into getParameterId or getPointCount, which then answer 0.
  return changes->vtbl->getParameterData(changes, index);
}

abi::ParamID getParameterId(abi::IParamValueQueue* queue) {
  // 0 can also be a real parameter id, so the fallback cannot be told apart from it; check the
  // queue for null where that matters.
  if (!hasSlot(queue, &abi::IParamValueQueueVtbl::getParameterId)) return 0;
  return queue->vtbl->getParameterId(queue);
}

int32_t getPointCount(abi::IParamValueQueue* queue) {
  if (!hasSlot(queue, &abi::IParamValueQueueVtbl::getPointCount)) return 0;
  return std::max(queue->vtbl->getPointCount(queue), 0);
}

abi::tresult getPoint(abi::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset, double* value) {
  if (sampleOffset == nullptr || value == nullptr) return abi::kResultFalse;
  if (!hasSlot(queue, &abi::IParamValueQueueVtbl::getPoint)) return abi::kResultFalse;
  // The host writes into this local, so a host that stores a value and then reports failure does
  // not disturb the caller's cell.
  double point = 0;
  abi::tresult r = queue->vtbl->getPoint(queue, index, sampleOffset, &point);
  if (r == abi::kResultOk) *value = point;
  return r;
}

int32_t getEventCount(abi::IEventList* list) {
  if (!hasSlot(list, &abi::IEventListVtbl::getEventCount)) return 0;
  return std::max(list->vtbl->getEventCount(list), 0);
}

abi::tresult getEvent(abi::IEventList* list, int32_t index, abi::Event* event) {
  if (event == nullptr) return abi::kResultFalse;
  if (!hasSlot(list, &abi::IEventListVtbl::getEvent)) return abi::kResultFalse;
  return list->vtbl->getEvent(list, index, event);
}

uint16_t getEventType(const abi::Event& event) { return event.type; }

// The type is not checked here, so look at getEventType first. The pointer leads into the given
// event and lives no longer than it does.
abi::NoteOnEvent* getNoteOnEvent(abi::Event& event) { return &event.noteOn; }

abi::NoteOffEvent* getNoteOffEvent(abi::Event& event) { return &event.noteOff; }

float** getChannelBuffers32(const abi::AudioBusBuffers* bus) {
  return bus != nullptr ? bus->channelBuffers32 : nullptr;
}

void addOutputNote(abi::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                   int noteOn) {
  if (!hasSlot(list, &abi::IEventListVtbl::addEvent)) return;
  abi::Event e;
  // A note-on ends at byte 44 and a note-off at byte 40 of the 48, so without this the rest would
  // hold stack contents.
  std::memset(&e, 0, sizeof e);  // reserved bytes and the unused payload tail too
  e.busIndex = 0;
  e.sampleOffset = sampleOffset;
  e.ppqPosition = 0;
  e.flags = 0;
  // Maps 0..127 to 0..1: 127 gives 1.0 and 64 about 0.504. There is no clamp, so 254 would give
  // 2.0.
  const float v = static_cast<float>(velocity) / 127.0f;
  if (noteOn != 0) {
    e.type = abi::kNoteOnEvent;
    // The -1 is the standard's mark for a note without an id. Initialisation is by position, and v
    // and -1 stand in other places in the note-off below.
    e.noteOn = abi::NoteOnEvent{channel, pitch, 0.0f, v, 0, -1};
  } else {
    e.type = abi::kNoteOffEvent;
    e.noteOff = abi::NoteOffEvent{channel, pitch, v, -1, 0.0f};
  }
  // The record is on this stack frame, so the pointer is good only until addEvent returns.
  list->vtbl->addEvent(list, &e);
}

abi::tresult componentHandler_beginEdit(abi::IComponentHandler* handler, abi::ParamID id) {
  if (!hasSlot(handler, &abi::IComponentHandlerVtbl::beginEdit)) return abi::kResultFalse;
  return handler->vtbl->beginEdit(handler, id);
}

abi::tresult componentHandler_performEdit(abi::IComponentHandler* handler, abi::ParamID id, double normalized) {
  if (!hasSlot(handler, &abi::IComponentHandlerVtbl::performEdit)) return abi::kResultFalse;
  return handler->vtbl->performEdit(handler, id, normalized);
}

abi::tresult componentHandler_endEdit(abi::IComponentHandler* handler, abi::ParamID id) {
  if (!hasSlot(handler, &abi::IComponentHandlerVtbl::endEdit)) return abi::kResultFalse;
  return handler->vtbl->endEdit(handler, id);
}

void componentHandler_latencyChanged(abi::IComponentHandler* handler) {
  if (!hasSlot(handler, &abi::IComponentHandlerVtbl::restartComponent)) return;
  handler->vtbl->restartComponent(handler, abi::kLatencyChanged);
}

// setDirty is not in the handler's own table, so the function queries for IComponentHandler2,
// calls it once and releases it.
abi::tresult componentHandler_setDirty(abi::IComponentHandler* handler) {
  void* obtained = nullptr;
  // An answer of 0 with a null pointer counts as not offered, since there would be nothing to
  // call.
  if (funknown_queryInterface(handler, abi::IIDIComponentHandler2, &obtained) != abi::kResultOk ||
      obtained == nullptr) {
    return abi::kNotImplemented;
  }
  auto* handler2 = static_cast<abi::IComponentHandler2*>(obtained);
  abi::tresult r = abi::kNotImplemented;
  if (hasSlot(handler2, &abi::IComponentHandler2Vtbl::setDirty)) r = handler2->vtbl->setDirty(handler2, 1);
  // The successful query handed over a reference, which is returned here even when the setDirty
  // slot is missing. The result is kept in r so that nothing touches handler2 afterwards.
  funknown_release(handler2);
  return r;
}

abi::tresult stream_read(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  // Tested apart from hasSlot, which would give one answer for a missing stream and a missing
  // slot; callers get 2 for the first and 3 for the second. Buffer, size and count cell go to the
  // host unchecked.
  if (stream == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(stream, &abi::IBStreamVtbl::read)) return abi::kNotImplemented;
  return stream->vtbl->read(stream, buffer, numBytes, numBytesRead);
}

abi::tresult stream_write(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  if (stream == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(stream, &abi::IBStreamVtbl::write)) return abi::kNotImplemented;
  return stream->vtbl->write(stream, buffer, numBytes, numBytesWritten);
}

abi::tresult stream_seek(abi::IBStream* stream, int64_t pos, int32_t mode, int64_t* result) {
  if (stream == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(stream, &abi::IBStreamVtbl::seek)) return abi::kNotImplemented;
  return stream->vtbl->seek(stream, pos, mode, result);
}

abi::tresult stream_tell(abi::IBStream* stream, int64_t* pos) {
  if (stream == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(stream, &abi::IBStreamVtbl::tell)) return abi::kNotImplemented;
  return stream->vtbl->tell(stream, pos);
}

abi::tresult plugFrame_resizeView(abi::IPlugFrame* frame, abi::IPlugView* view, abi::ViewRect* newSize) {
  if (frame == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(frame, &abi::IPlugFrameVtbl::resizeView)) return abi::kNotImplemented;
  return frame->vtbl->resizeView(frame, view, newSize);
}

abi::tresult runLoop_registerTimer(abi::IRunLoop* runLoop, abi::ITimerHandler* handler,
                                   abi::TimerInterval milliseconds) {
  if (runLoop == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(runLoop, &abi::IRunLoopVtbl::registerTimer)) return abi::kNotImplemented;
  // The handler is passed on without a null check, and the same pointer identifies the timer to
  // unregisterTimer.
  return runLoop->vtbl->registerTimer(runLoop, handler, milliseconds);
}

abi::tresult runLoop_unregisterTimer(abi::IRunLoop* runLoop, abi::ITimerHandler* handler) {
  if (runLoop == nullptr) return abi::kInvalidArgument;
  if (!hasSlot(runLoop, &abi::IRunLoopVtbl::unregisterTimer)) return abi::kNotImplemented;
  return runLoop->vtbl->unregisterTimer(runLoop, handler);
}

}  // namespace plexa::vst3
