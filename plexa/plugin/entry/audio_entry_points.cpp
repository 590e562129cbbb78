// The entry points behind IAudioProcessor.

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin {

namespace {

// After a block failed part-way the host must not play half-processed
// samples: every output channel the block path mapped (a bus the plug-in
// has, active, with the host's channel count matching) becomes silence.
void silenceMappedOutputs(const abi::ProcessData* data, const bus::Configuration& buses) {
  // The sample format has to be checked before channelBuffers32 is read, because the 32-bit and
  // 64-bit pointers share storage in the VST 3 struct. A count of 0 or less stops here too, as a
  // negative one would become a huge size in the memset.
  if (data == nullptr || data->outputs == nullptr || data->numSamples <= 0 ||
      data->symbolicSampleSize != abi::kSample32) {
    return;
  }
  // The smaller count keeps both sides in range: with 3 host buses and 2 plug-in buses, only buses
  // 0 and 1 are visited.
  const int32_t count = std::min(data->numOutputs, buses.GetBusCount(bus::MediaType::Audio, bus::Direction::Output));
  for (int32_t b = 0; b < count; ++b) {
    const abi::AudioBusBuffers& host = data->outputs[b];
    std::optional<bus::Info> info = buses.GetBusInfo(bus::MediaType::Audio, bus::Direction::Output, b);
    if (!info || !info->Active() || info->ChannelCount != host.numChannels || host.channelBuffers32 == nullptr) {
      continue;
    }
    for (int32_t c = 0; c < host.numChannels; ++c) {
      float* channel = host.channelBuffers32[c];
      // Zero bytes are 0.0f in IEEE floats, so 512 samples clear 2048 bytes. A channel without a
      // buffer is skipped while its neighbours are still cleared.
      if (channel != nullptr) std::memset(channel, 0, sizeof(float) * static_cast<size_t>(data->numSamples));
    }
  }
}

}  // namespace

extern "C" {

// Arguments are checked before the instance is looked up, so a malformed call answers 1 whatever
// the id.
int32_t GoAudioSetBusArrangements(uintptr_t id, uint64_t* inputs, int32_t numInputs, uint64_t* outputs,
                                  int32_t numOutputs) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioSetBusArrangements", [&] {
    // A negative count would turn into an enormous length in the size_t casts below.
    if (numInputs < 0 || numOutputs < 0) return abi::kResultFalse;
    if ((numInputs > 0 && inputs == nullptr) || (numOutputs > 0 && outputs == nullptr)) return abi::kResultFalse;
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    // Both spans start empty, and a count of 0 leaves them so without looking at the pointer. They
    // view the host's arrays directly and are good only for the length of this call.
    std::span<const uint64_t> in;
    std::span<const uint64_t> out;
    if (numInputs > 0) in = {inputs, static_cast<size_t>(numInputs)};
    if (numOutputs > 0) out = {outputs, static_cast<size_t>(numOutputs)};
    return resultOf(ref->component->SetBusArrangements(in, out));
  });
}

int32_t GoAudioGetBusArrangement(uintptr_t id, int32_t direction, int32_t index, uint64_t* arrangement) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioGetBusArrangement", [&] {
    componentRef ref = getComponent(id);
    if (!ref || arrangement == nullptr) return abi::kResultFalse;
    base::Result<uint64_t> r = ref->component->GetBusArrangement(direction, index);
    // On failure the host's arrangement is left as it was.
    if (r.failed()) return abi::kResultFalse;
    *arrangement = *r;
    return abi::kResultOk;
  });
}

int32_t GoAudioCanProcessSampleSize(uintptr_t id, int32_t symbolicSampleSize) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioCanProcessSampleSize", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    return resultOf(ref->component->CanProcessSampleSize(symbolicSampleSize));
  });
}

// The return value is the latency itself, so there is no room for an error code: an unknown id
// reads as 0 samples.
uint32_t GoAudioGetLatencySamples(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoAudioGetLatencySamples", [&] {
    componentRef ref = getComponent(id);
    return ref ? ref->component->GetLatencySamples() : uint32_t{0};
  });
}

int32_t GoAudioSetupProcessing(uintptr_t id, abi::ProcessSetup* setup) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioSetupProcessing", [&] {
    componentRef ref = getComponent(id);
    if (!ref || setup == nullptr) return abi::kResultFalse;
    // The host's struct is translated field by field into the core's own type. The copy lives on
    // this stack frame, so the component may use the pointer only during the call.
    vst3::ProcessSetup copy;
    copy.ProcessMode = setup->processMode;
    copy.SymbolicSampleSize = setup->symbolicSampleSize;
    copy.MaxSamplesPerBlock = setup->maxSamplesPerBlock;
    copy.SampleRate = setup->sampleRate;
    return resultOf(ref->component->SetupProcessing(&copy));
  });
}

int32_t GoAudioSetProcessing(uintptr_t id, uint8_t state) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioSetProcessing", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    // Any non-zero state starts processing and 0 stops it.
    return resultOf(ref->component->SetProcessing(state != 0));
  });
}

// The local reference holds the instance for the whole block. An error that Process returns is
// passed on as its code without touching the outputs; silencing is for exceptions only.
int32_t GoAudioProcess(uintptr_t id, abi::ProcessData* data) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoAudioProcess", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    try {
      return resultOf(ref->component->Process(data));
    } catch (...) {
      // Knowing which channels were mapped takes the bus configuration, which is reached through
      // componentImpl. For another kind of component, or without a configuration, the exception
      // just travels on.
      auto* impl = dynamic_cast<componentImpl*>(ref->component.get());
      std::shared_ptr<bus::Configuration> buses = impl != nullptr ? impl->busConfiguration() : nullptr;
      if (buses != nullptr) silenceMappedOutputs(data, *buses);
      throw;  // to the failure frame, which logs it and answers false
    }
  });
}

uint32_t GoAudioGetTailSamples(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoAudioGetTailSamples", [&] {
    componentRef ref = getComponent(id);
    // As with latency, an unknown id has no error code to give and reads as a tail of 0.
    return ref ? ref->component->GetTailSamples() : uint32_t{0};
  });
}

}  // extern "C"

}  // namespace plexa::plugin
