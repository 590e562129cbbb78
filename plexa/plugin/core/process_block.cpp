// One host block into the plug-in model: transport, channel views bus by
// bus, input notes and parameter points, then one processor run or the
// sample-accurate walk.

#include <algorithm>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/core/process_path.h"
#include "plexa/vst3/host_access.h"

namespace plexa::plugin {

namespace {

// Made once: a host that keeps sending blocks the core refuses must not make
// the audio thread allocate an error per block.
template <const base::ErrorKind& Kind>
const base::Error& refusal() {
  // There is one static per Kind. It is built on the first refusal of that kind, and later
  // refusals get a reference to the same object.
  static const base::Error err(Kind);
  return err;
}

// Must run before the transport, buffers and points are filled in. The vectors are cleared but the
// bus entries stay, so the views still match the configured buses by index.
void prepareContext(process::Context& ctx, double sampleRate) {
  ctx.SampleRate = sampleRate;
  ctx.ResetParameterChanges();
  ctx.ClearAllEvents();
  ctx.Input.clear();
  ctx.Output.clear();
  // Buses can be null, in which case the block runs without channel views.
  if (ctx.Buses) {
    for (process::BusBuffers& view : ctx.Buses->InputBuses) view.Channels.clear();
    for (process::BusBuffers& view : ctx.Buses->OutputBuses) view.Channels.clear();
  }
}

}  // namespace

base::Error processBlock(componentImpl& component, vst3::abi::ProcessData* data) {
  if (data == nullptr) return refusal<errNilProcessData>();
  // A block that arrives while processing is off counts as success, and nothing behind data has
  // been read by then.
  if (!component.processingOn()) return {};
  // ctx below refers into what this reader holds, so the reader has to live until the processor
  // run and the output notes are done.
  ContextReader setup = component.acquireContext();
  if (!setup) return refusal<errNoProcessConfig>();
  component.traceHostCall(hostcall::kAudioProcess, data->numSamples, data->numInputs, data->numOutputs);
  // Checked after the trace, so a refused block is still traced, but before prepareContext, so the
  // previous block's context survives the refusal.
  if (data->symbolicSampleSize != vst3::abi::kSample32) return refusal<errSampleSize>();

  process::Context& ctx = setup->ctx;
  prepareContext(ctx, component.sampleRate());
  // Has to precede mapAudioBuffers, which takes the length of the views from ctx.NumSamples().
  ctx.SetNumSamples(data->numSamples);

  updateTransport(ctx.Transport, data->processContext);
  mapAudioBuffers(ctx, *data);
  collectInputEvents(component, data->inputEvents);
  collectParameterChanges(component, ctx, data->inputParameterChanges);

  // Sits between collecting and sorting: it is handed the host's points of this block in arrival
  // order.
  if (factoryPrograms* programs = component.factoryProgramState()) programs->applyPending(ctx.GetParameterChanges());

  // Points split the block into chunks in the walk, which needs them ordered by offset; without
  // points one run covers the block from offset 0.
  if (ctx.HasParameterChanges()) {
    ctx.SortParameterChanges();
    processSampleAccurate(component, *setup.get(), data->outputEvents);
  } else {
    publishInputEvents(ctx, component.blockEvents, 0, ctx.NumSamples());
    component.processorRef().ProcessAudio(ctx);
    sendOutputNotes(*setup.get(), data->outputEvents, 0);
  }
  return {};
}

void updateTransport(process::TransportInfo& transport, const vst3::abi::ProcessContext* host) {
  namespace abi = vst3::abi;
  // Starting from a fresh record keeps a tempo or flag of the last block from surviving when the
  // host passes no context or clears a bit.
  transport = process::TransportInfo{};
  if (host == nullptr) return;
  const uint32_t state = host->state;
  const auto has = [state](uint32_t bit) { return (state & bit) != 0; };

  transport.IsPlaying = has(abi::kPlaying);
  transport.IsCycling = has(abi::kCycleActive);
  transport.IsRecording = has(abi::kRecording);
  transport.HasMusicalTime = has(abi::kProjectTimeMusicValid);
  transport.HasTempo = has(abi::kTempoValid);
  transport.HasBarPosition = has(abi::kBarPositionValid);
  transport.HasCycle = has(abi::kCycleValid);
  transport.HasTimeSignature = has(abi::kTimeSigValid);
  transport.HasContinuousTime = has(abi::kContTimeValid);

  // Copied without a state bit to check, unlike the musical positions below.
  transport.ProjectTimeSamples = host->projectTimeSamples;
  if (transport.HasMusicalTime) transport.ProjectTimeMusic = host->projectTimeMusic;
  if (transport.HasTempo) transport.Tempo = host->tempo;
  if (transport.HasBarPosition) transport.BarPositionMusic = host->barPositionMusic;
  if (transport.HasCycle) {
    transport.CycleStartMusic = host->cycleStartMusic;
    transport.CycleEndMusic = host->cycleEndMusic;
  }
  if (transport.HasTimeSignature) {
    transport.TimeSigNumerator = host->timeSigNumerator;
    transport.TimeSigDenominator = host->timeSigDenominator;
  }
  if (transport.HasContinuousTime) transport.ContinuousTimeSamples = host->continousTimeSamples;
  // The clock position has no validity flag of its own in the model.
  if (has(abi::kClockValid)) transport.SamplesToNextClock = host->samplesToNextClock;
}

void mapAudioBuffers(process::Context& ctx, const vst3::abi::ProcessData& data) {
  if (!ctx.Buses) return;
  const int64_t n = ctx.NumSamples();
  if (data.numInputs > 0 && data.inputs != nullptr)
    appendAudioBuffers(ctx.Input, ctx.Buses->InputBuses, data.inputs, data.numInputs, n);
  if (data.numOutputs > 0 && data.outputs != nullptr)
    appendAudioBuffers(ctx.Output, ctx.Buses->OutputBuses, data.outputs, data.numOutputs, n);
}

void appendAudioBuffers(std::vector<std::span<float>>& channels, std::vector<process::BusBuffers>& views,
                        const vst3::abi::AudioBusBuffers* records, int32_t recordCount, int64_t n) {
  if (records == nullptr || recordCount <= 0) return;
  // Records pair with buses by index. Surplus host records are ignored, and buses without a record
  // keep their cleared views.
  const size_t count = std::min(static_cast<size_t>(recordCount), views.size());
  // Clamped before the cast, because a negative count would turn into a huge unsigned length.
  const auto length = static_cast<size_t>(std::max<int64_t>(n, 0));
  for (size_t i = 0; i < count; ++i) {
    process::BusBuffers& view = views[i];
    const vst3::abi::AudioBusBuffers& record = records[i];
    // Skipping a bus must not shift the others, so the index moves on for record and view
    // together.
    if (!view.BusInfo || !view.BusInfo->Active() || view.BusInfo->ChannelCount != record.numChannels) continue;

    // Marks where this bus begins in the flat list, so that a partial bus can be taken back.
    const size_t first = channels.size();
    float** pointers = vst3::getChannelBuffers32(&record);
    if (pointers != nullptr && record.numChannels >= 1) {
      for (int32_t ch = 0; ch < record.numChannels; ++ch) {
        if (pointers[ch] != nullptr) channels.emplace_back(pointers[ch], length);
      }
    }
    const size_t appended = channels.size() - first;
    // A bus is mapped whole or not at all. With ChannelCount 2 and one null pointer, appended is
    // 1, so the list shrinks back to first and the view stays empty.
    if (appended == static_cast<size_t>(view.BusInfo->ChannelCount)) {
      view.Channels.assign(channels.begin() + static_cast<std::ptrdiff_t>(first), channels.end());
    } else {
      channels.resize(first);
    }
  }
}

void collectParameterChanges(componentImpl& component, process::Context& ctx, vst3::abi::IParameterChanges* changes) {
  if (changes == nullptr) return;
  const int32_t queues = vst3::getParameterChangeCount(changes);
  for (int32_t q = 0; q < queues; ++q) {
    vst3::abi::IParamValueQueue* queue = vst3::getParameterData(changes, q);
    if (queue == nullptr) continue;
    const uint32_t id = vst3::getParameterId(queue);
    const int32_t points = vst3::getPointCount(queue);
    for (int32_t p = 0; p < points; ++p) {
      // The component's own fields serve as out-parameters and are read only after kResultOk, so a
      // failed point cannot pass on the values of the one before.
      if (vst3::getPoint(queue, p, &component.cSampleOffset, &component.cValue) != vst3::abi::kResultOk) continue;
      ctx.AddParameterChange(id, component.cValue, component.cSampleOffset);
    }
  }
}

}  // namespace plexa::plugin
