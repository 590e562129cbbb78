/*
 * Exposes the vst3 helpers for host objects, streams and interface ids under C linkage, so that
 * code which cannot call C++ functions or walk method tables can use them. The wrappers keep no
 * state: they call awaitLibraryInit, then pass their arguments to the helper of the same name. The
 * id accessors and the error code skip the wait because they just return constants. Null checks
 * are added where a helper takes a reference or where the call goes directly through an object's
 * table.
 */
#include "plexa/plugin/cbridge/exported_accessors.h"

#include "plexa/plugin/registry/library_init.h"
#include "plexa/vst3/host_access.h"
#include "plexa/vst3/memory_stream.h"

namespace plexa::plugin::cbridge {

extern "C" {

int32_t getParameterChangeCount(abi::IParameterChanges* changes) noexcept {
  awaitLibraryInit();
  // The vst3 qualifier is essential in these wrappers: the names are the same, so an unqualified
  // call could pick this function and recurse without end.
  return vst3::getParameterChangeCount(changes);
}

abi::IParamValueQueue* getParameterData(abi::IParameterChanges* changes, int32_t index) noexcept {
  awaitLibraryInit();
  return vst3::getParameterData(changes, index);
}

abi::ParamID getParameterId(abi::IParamValueQueue* queue) noexcept {
  awaitLibraryInit();
  return vst3::getParameterId(queue);
}

int32_t getPointCount(abi::IParamValueQueue* queue) noexcept {
  awaitLibraryInit();
  return vst3::getPointCount(queue);
}

// The point comes back through sampleOffset and value, and the return value says whether the call
// succeeded.
abi::tresult getPoint(abi::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset, double* value) noexcept {
  awaitLibraryInit();
  return vst3::getPoint(queue, index, sampleOffset, value);
}

int32_t getEventCount(abi::IEventList* list) noexcept {
  awaitLibraryInit();
  return vst3::getEventCount(list);
}

abi::tresult getEvent(abi::IEventList* list, int32_t index, abi::Event* event) noexcept {
  awaitLibraryInit();
  return vst3::getEvent(list, index, event);
}

uint16_t getEventType(const abi::Event* event) noexcept {
  awaitLibraryInit();
  // The helper is given the event itself, so a null pointer has to be caught before it is
  // dereferenced; it yields 0.
  return event != nullptr ? vst3::getEventType(*event) : 0;
}

// A null event gives a null result, so the caller has to test the pointer before reading the note.
abi::NoteOnEvent* getNoteOnEvent(abi::Event* event) noexcept {
  awaitLibraryInit();
  return event != nullptr ? vst3::getNoteOnEvent(*event) : nullptr;
}

abi::NoteOffEvent* getNoteOffEvent(abi::Event* event) noexcept {
  awaitLibraryInit();
  return event != nullptr ? vst3::getNoteOffEvent(*event) : nullptr;
}

float** getChannelBuffers32(const abi::AudioBusBuffers* bus) noexcept {
  awaitLibraryInit();
  return vst3::getChannelBuffers32(bus);
}

// noteOn is an int used as a flag, which keeps the signature plain C.
void addOutputNote(abi::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                   int noteOn) noexcept {
  awaitLibraryInit();
  // With no list the note is dropped silently, as there is no result to report it.
  if (list != nullptr) vst3::addOutputNote(list, sampleOffset, channel, pitch, velocity, noteOn);
}

abi::tresult componentHandler_beginEdit(abi::IComponentHandler* handler, abi::ParamID id) noexcept {
  awaitLibraryInit();
  return vst3::componentHandler_beginEdit(handler, id);
}

// Takes the normalized value, not the plain one, and passes it on without clamping.
abi::tresult componentHandler_performEdit(abi::IComponentHandler* handler, abi::ParamID id,
                                          double normalized) noexcept {
  awaitLibraryInit();
  return vst3::componentHandler_performEdit(handler, id, normalized);
}

abi::tresult componentHandler_endEdit(abi::IComponentHandler* handler, abi::ParamID id) noexcept {
  awaitLibraryInit();
  return vst3::componentHandler_endEdit(handler, id);
}

// Returns nothing, so unlike with the other handler calls the caller does not learn the outcome.
void componentHandler_latencyChanged(abi::IComponentHandler* handler) noexcept {
  awaitLibraryInit();
  vst3::componentHandler_latencyChanged(handler);
}

abi::tresult componentHandler_setDirty(abi::IComponentHandler* handler) noexcept {
  awaitLibraryInit();
  return vst3::componentHandler_setDirty(handler);
}

void funknown_addRef(abi::FUnknown* object) noexcept {
  awaitLibraryInit();
  // Tests the object, its table and the entry before the call, so an incomplete object is skipped.
  // The new count is discarded.
  if (object != nullptr && object->vtbl != nullptr && object->vtbl->addRef != nullptr) object->vtbl->addRef(object);
}

// This may drop the last reference, so the caller must not use the pointer afterwards unless it
// holds another one.
void funknown_release(abi::FUnknown* object) noexcept {
  awaitLibraryInit();
  if (object != nullptr && object->vtbl != nullptr && object->vtbl->release != nullptr) object->vtbl->release(object);
}

abi::tresult stream_read(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesRead) noexcept {
  awaitLibraryInit();
  return vst3::stream_read(stream, buffer, numBytes, numBytesRead);
}

abi::tresult stream_write(abi::IBStream* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten) noexcept {
  awaitLibraryInit();
  return vst3::stream_write(stream, buffer, numBytes, numBytesWritten);
}

// mode selects what pos is measured from, and the position reached is reported through result.
abi::tresult stream_seek(abi::IBStream* stream, int64_t pos, int32_t mode, int64_t* result) noexcept {
  awaitLibraryInit();
  return vst3::stream_seek(stream, pos, mode, result);
}

abi::tresult stream_tell(abi::IBStream* stream, int64_t* pos) noexcept {
  awaitLibraryInit();
  return vst3::stream_tell(stream, pos);
}

// These six return the address of constant bytes, which the caller must neither change nor free.
const unsigned char* uid_FUnknown() noexcept { return abi::IIDFUnknown.bytes; }
const unsigned char* uid_IAudioProcessor() noexcept { return abi::IIDIAudioProcessor.bytes; }
const unsigned char* uid_IBStream() noexcept { return abi::IIDIBStream.bytes; }
const unsigned char* uid_IComponent() noexcept { return abi::IIDIComponent.bytes; }
const unsigned char* uid_IEditController() noexcept { return abi::IIDIEditController.bytes; }
const unsigned char* uid_IPluginFactory() noexcept { return abi::IIDIPluginFactory.bytes; }

// Gives C callers the code from the one place where it is defined, so they need no copy of the
// number.
abi::tresult editor_invalid_argument() noexcept { return abi::kInvalidArgument; }

// The stream is returned as an opaque pointer that the caller gives back through
// goMemStreamRelease. seekable is an integer flag, as in other C interfaces.
void* goMemStreamNew(int32_t seekable) noexcept {
  awaitLibraryInit();
  return vst3::goMemStreamNew(seekable);
}

uint32_t goMemStreamRelease(void* stream) noexcept {
  awaitLibraryInit();
  return vst3::goMemStreamRelease(stream);
}

// Takes the opaque pointer from goMemStreamNew, whereas stream_write works on an IBStream.
abi::tresult goMemStreamWrite(void* stream, void* buffer, int32_t numBytes, int32_t* numBytesWritten) noexcept {
  awaitLibraryInit();
  return vst3::goMemStreamWrite(stream, buffer, numBytes, numBytesWritten);
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
