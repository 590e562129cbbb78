/*
 * Describes how notes travel between host and plug-in as fixed 48-byte records. An Event is a
 * 24-byte header followed by a 24-byte payload, and the header's type decides which payload member
 * is meaningful. Records are read from or added to a list through the IEventListVtbl table.
 */
#pragma once
// IEventList and the 48-byte event record.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/funknown.h"

namespace plexa::vst3::abi {

inline constexpr uint16_t kNoteOnEvent = 0;
inline constexpr uint16_t kNoteOffEvent = 1;
inline constexpr uint16_t kDataEvent = 2;
inline constexpr uint16_t kPolyPressureEvent = 3;
inline constexpr uint16_t kNoteExpressionValueEvent = 4;
inline constexpr uint16_t kNoteExpressionTextEvent = 5;
inline constexpr uint16_t kChordEvent = 6;
inline constexpr uint16_t kScaleEvent = 7;
// The largest uint16_t value, far outside the consecutive run 0 to 7 above.
inline constexpr uint16_t kLegacyMIDICCOutEvent = 65535;

inline constexpr uint16_t kIsLive = 1;

struct NoteOnEvent {
  int16_t channel;
  int16_t pitch;
  float tuning;
  float velocity;
  int32_t length;
  int32_t noteId;
};
static_assert(sizeof(NoteOnEvent) == 20);
static_assert(offsetof(NoteOnEvent, channel) == 0);
static_assert(offsetof(NoteOnEvent, pitch) == 2);
static_assert(offsetof(NoteOnEvent, tuning) == 4);
static_assert(offsetof(NoteOnEvent, velocity) == 8);
static_assert(offsetof(NoteOnEvent, length) == 12);
static_assert(offsetof(NoteOnEvent, noteId) == 16);

// The order differs from NoteOnEvent: velocity is at offset 4 here but 8 there, and noteId at 8
// instead of 16. Reading one kind through the other gives wrong fields.
struct NoteOffEvent {
  int16_t channel;
  int16_t pitch;
  float velocity;
  int32_t noteId;
  float tuning;
};
static_assert(sizeof(NoteOffEvent) == 16);
static_assert(offsetof(NoteOffEvent, channel) == 0);
static_assert(offsetof(NoteOffEvent, pitch) == 2);
static_assert(offsetof(NoteOffEvent, velocity) == 4);
static_assert(offsetof(NoteOffEvent, noteId) == 8);
static_assert(offsetof(NoteOffEvent, tuning) == 12);

struct Event {
  int32_t busIndex;
  int32_t sampleOffset;
  TQuarterNotes ppqPosition;
  uint16_t flags;
  uint16_t type;
  // Fills bytes 20 to 23, so the gap before the payload at 24 has a name.
  uint8_t reserved[4];
  // The other event kinds share these 24 bytes; this binding reads and
  // writes only notes. Several of them hold pointers, hence the alignment.
  union {
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    // The largest note struct is 20 bytes; this member brings the union to 24, which makes the
    // record 24 + 24 = 48.
    alignas(8) uint8_t bytes[24];
  };
};
static_assert(sizeof(Event) == 48);
static_assert(alignof(Event) == 8);
static_assert(offsetof(Event, busIndex) == 0);
static_assert(offsetof(Event, sampleOffset) == 4);
static_assert(offsetof(Event, ppqPosition) == 8);
static_assert(offsetof(Event, flags) == 16);
static_assert(offsetof(Event, type) == 18);
static_assert(offsetof(Event, reserved) == 20);
static_assert(offsetof(Event, noteOn) == 24);
static_assert(offsetof(Event, noteOff) == 24);
static_assert(offsetof(Event, bytes) == 24);

// getEventCount, getEvent and addEvent are slots 3, 4 and 5.
struct IEventListVtbl {
  FUnknownVtbl unknown;
  int32_t (*getEventCount)(void* self);
  tresult (*getEvent)(void* self, int32_t index, Event* e);
  tresult (*addEvent)(void* self, Event* e);
};
static_assert(sizeof(IEventListVtbl) == 6 * sizeof(void*));

struct IEventList {
  const IEventListVtbl* vtbl;
};
inline constexpr InterfaceID IIDIEventList = makeInterfaceID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

}  // namespace plexa::vst3::abi
