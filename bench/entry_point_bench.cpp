// What the host-facing layer adds to a call: the instance look-up that every
// entry point makes, and a whole process call through the component
// object's table while processing is off (look-up, flag test, return).

#include <benchmark/benchmark.h>

#include <memory>

#include "plexa/framework/plugin/base_processor.h"
#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"

base::Error plexaInitializeModule() { return {}; }
void plexaReleaseModule() {}

namespace {

using namespace plexa;

class SilentProcessor final : public framework::BaseProcessor {
 public:
  void ProcessAudio(process::Context&) override {}
};

uintptr_t newInstance() {
  return plugin::registerComponent(std::make_unique<plugin::componentWrapper>(
      std::make_unique<plugin::componentImpl>(std::make_unique<SilentProcessor>())));
}

void BM_ComponentLookup(benchmark::State& state) {
  uintptr_t id = newInstance();
  for (auto _ : state) {
    plugin::componentRef ref = plugin::getComponent(id);
    benchmark::DoNotOptimize(ref.get());
  }
  plugin::unregisterComponent(id);
}
BENCHMARK(BM_ComponentLookup);

void BM_ProcessCallWhileProcessingIsOff(benchmark::State& state) {
  uintptr_t id = newInstance();
  auto* object = static_cast<vst3::abi::IComponent*>(plugin::cbridge::createComponent(id));
  auto* audio = reinterpret_cast<vst3::abi::IAudioProcessor*>(reinterpret_cast<unsigned char*>(object) + 8);
  vst3::abi::ProcessData data{};
  for (auto _ : state) benchmark::DoNotOptimize(audio->vtbl->process(audio, &data));
  object->vtbl->unknown.release(object);
}
BENCHMARK(BM_ProcessCallWhileProcessingIsOff);

}  // namespace
