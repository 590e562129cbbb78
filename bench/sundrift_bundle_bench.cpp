// Cost of the whole host path: edition 1 of the built Sundrift.vst3, loaded
// with dlopen and run through IAudioProcessor::process on stereo 512-sample
// blocks at 48 kHz, by oversampling factor, filter order and curve. The
// bundle is looked up beside the build's bench folder.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/sundrift_block_settings.h"
#include "plexa/vst3/abi.h"
#include "tests/host/abi_host/process_block.h"

namespace {

using namespace sundriftbench;
namespace abi = plexa::vst3::abi;

// A speaker arrangement is a bit set with one bit per speaker, so 0x3 names two; it is proposed
// for the input and the output bus alike.
constexpr abi::SpeakerArrangement kStereo = 0x3;

// Class ID of "Sundrift (2011 Stereo)".
constexpr unsigned char kEdition1[16] = {0x04, 0x1e, 0xd6, 0xa9, 0xcc, 0x2d, 0x49, 0x3e,
                                         0x81, 0x65, 0x6e, 0xae, 0x3a, 0x61, 0x3f, 0x03};
// Edition 1's parameter IDs.
constexpr abi::ParamID kOversampling = 0, kOrder = 1, kType = 3;

std::string bundleLibrary() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (self.parent_path().parent_path() / "Sundrift.vst3" / "Contents" / "x86_64-linux" / "Sundrift.so").string();
}

// The bundle, loaded and entered once for the whole run; none when missing.
abi::IPluginFactory* factory() {
  // A null result is remembered as well, so after a failed load each registered setting is skipped
  // without another attempt.
  static abi::IPluginFactory* const f = []() -> abi::IPluginFactory* {
    void* handle = dlopen(bundleLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
    auto* get = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
    // The factory is requested only once both symbols are found and ModuleEntry has accepted the
    // handle.
    if (entry == nullptr || get == nullptr || !entry(handle)) return nullptr;
    return static_cast<abi::IPluginFactory*>(get());
  }();
  return f;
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
  // Parameters travel as normalized values from 0 to 1. Factor and order map 1 to 16 onto that
  // range, so factor 2 is sent as 1/15, order 8 as 7/15 and 16 as 1; curve 2 is sent as 2/24. They
  // are set before activation, and the chain stops at the first refusal, so the null tests in
  // front protect the calls behind them.
  bool ready = audio != nullptr && controller != nullptr &&
               component->vtbl->initialize(component, nullptr) == abi::kResultOk &&
               audio->vtbl->setBusArrangements(audio, &in, 1, &out, 1) == abi::kResultOk &&
               audio->vtbl->setupProcessing(audio, &setup) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kOversampling, (factor - 1) / 15.0) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kOrder, (order - 1) / 15.0) == abi::kResultOk &&
               controller->vtbl->setParamNormalized(controller, kType, curve / 24.0) == abi::kResultOk &&
               component->vtbl->setActive(component, 1) == abi::kResultOk &&
               audio->vtbl->setProcessing(audio, 1) == abi::kResultOk;

  abihost::ProcessBlock block(kChannels, kChannels, kBlock, 0.0f);
  // Two seeds give the channels different noise.
  block.in = {signal(1), signal(2)};
  abi::ProcessData* data = block.bind();

  // The first block prepares the filters.
  ready = ready && audio->vtbl->process(audio, data) == abi::kResultOk;
  // Also covers a first block that was refused. That block runs before timeBlocks, so its extra
  // work stays out of the figures.
  if (!ready) {
    state.SkipWithError("the bundle refused the set-up");
  } else {
    timeBlocks(state, block.outPtrs[0], block.outPtrs[1], [&] { audio->vtbl->process(audio, data); });
    // Switches off in the reverse order of the set-up, and only when the set-up went through.
    audio->vtbl->setProcessing(audio, 0);
    component->vtbl->setActive(component, 0);
  }
  // Both outcomes pass here. createInstance and each successful queryInterface handed over a
  // reference of their own, so up to three are released, and audio or controller may still be
  // null.
  component->vtbl->terminate(component);
  if (controller != nullptr) controller->vtbl->unknown.release(controller);
  if (audio != nullptr) audio->vtbl->unknown.release(audio);
  component->vtbl->unknown.release(component);
}

// The constant exists for its initializer, which registers the settings during static
// initialization, before main runs the benchmarks.
const bool kRegistered = registerSettings("SundriftBundle", processThroughTheHostPath);

}  // namespace
