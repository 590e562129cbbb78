#pragma once
// MIDI-style events as they travel through the plug-in model.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plexa::midi {

enum class EventType : uint8_t {
  NoteOff = 0,
  NoteOn = 1,
  PolyPressure = 2,
  ControlChange = 3,
  ProgramChange = 4,
  ChannelPressure = 5,
  PitchBend = 6,
  SysEx = 7,
  Clock = 8,
  Start = 9,
  Stop = 10,
  Continue = 11,
  Reset = 12,
  ActiveSensing = 13,
};

// "NoteOn", ...; values outside the table read "EventType(200)".
std::string String(EventType type);

// The payload of a system-exclusive event. Copies of an event share it, so
// events stay cheap to copy on the audio thread.
using SysExData = std::shared_ptr<const std::vector<uint8_t>>;

struct Event {
  SysExData SysEx;
  int32_t Offset = 0;  // sample position within the block or chunk
  int16_t Bend = 0;
  EventType Type = EventType::NoteOff;
  uint8_t Channel = 0;
  uint8_t Data1 = 0;  // note, controller or program number
  uint8_t Data2 = 0;  // velocity, pressure or controller value

  // Data1 for NoteOff, NoteOn and PolyPressure, else 0.
  uint8_t Note() const;
  // Data2 for NoteOff and NoteOn, else 0.
  uint8_t Velocity() const;
  // A copy whose offset is moved by `delta` samples (wrapping at the ends of
  // the 32-bit range).
  Event ShiftOffset(int32_t delta) const;
  // "NoteOn{ch:0, note:60, vel:100, offset:12}".
  std::string String() const;
};

Event NewNoteOn(uint8_t channel, uint8_t note, uint8_t velocity, int32_t offset);

}  // namespace plexa::midi
