/*
 * Pins down the event value type: the names of its types, what its accessors return for each kind,
 * its text form and how a copy with a shifted offset behaves. Events are built either by NewNoteOn
 * or by a helper that writes the raw fields, and tables of cases compare them with literal
 * results. Several cases put values into fields that the type does not use, to show that these do
 * not leak into the output.
 */
#include "plexa/midi/event.h"

#include <gtest/gtest.h>

#include <climits>

namespace plexa::midi {
namespace {

// Writes the raw fields whatever the type, so a test can fill ones that the type ignores. Bend and
// SysEx keep their defaults and are set afterwards where needed.
Event make(EventType type, uint8_t channel, uint8_t data1, uint8_t data2, int32_t offset) {
  Event e;
  e.Type = type;
  e.Channel = channel;
  e.Data1 = data1;
  e.Data2 = data2;
  e.Offset = offset;
  return e;
}

TEST(EventType, Names) {
  const char* const kNames[] = {"NoteOff", "NoteOn",   "PolyPressure", "ControlChange", "ProgramChange",
                                "ChannelPressure", "PitchBend", "SysEx", "Clock", "Start", "Stop",
                                "Continue", "Reset", "ActiveSensing"};
  // The position in the table is the numeric value, so this fixes the numbering 0 to 13 as well as
  // the spelling.
  for (int v = 0; v < 14; ++v) EXPECT_EQ(String(EventType(v)), kNames[v]) << v;
  // 14 is the first value without a name; such values print their number instead.
  EXPECT_EQ(String(EventType(14)), "EventType(14)");
  EXPECT_EQ(String(EventType(200)), "EventType(200)");
  EXPECT_EQ(String(EventType(255)), "EventType(255)");
}

TEST(Event, NoteAndVelocityDependOnTheType) {
  struct Case {
    EventType type;
    uint8_t note, velocity;
  };
  // Each event below carries 60 and 100 in its data bytes, so a 0 here means that the accessor
  // withholds the byte. PolyPressure has a note but reports velocity 0 although Data2 is 100.
  constexpr Case kCases[] = {
      {EventType::NoteOff, 60, 100},      {EventType::NoteOn, 60, 100},     {EventType::PolyPressure, 60, 0},
      {EventType::ControlChange, 0, 0},   {EventType::ProgramChange, 0, 0}, {EventType::ChannelPressure, 0, 0},
      {EventType::PitchBend, 0, 0},       {EventType::SysEx, 0, 0},         {EventType::Clock, 0, 0},
      {EventType(200), 0, 0},
  };
  for (const Case& c : kCases) {
    Event e = make(c.type, 3, 60, 100, 0);
    EXPECT_EQ(e.Note(), c.note) << String(c.type);
    EXPECT_EQ(e.Velocity(), c.velocity) << String(c.type);
  }
}

TEST(Event, NewNoteOnSetsOnlyItsFields) {
  Event e = NewNoteOn(2, 64, 90, 17);
  EXPECT_EQ(e.Type, EventType::NoteOn);
  EXPECT_EQ(e.Channel, 2);
  EXPECT_EQ(e.Data1, 64);
  EXPECT_EQ(e.Data2, 90);
  EXPECT_EQ(e.Offset, 17);
  EXPECT_EQ(e.Bend, 0);
  EXPECT_EQ(e.SysEx, nullptr);
  EXPECT_EQ(e.Note(), 64);
  EXPECT_EQ(e.Velocity(), 90);
}

TEST(Event, Text) {
  Event bend = make(EventType::PitchBend, 1, 0, 0, 3);
  // The lowest value of a 14-bit pitch bend; the text must show it signed and take it from Bend,
  // not from the data bytes.
  bend.Bend = -8192;
  Event sysex = make(EventType::SysEx, 0, 0, 0, 9);
  sysex.SysEx = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{0xF0, 0x7E, 0xF7});
  struct Case {
    Event e;
    const char* text;
  };
  // The 99 in ProgramChange and ChannelPressure must not appear in their text. A SysEx event with
  // a null payload prints 0 bytes, and an unnamed type prints its number and offset.
  const Case kCases[] = {
      {NewNoteOn(0, 60, 100, 12), "NoteOn{ch:0, note:60, vel:100, offset:12}"},
      {make(EventType::NoteOff, 15, 127, 0, -4), "NoteOff{ch:15, note:127, vel:0, offset:-4}"},
      {make(EventType::PolyPressure, 2, 61, 33, 0), "PolyPressure{ch:2, note:61, pressure:33, offset:0}"},
      {make(EventType::ControlChange, 4, 7, 99, 1), "ControlChange{ch:4, ctrl:7, val:99, offset:1}"},
      {make(EventType::ProgramChange, 5, 12, 99, 2), "ProgramChange{ch:5, prog:12, offset:2}"},
      {make(EventType::ChannelPressure, 6, 70, 99, 2), "ChannelPressure{ch:6, pressure:70, offset:2}"},
      {bend, "PitchBend{ch:1, val:-8192, offset:3}"},
      {sysex, "SysEx{bytes:3, offset:9}"},
      {make(EventType::SysEx, 0, 0, 0, 0), "SysEx{bytes:0, offset:0}"},
      {make(EventType::Clock, 1, 2, 3, 5), "Clock{offset:5}"},
      {make(EventType::ActiveSensing, 1, 2, 3, 0), "ActiveSensing{offset:0}"},
      {make(EventType(200), 1, 2, 3, 77), "EventType(200){offset:77}"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.e.String(), c.text);
}

TEST(Event, ShiftOffsetMovesACopy) {
  Event e = NewNoteOn(0, 60, 100, 110);
  Event moved = e.ShiftOffset(-100);
  EXPECT_EQ(moved.Offset, 10);
  EXPECT_EQ(e.Offset, 110);
  EXPECT_EQ(moved.Data1, 60);
  EXPECT_EQ(e.ShiftOffset(5).Offset, 115);
  // No undefined overflow at the ends of the range.
  EXPECT_EQ(NewNoteOn(0, 0, 0, INT32_MAX).ShiftOffset(1).Offset, INT32_MIN);
  // The sum wraps modulo 2^32, so one step below the minimum lands on the maximum.
  EXPECT_EQ(NewNoteOn(0, 0, 0, INT32_MIN).ShiftOffset(-1).Offset, INT32_MAX);
}

TEST(Event, CopiesShareTheSysExPayload) {
  Event e = make(EventType::SysEx, 0, 0, 0, 0);
  e.SysEx = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2});
  Event copy = e.ShiftOffset(4);
  // Compares addresses, because equal bytes would not prove that the payload is shared.
  EXPECT_EQ(copy.SysEx.get(), e.SysEx.get());
}

}  // namespace
}  // namespace plexa::midi
