/*
 * Turns events into text, reads their fields by type and makes shifted copies. Data1 and Data2
 * mean different things for different types, so Note, Velocity and String look at Type first.
 */
#include "plexa/midi/event.h"

#include <string_view>

#include "base/format.h"

namespace plexa::midi {

namespace {

// Indexed by the numeric value of EventType, so the order must match the enum.
constexpr std::string_view kTypeNames[] = {
    "NoteOff", "NoteOn", "PolyPressure", "ControlChange", "ProgramChange", "ChannelPressure", "PitchBend",
    "SysEx",   "Clock",  "Start",        "Stop",          "Continue",      "Reset",           "ActiveSensing",
};

}  // namespace

std::string String(EventType type) {
  auto value = static_cast<uint8_t>(type);
  if (value < std::size(kTypeNames)) return std::string(kTypeNames[value]);
  return base::format("EventType(%d)", value);
}

uint8_t Event::Note() const {
  switch (Type) {
    case EventType::NoteOff:
    case EventType::NoteOn:
    case EventType::PolyPressure:
      return Data1;
    default:
      return 0;
  }
}

uint8_t Event::Velocity() const {
  return Type == EventType::NoteOff || Type == EventType::NoteOn ? Data2 : 0;
}

Event Event::ShiftOffset(int32_t delta) const {
  Event shifted = *this;
  // Added as unsigned because signed overflow is undefined: 2147483647 moved by 1 becomes
  // -2147483648. The copy shares its SysEx payload with the original.
  shifted.Offset = static_cast<int32_t>(static_cast<uint32_t>(Offset) + static_cast<uint32_t>(delta));
  return shifted;
}

std::string Event::String() const {
  std::string part;
  switch (Type) {
    case EventType::NoteOff:
    case EventType::NoteOn:
      part = base::format("ch:%d, note:%d, vel:%d, ", Channel, Data1, Data2);
      break;
    case EventType::PolyPressure:
      part = base::format("ch:%d, note:%d, pressure:%d, ", Channel, Data1, Data2);
      break;
    case EventType::ControlChange:
      part = base::format("ch:%d, ctrl:%d, val:%d, ", Channel, Data1, Data2);
      break;
    case EventType::ProgramChange:
      part = base::format("ch:%d, prog:%d, ", Channel, Data1);
      break;
    case EventType::ChannelPressure:
      part = base::format("ch:%d, pressure:%d, ", Channel, Data1);
      break;
    case EventType::PitchBend:
      part = base::format("ch:%d, val:%d, ", Channel, Bend);
      break;
    case EventType::SysEx:
      // An event without a payload prints as bytes:0 instead of following a null pointer.
      part = base::format("bytes:%d, ", SysEx ? SysEx->size() : size_t{0});
      break;
    // Types without data of their own show just the offset, as in "Clock{offset:0}".
    default:
      break;
  }
  // Needs the qualifier, since inside the member String the plain name finds the member and not
  // the free function.
  return midi::String(Type) + "{" + part + base::format("offset:%d}", Offset);
}

Event NewNoteOn(uint8_t channel, uint8_t note, uint8_t velocity, int32_t offset) {
  Event e;
  e.Type = EventType::NoteOn;
  e.Channel = channel;
  e.Data1 = note;
  e.Data2 = velocity;
  e.Offset = offset;
  return e;
}

}  // namespace plexa::midi
