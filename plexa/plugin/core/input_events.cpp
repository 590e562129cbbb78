// The host's input notes, converted once per block and handed to each run
// of the processor as the events of its range.

#include "base/rounding.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/process_path.h"
#include "plexa/vst3/host_access.h"

namespace plexa::plugin {

uint8_t velocityToMIDI(double normalized) {
  const double r = base::roundHalfAway(normalized * 127);
  if (r > 127) return 127;
  if (r > 0) return static_cast<uint8_t>(r);
  return 0;  // also NaN
}

namespace {

// The low 8 bits, as the model's events carry them.
uint8_t low8(int16_t v) { return static_cast<uint8_t>(static_cast<uint16_t>(v)); }

}  // namespace

bool convertEvent(vst3::abi::Event& hostEvent, midi::Event& out) {
  switch (vst3::getEventType(hostEvent)) {
    case vst3::abi::kNoteOnEvent: {
      const vst3::abi::NoteOnEvent& note = *vst3::getNoteOnEvent(hostEvent);
      out =
          midi::NewNoteOn(low8(note.channel), low8(note.pitch), velocityToMIDI(note.velocity), hostEvent.sampleOffset);
      return true;
    }
    case vst3::abi::kNoteOffEvent: {
      const vst3::abi::NoteOffEvent& note = *vst3::getNoteOffEvent(hostEvent);
      out = midi::Event{};
      out.Type = midi::EventType::NoteOff;
      out.Channel = low8(note.channel);
      out.Data1 = low8(note.pitch);
      out.Data2 = velocityToMIDI(note.velocity);
      out.Offset = hostEvent.sampleOffset;
      return true;
    }
    default:
      return false;
  }
}

void collectInputEvents(componentImpl& component, vst3::abi::IEventList* list) {
  component.blockEvents.clear();
  if (list == nullptr) return;
  const int32_t count = vst3::getEventCount(list);
  midi::Event converted;
  for (int32_t i = 0; i < count; ++i) {
    if (vst3::getEvent(list, i, &component.cEvent) != vst3::abi::kResultOk) continue;
    if (convertEvent(component.cEvent, converted)) component.blockEvents.push_back(converted);
  }
}

void publishInputEvents(process::Context& ctx, std::span<const midi::Event> events, int64_t start, int64_t end) {
  ctx.ClearInputEvents();
  for (const midi::Event& e : events) {
    if (e.Offset < start || e.Offset >= end) continue;
    // −start as a 32-bit shift; for a start within the block the shifted
    // offset is exact.
    ctx.AddInputEvent(e.ShiftOffset(static_cast<int32_t>(0u - static_cast<uint32_t>(start))));
  }
}

}  // namespace plexa::plugin
