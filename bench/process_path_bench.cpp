// What the binding costs per host block, around a processor that only copies
// its input: the whole-block path at three block sizes, the sample-accurate
// walk against the number of distinct change offsets, and the worst case of
// a full change buffer of 16384 points in reverse offset order.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "plexa/framework/bus/templates.h"
#include "plexa/framework/param/builder.h"
#include "plexa/framework/plugin/base_processor.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/vst3/audio_processor.h"

namespace {

namespace abi = plexa::vst3::abi;
using plexa::plugin::componentImpl;

// Shared by the processor's parameter and the fake host queue, so the queued points address a
// parameter that exists.
constexpr uint32_t kParam = 1;

// Does as little as a processor can, so that the time measured is mainly that of the layers around
// it.
class PassThrough : public plexa::framework::BaseProcessor {
 public:
  PassThrough() : BaseProcessor(std::make_shared<plexa::bus::Configuration>(plexa::bus::NewEffectStereo())) {
    (void)GetParameters()->Add({plexa::param::New(kParam, "Gain").Build()});
  }
  void ProcessAudio(plexa::process::Context& ctx) override {
    // The smaller count keeps the copy within both buses if their channel numbers differ.
    const size_t channels = std::min(ctx.Input.size(), ctx.Output.size());
    for (size_t c = 0; c < channels; ++c) std::copy(ctx.Input[c].begin(), ctx.Input[c].end(), ctx.Output[c].begin());
  }
};

// One host parameter queue with fixed points, and the list holding it.
struct Points {
  // iface comes first, so the pointer handed out as the interface is also the address of the
  // Queue, and the callbacks can cast it back.
  struct Queue {
    abi::IParamValueQueue iface;
    Points* owner;
  };
  struct List {
    abi::IParameterChanges iface;
    Points* owner;
  };

  std::vector<std::pair<int32_t, double>> points;
  // Both objects store this, so a copied or moved Points would still refer to the old one. It has
  // to stay where it was constructed.
  Queue queue{{&kQueueTable}, this};
  List list{{&kListTable}, this};

  // Valid only for a pointer to the queue; the list's callbacks cast to List instead.
  static Points* of(void* self) { return static_cast<Queue*>(self)->owner; }
  static abi::tresult query(void*, const abi::TUID, void** out) {
    *out = nullptr;
    return abi::kNoInterface;
  }
  // Fills both table slots after query with a constant. Nothing is counted or freed, as the
  // Session owns the object.
  static uint32_t count(void*) { return 1; }
  static abi::ParamID id(void*) { return kParam; }
  static int32_t pointCount(void* self) { return static_cast<int32_t>(of(self)->points.size()); }
  // The index is used unchecked, so callers must stay below pointCount.
  static abi::tresult point(void* self, int32_t index, int32_t* offset, abi::ParamValue* value) {
    const auto& p = of(self)->points[static_cast<size_t>(index)];
    *offset = p.first;
    *value = p.second;
    return abi::kResultOk;
  }
  static abi::tresult addPoint(void*, int32_t, abi::ParamValue, int32_t*) { return abi::kNotImplemented; }
  static int32_t queueCount(void*) { return 1; }
  // There is a single queue, so any index but 0 gives null.
  static abi::IParamValueQueue* data(void* self, int32_t index) {
    return index == 0 ? &static_cast<List*>(self)->owner->queue.iface : nullptr;
  }
  static abi::IParamValueQueue* addData(void*, const abi::ParamID*, int32_t*) { return nullptr; }

  static constexpr abi::IParamValueQueueVtbl kQueueTable = {{query, count, count}, id, pointCount, point, addPoint};
  static constexpr abi::IParameterChangesVtbl kListTable = {{query, count, count}, queueCount, data, addData};
};

// A set-up, processing component with a stereo block of `samples` samples.
struct Session {
  // Brings the component to the processing state, then wires the block description to the
  // session's own buffers. The order is initialize, set up, start processing. The description
  // points into this object, so a Session must not be copied or moved.
  explicit Session(int32_t samples)
      : in(2, std::vector<float>(static_cast<size_t>(samples), 0.25f)),
        out(2, std::vector<float>(static_cast<size_t>(samples))) {
    core = std::move(*plexa::plugin::newComponent(std::make_unique<PassThrough>()));
    (void)core->Initialize(nullptr);
    const plexa::vst3::ProcessSetup setup{0, abi::kSample32, samples, 48000};
    (void)core->SetupProcessing(&setup);
    (void)core->SetProcessing(true);
    // These pointers hold only while the sample vectors are not resized.
    inPointers = {in[0].data(), in[1].data()};
    outPointers = {out[0].data(), out[1].data()};
    inBus.numChannels = 2;
    inBus.channelBuffers32 = inPointers.data();
    outBus.numChannels = 2;
    outBus.channelBuffers32 = outPointers.data();
    data.numSamples = samples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
  }

  // Processes the same block description over and over, so each iteration sees identical input and
  // parameter points.
  void run(benchmark::State& state) {
    for (auto _ : state) {
      if (core->Process(&data).failed()) state.SkipWithError("process failed");
      // Makes the compiler treat the output as read, so the copies cannot be optimised away.
      benchmark::ClobberMemory();
    }
  }

  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPointers, outPointers;
  abi::AudioBusBuffers inBus{}, outBus{};
  // Value-initialised, so inputParameterChanges stays null unless a benchmark sets it.
  abi::ProcessData data{};
  Points changes;
  // Declared last and so destroyed first, while the buffers and the change list still exist.
  std::unique_ptr<componentImpl> core;
};

// Runs without a change list, which gives the baseline for the benchmarks below.
void PassThroughBlock(benchmark::State& state) {
  Session s(static_cast<int32_t>(state.range(0)));
  s.run(state);
}
BENCHMARK(PassThroughBlock)->Arg(64)->Arg(512)->Arg(4096);

// `range(0)` distinct offsets, evenly spread over a 512-sample block.
void DistinctChangeOffsets(benchmark::State& state) {
  constexpr int32_t kSamples = 512;
  Session s(kSamples);
  const auto offsets = static_cast<int32_t>(state.range(0));
  // With 8 offsets the points fall at 0, 64, 128 and so on up to 448; with 512 there is one on
  // every sample. The values alternate, so each point differs from the one before.
  for (int32_t i = 0; i < offsets; ++i) s.changes.points.push_back({i * kSamples / offsets, (i % 2) ? 0.25 : 0.75});
  s.data.inputParameterChanges = &s.changes.list.iface;
  s.run(state);
}
BENCHMARK(DistinctChangeOffsets)->Arg(1)->Arg(8)->Arg(64)->Arg(512);

// A full buffer of 16384 points, each at its own offset, newest first.
void ReversedFullChangeBuffer(benchmark::State& state) {
  constexpr int32_t kSamples = 16384;
  Session s(kSamples);
  // Offsets run from 16383 down to 0, so each point belongs before all those already sent, the
  // opposite of sorted order.
  for (int32_t i = kSamples - 1; i >= 0; --i) s.changes.points.push_back({i, (i % 2) ? 0.25 : 0.75});
  s.data.inputParameterChanges = &s.changes.list.iface;
  s.run(state);
}
BENCHMARK(ReversedFullChangeBuffer);

}  // namespace
