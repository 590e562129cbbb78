#pragma once
// For the block path's tests: the host side of one block (channel buffers,
// bus records, transport, process data) and a processor that records what
// every run of it saw. Test-only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/format.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/process/context.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/factory_programs.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/vst3/audio_processor.h"

namespace plexa::plugin::testing {

// The channel buffers of one block as a host hands them over: per bus a
// record with a pointer array, per channel `samples` floats. The pointers
// stay valid as long as the block; it is neither copied nor moved.
class HostBlock {
 public:
  HostBlock(std::vector<int32_t> inputChannels, std::vector<int32_t> outputChannels, int32_t samples)
      : in_(makeBuses(inputChannels, samples)), out_(makeBuses(outputChannels, samples)) {
    inputs = records(in_);
    outputs = records(out_);
    data.symbolicSampleSize = vst3::abi::kSample32;
    data.numSamples = samples;
    data.numInputs = static_cast<int32_t>(inputs.size());
    data.numOutputs = static_cast<int32_t>(outputs.size());
    data.inputs = inputs.empty() ? nullptr : inputs.data();
    data.outputs = outputs.empty() ? nullptr : outputs.data();
  }
  HostBlock(const HostBlock&) = delete;
  HostBlock& operator=(const HostBlock&) = delete;

  float* in(size_t bus, size_t channel) { return in_[bus].samples[channel].data(); }
  float* out(size_t bus, size_t channel) { return out_[bus].samples[channel].data(); }
  // The pointer array of a bus, to knock single channels out.
  float** inPointers(size_t bus) { return in_[bus].pointers.data(); }
  float** outPointers(size_t bus) { return out_[bus].pointers.data(); }

  std::vector<vst3::abi::AudioBusBuffers> inputs;
  std::vector<vst3::abi::AudioBusBuffers> outputs;
  vst3::abi::ProcessContext transport{};
  vst3::abi::ProcessData data{};

 private:
  struct Bus {
    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
  };

  static std::vector<Bus> makeBuses(const std::vector<int32_t>& channels, int32_t samples) {
    std::vector<Bus> buses(channels.size());
    for (size_t b = 0; b < channels.size(); ++b) {
      buses[b].samples.assign(static_cast<size_t>(channels[b]),
                              std::vector<float>(static_cast<size_t>(std::max(samples, 1)), 0.0f));
      for (std::vector<float>& channel : buses[b].samples) buses[b].pointers.push_back(channel.data());
    }
    return buses;
  }
  static std::vector<vst3::abi::AudioBusBuffers> records(std::vector<Bus>& buses) {
    std::vector<vst3::abi::AudioBusBuffers> list;
    for (Bus& bus : buses) {
      vst3::abi::AudioBusBuffers record{};
      record.numChannels = static_cast<int32_t>(bus.pointers.size());
      record.channelBuffers32 = bus.pointers.data();
      list.push_back(record);
    }
    return list;
  }

  std::vector<Bus> in_;
  std::vector<Bus> out_;
};

// A channel view as a run of the processor saw it.
struct View {
  const float* data = nullptr;
  size_t size = 0;
  bool operator==(const View&) const = default;
};

struct Run {
  int64_t numSamples = 0;
  double sampleRate = 0;
  std::vector<View> input;
  std::vector<View> output;
  std::vector<std::vector<View>> inputBuses;  // empty without bus views
  std::vector<std::vector<View>> outputBuses;
  std::vector<midi::Event> events;
  process::TransportInfo transport;
};

inline std::vector<View> viewsOf(const std::vector<std::span<float>>& list) {
  std::vector<View> views;
  for (std::span<float> s : list) views.push_back({s.data(), s.size()});
  return views;
}

// Records every run, every automation report and every observed host call;
// `timeline` keeps runs and parameter reports in the order they happened.
class RecordingProcessor : public TestProcessor,
                           public framework::AutomationParameterProcessor,
                           public framework::HostCallObserver {
 public:
  using TestProcessor::TestProcessor;

  struct Automation {
    uint32_t id;
    double value;
  };

  // --- script
  // Start of the host's first output channel: runs are then named by their
  // range in the block ("run 0-100"), else by their length ("run n=100").
  const float* origin = nullptr;
  // Runs after the run was recorded, with the run's index.
  std::function<void(process::Context&, size_t)> onProcess;
  // Puts the per-change traces into the timeline too ("trace id offset value").
  bool traceInTimeline = false;

  // --- record
  std::vector<Run> runs;
  std::vector<Automation> automation;
  std::vector<std::string> timeline;
  std::vector<ObservedCall> calls;

  void ProcessAudio(process::Context& ctx) override {
    ++processCalls;
    Run run;
    run.numSamples = ctx.NumSamples();
    run.sampleRate = ctx.SampleRate;
    run.input = viewsOf(ctx.Input);
    run.output = viewsOf(ctx.Output);
    if (ctx.Buses) {
      for (const process::BusBuffers& bus : ctx.Buses->InputBuses) run.inputBuses.push_back(viewsOf(bus.Channels));
      for (const process::BusBuffers& bus : ctx.Buses->OutputBuses) run.outputBuses.push_back(viewsOf(bus.Channels));
    }
    ctx.Events().Input().AppendAllEvents(run.events);
    run.transport = ctx.Transport;
    if (origin != nullptr && !ctx.Output.empty()) {
      const int64_t start = ctx.Output[0].data() - origin;
      timeline.push_back(base::format("run %d-%d", start, start + static_cast<int64_t>(ctx.Output[0].size())));
    } else {
      timeline.push_back(base::format("run n=%d", run.numSamples));
    }
    runs.push_back(std::move(run));
    if (onProcess) onProcess(ctx, runs.size() - 1);
  }
  void AutomationParameterChanged(uint32_t id, double normalized) override {
    automation.push_back({id, normalized});
    timeline.push_back(base::format("auto %d %v", id, normalized));
  }
  void ObserveHostCall(const framework::HostCall& call) override {
    calls.push_back({std::string(call.Method), call.Int, call.Float});
    if (traceInTimeline && call.Method == "IAudioProcessor.process.parameter")
      timeline.push_back(base::format("trace %d %d %v", call.Int[0], call.Int[1], call.Float));
  }

  std::vector<ObservedCall> callsNamed(std::string_view method) const {
    std::vector<ObservedCall> found;
    for (const ObservedCall& c : calls)
      if (c.Method == method) found.push_back(c);
    return found;
  }
};

// Factory programs besides: applied programs enter the timeline as "program i".
class RecordingProgramProcessor : public RecordingProcessor, public framework::FactoryProgramProvider {
 public:
  explicit RecordingProgramProcessor(std::shared_ptr<bus::Configuration> buses = nullptr)
      : RecordingProcessor(std::move(buses)) {}

  void ApplyFactoryProgram(int32_t index) override { timeline.push_back(base::format("program %d", index)); }
  framework::FactoryProgramList FactoryPrograms() override { return fivePrograms(); }
};

template <typename P>
struct Rig {
  P* processor = nullptr;
  std::unique_ptr<componentImpl> core;

  // The context that blocks use now.
  process::Context& context() { return core->acquireContext()->ctx; }
  SetupContext& setup() { return *core->acquireContext().get(); }
};

// A component around a new P, initialized, set up for `maxBlockSize` samples
// at `sampleRate` and processing; with factory programs when P offers them.
template <typename P, typename... Args>
Rig<P> startedRig(int32_t maxBlockSize, double sampleRate, Args&&... args) {
  auto owned = std::make_unique<P>(std::forward<Args>(args)...);
  Rig<P> rig;
  rig.processor = owned.get();
  base::Result<std::unique_ptr<componentImpl>> core = newComponent(std::move(owned));
  if (core.failed()) return rig;
  rig.core = std::move(*core);
  if constexpr (std::is_base_of_v<framework::FactoryProgramProvider, P>) {
    auto programs = newFactoryPrograms(*rig.processor, rig.processor->GetParameters().get());
    if (programs.ok()) rig.core->setPrograms(std::move(*programs));
  }
  (void)rig.core->Initialize(nullptr);
  const vst3::ProcessSetup setup{0, vst3::abi::kSample32, maxBlockSize, sampleRate};
  (void)rig.core->SetupProcessing(&setup);
  (void)rig.core->SetProcessing(true);
  return rig;
}

}  // namespace plexa::plugin::testing
