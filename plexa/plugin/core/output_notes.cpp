// The processor's output notes of one run, to the host's output event list.

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/process_path.h"
#include "plexa/vst3/host_access.h"

namespace plexa::plugin {

namespace {

bool sendable(const midi::Event& e, int64_t chunkSamples) {
  return e.Offset >= 0 && e.Offset < chunkSamples && e.Note() < 128 && e.Velocity() < 128 && e.Channel <= 15 &&
         (e.Type == midi::EventType::NoteOff || e.Type == midi::EventType::NoteOn);
}

}  // namespace

void sendOutputNotes(SetupContext& setup, vst3::abi::IEventList* outputEvents, int64_t chunkStart) {
  // Without a list or an active note bus the queue keeps its events until
  // the next block clears it.
  if (outputEvents == nullptr || !setup.noteOutputBus || !setup.noteOutputBus->Active()) return;
  process::Context& ctx = setup.ctx;
  std::vector<midi::Event>& events = setup.outputEvents;
  events.clear();
  ctx.AppendOutputEvents(events);
  const int64_t chunkSamples = ctx.NumSamples();
  for (const midi::Event& e : events) {
    if (!sendable(e, chunkSamples)) continue;
    // Within the block, whose length is a 32-bit count.
    const auto offset = static_cast<int32_t>(chunkStart + e.Offset);
    vst3::addOutputNote(outputEvents, offset, e.Channel, e.Note(), e.Velocity(),
                        e.Type == midi::EventType::NoteOn ? 1 : 0);
  }
  events.clear();
  ctx.ClearOutputEvents();
}

}  // namespace plexa::plugin
