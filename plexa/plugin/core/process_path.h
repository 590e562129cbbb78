#pragma once
// The block path of the component core: one host block mapped into the
// plug-in model, then run whole or cut into chunks at the offsets of its
// parameter changes, with the processor's output notes sent after each run.
//
// Audio thread only. Nothing here allocates once the lists made at setup
// hold a block's channels, events and changes, and nothing takes a lock of
// its own; the event queues and the parameter registry keep their own.

#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"
#include "plexa/framework/process/context.h"
#include "plexa/framework/process/transport.h"
#include "plexa/midi/event.h"
#include "plexa/plugin/core/published_context.h"
#include "plexa/vst3/audio_processor.h"
#include "plexa/vst3/events.h"

namespace plexa::plugin {

class componentImpl;

inline constexpr base::ErrorKind errNilProcessData{"process: nil process data"};
inline constexpr base::ErrorKind errNoProcessConfig{"process: processing not set up"};
inline constexpr base::ErrorKind errSampleSize{"process: host requested an unsupported sample size"};

// The whole block path behind componentImpl::Process.
base::Error processBlock(componentImpl& component, vst3::abi::ProcessData* data);

// --- mapping the host's block

// Clears `transport`, then copies what the host marks valid; without a host
// context everything stays zero and false.
void updateTransport(process::TransportInfo& transport, const vst3::abi::ProcessContext* host);
// Maps the host's input and output buses onto the context's bus views, each
// bus whole or not at all; nothing without bus views.
void mapAudioBuffers(process::Context& ctx, const vst3::abi::ProcessData& data);
// Appends the channels of the host's buses to `channels` and gives each bus
// view whose host record matches it its channels; `n` samples per channel.
void appendAudioBuffers(std::vector<std::span<float>>& channels, std::vector<process::BusBuffers>& views,
                        const vst3::abi::AudioBusBuffers* records, int32_t recordCount, int64_t n);
// The block's note-on and note-off events into the component's blockEvents.
void collectInputEvents(componentImpl& component, vst3::abi::IEventList* list);
// A host note-on or note-off as a model event; false for any other type.
bool convertEvent(vst3::abi::Event& hostEvent, midi::Event& out);
// An 8-bit MIDI velocity from a normalised one: rounded half away from zero,
// limited to 0..127, 0 for NaN.
uint8_t velocityToMIDI(double normalized);
// Every point of the host's parameter queues into the context's change buffer.
void collectParameterChanges(componentImpl& component, process::Context& ctx, vst3::abi::IParameterChanges* changes);
// The input queue of the context afterwards holds the events of `events` in
// [start, end), shifted to start at 0.
void publishInputEvents(process::Context& ctx, std::span<const midi::Event> events, int64_t start, int64_t end);

// --- running the block

// Cuts the block at every distinct change offset (changes sorted by offset)
// and applies each group of changes between the chunks.
void processSampleAccurate(componentImpl& component, SetupContext& setup, vst3::abi::IEventList* outputEvents);
// Runs the processor over [start, end) of the block whose channel and bus
// lists the context holds; the context is the block's again afterwards, also
// when the processor throws.
void processChunk(componentImpl& component, SetupContext& setup, int64_t start, int64_t end,
                  vst3::abi::IEventList* outputEvents);
// Gives chunk view i the slices of block view i over [start, end), appends
// them to `channels` as well, and returns `channels`.
std::vector<std::span<float>>& sliceBusBuffers(std::vector<process::BusBuffers>& chunkViews,
                                               const std::vector<process::BusBuffers>& blockViews,
                                               std::vector<std::span<float>>& channels, int64_t start, int64_t end);
// Appends the slices over [start, end) of the views that reach past start.
void sliceChannels(std::vector<std::span<float>>& out, std::span<const std::span<float>> views, int64_t start,
                   int64_t end);
// Program changes of the group first, then every other change, each applied
// to its parameter and reported to an automation-aware processor.
void applyParameterChanges(componentImpl& component, process::Context& ctx,
                           std::span<const process::ParameterChange> group);
// Sends the note-ons and note-offs that the processor queued in the chunk
// that starts at `chunkStart`, then empties the output queue.
void sendOutputNotes(SetupContext& setup, vst3::abi::IEventList* outputEvents, int64_t chunkStart);

}  // namespace plexa::plugin
