/*
 * Serves a vector of events through the IEventList function table and collects what is added into
 * a second vector. The two vectors are separate, so an added event does not appear in getEvent or
 * the count. Two helpers build the note records, and scripted fields can override the count or
 * make single calls fail.
 */
#include "tests/host/fake_event_list.h"

#include <cstring>

#include "plexa/vst3/types.h"

namespace testhost {

abi::Event noteOnEvent(int32_t sampleOffset, int16_t channel, int16_t pitch, float velocity) {
  abi::Event e;
  // Clears the fields not assigned below, which gives bus 0 and no flags.
  std::memset(&e, 0, sizeof e);
  e.sampleOffset = sampleOffset;
  e.type = abi::kNoteOnEvent;
  e.noteOn = abi::NoteOnEvent{channel, pitch, 0.0f, velocity, 0, -1};
  return e;
}

abi::Event noteOffEvent(int32_t sampleOffset, int16_t channel, int16_t pitch, float velocity) {
  abi::Event e;
  std::memset(&e, 0, sizeof e);
  e.sampleOffset = sampleOffset;
  e.type = abi::kNoteOffEvent;
  // The order differs from note-on: velocity comes third, then the note id of -1, then tuning.
  e.noteOff = abi::NoteOffEvent{channel, pitch, velocity, -1, 0.0f};
  return e;
}

struct FakeEventListOps {
  static FakeEventList* l(void* s) { return HostObject<abi::IEventList, FakeEventList>::ownerOf(s); }

  static abi::tresult queryInterface(void* s, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIEventList)) {
      l(s)->refs.addRef();
      *out = s;
      return abi::kResultOk;
    }
    *out = nullptr;
    return abi::kNoInterface;
  }
  static uint32_t addRef(void* s) { return l(s)->refs.addRef(); }
  static uint32_t release(void* s) { return l(s)->refs.release(); }
  static int32_t getEventCount(void* s) {
    FakeEventList* f = l(s);
    // An override changes this answer alone; getEvent still checks against the real size, so a
    // reported 5 with 2 events fails from index 2 on.
    return f->reportedCount ? *f->reportedCount : static_cast<int32_t>(f->events.size());
  }
  static abi::tresult getEvent(void* s, int32_t index, abi::Event* e) {
    FakeEventList* f = l(s);
    ++f->getEventCalls;
    // Looked up before the range check, so a failure can also be scripted for an index outside the
    // list.
    if (auto it = f->failEvent.find(index); it != f->failEvent.end()) return it->second;
    if (e == nullptr || index < 0 || static_cast<size_t>(index) >= f->events.size()) return abi::kInvalidArgument;
    *e = f->events[static_cast<size_t>(index)];
    return abi::kResultOk;
  }
  static abi::tresult addEvent(void* s, abi::Event* e) {
    FakeEventList* f = l(s);
    ++f->addEventCalls;
    if (e == nullptr) return abi::kInvalidArgument;
    // A refused event has already been counted in addEventCalls but is not stored.
    if (f->addResult == abi::kResultOk) f->added.push_back(*e);
    return f->addResult;
  }
};

namespace {
constexpr abi::IEventListVtbl kEventListTable = {
    {FakeEventListOps::queryInterface, FakeEventListOps::addRef, FakeEventListOps::release},
    FakeEventListOps::getEventCount,
    FakeEventListOps::getEvent,
    FakeEventListOps::addEvent,
};
}  // namespace

const abi::IEventListVtbl& FakeEventList::table() { return kEventListTable; }

}  // namespace testhost
