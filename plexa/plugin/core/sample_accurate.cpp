// Sample-accurate processing: the block is cut at every distinct offset of
// its parameter changes, each chunk runs with views of its own range, and
// the changes between two chunks reach the parameters before the next one.

#include <algorithm>
#include <cmath>
#include <utility>

#include "plexa/framework/param/parameter.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/core/process_path.h"

namespace plexa::plugin {

namespace {

// Positions in samples are added modulo 2^64, as the host's counters wrap.
int64_t advanced(int64_t position, int64_t by) {
  // Added as unsigned because signed overflow is undefined; the largest int64_t plus 1 becomes the
  // smallest.
  return static_cast<int64_t>(static_cast<uint64_t>(position) + static_cast<uint64_t>(by));
}

// Puts the block back into the context when a chunk ends, also when the
// processor throws: the transport (when it was advanced), the bus lists, the
// channel lists and the sample count.
class chunkUndo {
 public:
  // Build it only after the chunk's lists are swapped in, since the destructor swaps without
  // asking. The block's length is passed in because the context already holds the chunk's by then.
  chunkUndo(SetupContext& setup, int64_t blockSamples)
      : setup_(setup), blockSamples_(blockSamples), blockTransport_(setup.ctx.Transport) {}
  chunkUndo(const chunkUndo&) = delete;
  chunkUndo& operator=(const chunkUndo&) = delete;
  // Swapping a second time restores the block's lists and hands the chunk vectors back to the
  // scratch fields with their capacity, ready for the next chunk.
  ~chunkUndo() {
    process::Context& ctx = setup_.ctx;
    if (transportAdvanced_) ctx.Transport = blockTransport_;
    if (ctx.Buses) {
      std::swap(ctx.Buses->InputBuses, setup_.chunkInputBuses);
      std::swap(ctx.Buses->OutputBuses, setup_.chunkOutputBuses);
    }
    std::swap(ctx.Input, setup_.chunkInput);
    std::swap(ctx.Output, setup_.chunkOutput);
    ctx.SetNumSamples(blockSamples_);
  }

  // Moves the context's transport to the chunk start while the host plays.
  void advanceTransport(int64_t start) {
    // At start 0 the block's transport already fits, and a stopped transport keeps one position
    // for all chunks.
    if (start <= 0 || !blockTransport_.IsPlaying) return;
    process::TransportInfo& transport = setup_.ctx.Transport;
    const process::TransportInfo& block = blockTransport_;
    transportAdvanced_ = true;
    transport.ProjectTimeSamples = advanced(block.ProjectTimeSamples, start);
    if (block.HasContinuousTime) transport.ContinuousTimeSamples = advanced(block.ContinuousTimeSamples, start);
    // With 24000 samples per beat, a chunk starting at 6000 lies 0.25 beats after the block's
    // musical position. Without a positive value there is nothing to divide by and the block's
    // position stays.
    const double samplesPerBeat = block.GetSamplesPerBeat(setup_.ctx.SampleRate);
    if (block.HasMusicalTime && samplesPerBeat > 0)
      transport.ProjectTimeMusic = block.ProjectTimeMusic + static_cast<double>(start) / samplesPerBeat;
  }

 private:
  SetupContext& setup_;
  int64_t blockSamples_;
  const process::TransportInfo blockTransport_;  // on the stack with the undo: no allocation
  bool transportAdvanced_ = false;
};

}  // namespace

// With 256 samples and changes at 0, 64, 64 and 300, the first is applied before any run, 0-64
// runs, both changes at 64 are applied, 64-256 runs, and the last is applied after it.
void processSampleAccurate(componentImpl& component, SetupContext& setup, vst3::abi::IEventList* outputEvents) {
  process::Context& ctx = setup.ctx;
  const int64_t n = ctx.NumSamples();
  const std::span<const process::ParameterChange> changes = ctx.GetParameterChanges();

  int64_t start = 0;
  for (size_t first = 0; first < changes.size();) {
    const int64_t offset = changes[first].SampleOffset;
    size_t last = first + 1;
    while (last < changes.size() && changes[last].SampleOffset == offset) ++last;
    const std::span<const process::ParameterChange> group = changes.subspan(first, last - first);

    // An offset past the end is limited to the block's length, so its changes still reach the
    // parameters, after the last chunk. A negative one cuts nothing and is applied at once.
    const int64_t boundary = std::min(n, offset);
    if (start < boundary) {
      processChunk(component, setup, start, boundary, outputEvents);
      start = boundary;
    }
    // Traced in list order, whereas applying the group takes program changes first.
    for (const process::ParameterChange& change : group) {
      component.traceHostCall(hostcall::kAudioProcessParameter, change.ParamID, change.SampleOffset, 0, change.Value);
    }
    applyParameterChanges(component, ctx, group);
    first = last;
  }
  // Runs what follows the last change, or the whole block when there are none. An empty block gets
  // no run, though its changes were applied.
  if (start < n) processChunk(component, setup, start, n, outputEvents);
}

void processChunk(componentImpl& component, SetupContext& setup, int64_t start, int64_t end,
                  vst3::abi::IEventList* outputEvents) {
  process::Context& ctx = setup.ctx;
  // Read before the next line overwrites it; the undo needs it to restore the block.
  const int64_t blockSamples = ctx.NumSamples();
  ctx.SetNumSamples(end - start);

  setup.chunkInput.clear();
  setup.chunkOutput.clear();
  // With bus views, the flat channel list is built from the same slices as the buses, so both
  // describe the same samples.
  if (ctx.Buses) {
    sliceBusBuffers(setup.chunkInputBuses, ctx.Buses->InputBuses, setup.chunkInput, start, end);
    sliceBusBuffers(setup.chunkOutputBuses, ctx.Buses->OutputBuses, setup.chunkOutput, start, end);
  } else {
    sliceChannels(setup.chunkInput, ctx.Input, start, end);
    sliceChannels(setup.chunkOutput, ctx.Output, start, end);
  }
  // From here on the context holds the chunk's lists and the block's wait in
  // the scratch fields; the undo swaps them back.
  if (ctx.Buses) {
    std::swap(ctx.Buses->InputBuses, setup.chunkInputBuses);
    std::swap(ctx.Buses->OutputBuses, setup.chunkOutputBuses);
  }
  std::swap(ctx.Input, setup.chunkInput);
  std::swap(ctx.Output, setup.chunkOutput);
  chunkUndo undo(setup, blockSamples);

  // Comes after the undo exists, so an exception from here on still leaves the block's lists in
  // the context.
  publishInputEvents(ctx, component.blockEvents, start, end);
  undo.advanceTransport(start);

  component.processorRef().ProcessAudio(ctx);
  // Sent while the chunk is still in place; the chunk's start goes along because the queued
  // offsets count from it.
  sendOutputNotes(setup, outputEvents, start);
}

std::vector<std::span<float>>& sliceBusBuffers(std::vector<process::BusBuffers>& chunkViews,
                                               const std::vector<process::BusBuffers>& blockViews,
                                               std::vector<std::span<float>>& channels, int64_t start, int64_t end) {
  const size_t count = std::min(chunkViews.size(), blockViews.size());
  for (size_t i = 0; i < count; ++i) {
    process::BusBuffers& chunk = chunkViews[i];
    const process::BusBuffers& block = blockViews[i];
    chunk.BusInfo = block.BusInfo;
    chunk.Channels.clear();
    // Marks where this bus begins in the flat list. After a stereo bus it is 2, so the second bus
    // copies entries from 2 on and not the first bus's.
    const size_t first = channels.size();
    sliceChannels(channels, block.Channels, start, end);
    chunk.Channels.assign(channels.begin() + static_cast<std::ptrdiff_t>(first), channels.end());
  }
  return channels;
}

void sliceChannels(std::vector<std::span<float>>& out, std::span<const std::span<float>> views, int64_t start,
                   int64_t end) {
  if (start < 0) start = 0;
  for (std::span<float> view : views) {
    const auto length = static_cast<int64_t>(view.size());
    // A view that ends at or before the start adds no entry, not an empty one, so the result can
    // be shorter than the input list.
    if (length <= start) continue;
    // A view of 100 samples over 64 to 128 gives the 36 samples from 64 to 99.
    const int64_t stop = std::min(length, end);
    out.push_back(view.subspan(static_cast<size_t>(start), static_cast<size_t>(std::max(stop - start, int64_t{0}))));
  }
}

void applyParameterChanges(componentImpl& component, process::Context& ctx,
                           std::span<const process::ParameterChange> group) {
  factoryPrograms* programs = component.factoryProgramState();
  const bool hasPrograms = programs != nullptr;
  const uint32_t programID = hasPrograms ? programs->list().ParameterID : 0;
  // Programs go first so that another change at the same offset lands on top of what the program
  // set.
  if (hasPrograms) {
    for (const process::ParameterChange& change : group) {
      if (change.ParamID != programID) continue;
      auto [index, valid] = programs->index(change.Value);
      if (valid) programs->applyIndex(index);
    }
  }

  Processor& processor = component.processorRef();
  // Looked up once per group; the registry is fetched only when there is a processor to report to.
  auto* automation = dynamic_cast<framework::AutomationParameterProcessor*>(&processor);
  std::shared_ptr<param::Registry> registry = automation != nullptr ? processor.GetParameters() : nullptr;

  for (const process::ParameterChange& change : group) {
    // The hasPrograms test matters because programID is 0 without programs, and a parameter with
    // ID 0 must not be skipped then.
    if (hasPrograms && change.ParamID == programID) continue;
    // Applied before the report. Non-finite values and unknown IDs are passed on here too but not
    // reported, and a value of 1.2 is reported as 1.
    ctx.ApplyParameterChange(change);
    if (registry && std::isfinite(change.Value) && registry->GetOK(change.ParamID).second)
      automation->AutomationParameterChanged(change.ParamID, param::clamp01(change.Value));
  }
}

}  // namespace plexa::plugin
