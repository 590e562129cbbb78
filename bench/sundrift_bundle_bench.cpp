// Cost of the whole host path: edition 1 of the built Sundrift.vst3, loaded
// with dlopen and run through IAudioProcessor::process on stereo 512-sample
// blocks at 48 kHz, by oversampling factor, filter order and curve. The
// bundle is looked up beside the build's bench folder.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "plexa/vst3/abi.h"

namespace {

namespace abi = plexa::vst3::abi;

constexpr int kBlock = 512;
constexpr int kChannels = 2;
constexpr double kRate = 48000;
constexpr abi::SpeakerArrangement kStereo = 0x3;

// Class ID of "Sundrift (2011 Stereo)".
constexpr unsigned char kEdition1[16] = {0x04, 0x1e, 0xd6, 0xa9, 0xcc, 0x2d, 0x49, 0x3e,
                                         0x81, 0x65, 0x6e, 0xae, 0x3a, 0x61, 0x3f, 0x03};
// Edition 1's parameter IDs.
constexpr abi::ParamID kOversampling = 0, kOrder = 1, kType = 3;

struct CurveChoice {
  const char* label;
  int index;
};

// "Tanh (Math)" and the cheapest curve of the table ("FastTanhOpt3Term").
constexpr CurveChoice kCurves[] = {{"tanh", 0}, {"cheapest", 2}};

std::string bundleLibrary() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (self.parent_path().parent_path() / "Sundrift.vst3" / "Contents" / "x86_64-linux" / "Sundrift.so").string();
}

// The bundle, loaded and entered once for the whole run; none when missing.
abi::IPluginFactory* factory() {
  static abi::IPluginFactory* const f = []() -> abi::IPluginFactory* {
    void* handle = dlopen(bundleLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
    auto* get = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
    if (entry == nullptr || get == nullptr || !entry(handle)) return nullptr;
    return static_cast<abi::IPluginFactory*>(get());
  }();
  return f;
}

std::vector<float> signal(std::uint64_t seed) {
  std::vector<float> x(kBlock);
  std::uint64_t s = seed;
  for (float& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<float>(static_cast<double>(s >> 11) * 0x1p-52 - 1.0);
  }
  return x;
}

void processThroughTheHostPath(benchmark::State& state, int factor, int order, int curve) {
  abi::IPluginFactory* f = factory();
  if (f == nullptr) {
    state.SkipWithError(("cannot load " + bundleLibrary() + ": build the Sundrift target").c_str());
    return;
  }
  void* obj = nullptr;
  if (f->vtbl->createInstance(f, reinterpret_cast<const char*>(kEdition1), abi::IIDIComponent.data(), &obj) !=
      abi::kResultOk) {
    state.SkipWithError("createInstance refused edition 1");
    return;
  }
  auto* component = static_cast<abi::IComponent*>(obj);
  void* audioObj = nullptr;
  void* controllerObj = nullptr;
  component->vtbl->unknown.queryInterface(component, abi::IIDIAudioProcessor.data(), &audioObj);
  component->vtbl->unknown.queryInterface(component, abi::IIDIEditController.data(), &controllerObj);
  auto* audio = static_cast<abi::IAudioProcessor*>(audioObj);
  auto* controller = static_cast<abi::IEditController*>(controllerObj);

  abi::SpeakerArrangement in = kStereo, out = kStereo;
  abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, kBlock, kRate};
  bool ready = audio != nullptr && controller != nullptr &&
               component->vtbl->initialize(component, nullptr) == abi::kResultOk &&
               audio->vtbl->setBusArrangements(audio, &in, 1, &out, 1) == abi::kResultOk &&
               audio->vtbl->setupProcessing(audio, &setup) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kOversampling, (factor - 1) / 15.0) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kOrder, (order - 1) / 15.0) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kType, curve / 24.0) == abi::kResultOk &&
               component->vtbl->setActive(component, 1) == abi::kResultOk &&
               audio->vtbl->setProcessing(audio, 1) == abi::kResultOk;

  std::vector<std::vector<float>> inputs{signal(1), signal(2)};
  std::vector<std::vector<float>> outputs(kChannels, std::vector<float>(kBlock));
  float* inPtrs[kChannels] = {inputs[0].data(), inputs[1].data()};
  float* outPtrs[kChannels] = {outputs[0].data(), outputs[1].data()};
  abi::AudioBusBuffers inBus{};
  inBus.numChannels = kChannels;
  inBus.channelBuffers32 = inPtrs;
  abi::AudioBusBuffers outBus{};
  outBus.numChannels = kChannels;
  outBus.channelBuffers32 = outPtrs;
  abi::ProcessData data{};
  data.processMode = abi::kRealtime;
  data.symbolicSampleSize = abi::kSample32;
  data.numSamples = kBlock;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;

  // The first block prepares the filters.
  ready = ready && audio->vtbl->process(audio, &data) == abi::kResultOk;
  if (!ready) {
    state.SkipWithError("the bundle refused the set-up");
  } else {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      audio->vtbl->process(audio, &data);
      benchmark::DoNotOptimize(outPtrs[0]);
      benchmark::DoNotOptimize(outPtrs[1]);
      benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto blocks = static_cast<double>(state.iterations());
    // Plain numbers: the library's rate counters would print units that don't fit.
    state.counters["ns_per_sample_channel"] = seconds * 1e9 / (blocks * kBlock * kChannels);
    // Seconds of 48 kHz audio processed per second of work.
    state.counters["realtime_factor"] = blocks * (kBlock / kRate) / seconds;
    audio->vtbl->setProcessing(audio, 0);
    component->vtbl->setActive(component, 0);
  }
  component->vtbl->terminate(component);
  if (controller != nullptr) controller->vtbl->unknown.release(controller);
  if (audio != nullptr) audio->vtbl->unknown.release(audio);
  component->vtbl->unknown.release(component);
}

const bool kRegistered = [] {
  for (const CurveChoice& c : kCurves) {
    for (const int factor : {1, 2, 4, 8, 16}) {
      for (const int order : {2, 8, 16}) {
        // The order changes nothing without oversampling: one entry for F = 1.
        if (factor == 1 && order != 2) continue;
        const std::string name = "SundriftBundle/" + std::string(c.label) + "/F" + std::to_string(factor) +
                                 (factor == 1 ? "" : "/N" + std::to_string(order));
        benchmark::RegisterBenchmark(name.c_str(), processThroughTheHostPath, factor, order, c.index);
      }
    }
  }
  return true;
}();

}  // namespace
