// Buses, speaker arrangements, sample size, latency and tail as the host
// asks for them. None of these takes the component's mutex.

#include "base/format.h"
#include "plexa/framework/bus/errors.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/core/speaker_arrangement.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

namespace {

// Host values other than the known kinds select no bus; they are passed on
// as they are, the configuration's lookups reject them.
bus::MediaType mediaTypeOf(int32_t v) { return static_cast<bus::MediaType>(v); }
bus::Direction directionOf(int32_t v) { return static_cast<bus::Direction>(v); }

}  // namespace

// Loads busConfig once and returns a shared pointer, so the configuration stays alive for the
// whole call. While busConfig is empty, as before Initialize, the processor is asked each time.
// The result can still be null, so callers check it.
std::shared_ptr<bus::Configuration> componentImpl::buses() const {
  std::shared_ptr<bus::Configuration> config = busConfig.load();
  return config ? config : processor->GetBuses();
}

int32_t componentImpl::GetBusCount(int32_t mediaType, int32_t direction) {
  traceHostCall(hostcall::kComponentGetBusCount, mediaType, direction);
  std::shared_ptr<bus::Configuration> config = buses();
  return config ? config->GetBusCount(mediaTypeOf(mediaType), directionOf(direction)) : 0;
}

// Translates the configuration's entry into the host's structure. A missing configuration and a
// missing bus give the same NotImplemented error, unlike the arrangement queries, which answer
// ErrBusNotFound.
base::Result<vst3::BusInfo> componentImpl::GetBusInfo(int32_t mediaType, int32_t direction, int32_t index) {
  traceHostCall(hostcall::kComponentGetBusInfo, mediaType, direction, index);
  std::shared_ptr<bus::Configuration> config = buses();
  if (!config) return vst3::NewError(vst3::Error::NotImplemented);
  std::optional<bus::Info> found = config->GetBusInfo(mediaTypeOf(mediaType), directionOf(direction), index);
  if (!found) return vst3::NewError(vst3::Error::NotImplemented);
  vst3::BusInfo info;
  info.MediaType = static_cast<int32_t>(found->MediaType);
  info.Direction = static_cast<int32_t>(found->Direction);
  info.ChannelCount = found->ChannelCount;
  info.Name = found->Name;
  info.BusType = static_cast<int32_t>(found->BusType);
  // Takes the default, not the live state: a bus switched off through ActivateBus still reports
  // kDefaultActive if it starts active.
  info.Flags = found->DefaultActive() ? vst3::abi::kDefaultActive : 0;
  return info;
}

base::Error componentImpl::ActivateBus(int32_t mediaType, int32_t direction, int32_t index, bool state) {
  traceHostCall(hostcall::kComponentActivateBus, mediaType, direction, index, state ? 1.0 : 0.0);
  // Reads busConfig directly instead of calling buses(). Without the stored configuration the call
  // fails with ErrBusNotFound and the processor's own buses are not touched.
  std::shared_ptr<bus::Configuration> config = busConfig.load();
  if (!config) return bus::ErrBusNotFound;
  return config->SetBusActive(mediaTypeOf(mediaType), directionOf(direction), index, state);
}

// The untraced part of GetBusArrangement. SetBusArrangements calls it once per bus, and going
// through the public method would report host calls that the host never made. It looks up audio
// buses only, and the mask follows from the channel count: two channels give 0x3.
base::Result<uint64_t> componentImpl::busArrangement(int32_t direction, int32_t index) const {
  std::shared_ptr<bus::Configuration> config = buses();
  if (!config) return bus::ErrBusNotFound;
  std::optional<bus::Info> found = config->GetBusInfo(bus::MediaType::Audio, directionOf(direction), index);
  if (!found) return bus::ErrBusNotFound;
  return speakerArrangement(found->ChannelCount);
}

base::Result<uint64_t> componentImpl::GetBusArrangement(int32_t direction, int32_t index) {
  traceHostCall(hostcall::kAudioGetBusArrangement, direction, index);
  return busArrangement(direction, index);
}

// Succeeds only if the proposal equals the current layout in bus count, order and speaker masks.
// With no configuration both counts are zero, so two empty lists are accepted and anything else is
// refused.
base::Error componentImpl::SetBusArrangements(std::span<const uint64_t> inputs, std::span<const uint64_t> outputs) {
  traceHostCall(hostcall::kAudioSetBusArrangements, static_cast<int64_t>(inputs.size()),
                static_cast<int64_t>(outputs.size()));
  // Only the fixed layout is accepted; nothing is stored.
  std::shared_ptr<bus::Configuration> config = buses();
  const auto matches = [&](std::span<const uint64_t> given, bus::Direction direction) {
    const int32_t count = config ? config->GetBusCount(bus::MediaType::Audio, direction) : 0;
    // A negative count is treated as zero before the conversion, because -1 as size_t would be a
    // huge number. Comparing sizes first also keeps every index in the loop within the configured
    // buses.
    if (given.size() != static_cast<size_t>(count < 0 ? 0 : count)) return false;
    for (size_t j = 0; j < given.size(); ++j) {
      base::Result<uint64_t> want = busArrangement(static_cast<int32_t>(direction), static_cast<int32_t>(j));
      // Masks must be identical, not merely overlap: 0x7 for a stereo bus is refused because 0x3
      // is wanted.
      if (want.failed() || *want != given[j]) return false;
    }
    return true;
  };
  // The outputs are compared only if the inputs matched; either mismatch gives the same
  // InvalidArgument.
  if (!matches(inputs, bus::Direction::Input) || !matches(outputs, bus::Direction::Output))
    return vst3::NewError(vst3::Error::InvalidArgument);
  return {};
}

base::Error componentImpl::CanProcessSampleSize(int32_t symbolicSampleSize) {
  traceHostCall(hostcall::kAudioCanProcessSampleSize, symbolicSampleSize);
  if (symbolicSampleSize != vst3::abi::kSample32) return vst3::NewError(vst3::Error::NotImplemented);
  return {};
}

// The cast keeps the bit pattern, so a processor that returns -1 makes the host see 4294967295.
uint32_t componentImpl::GetLatencySamples() {
  traceHostCall(hostcall::kAudioGetLatencySamples);
  return static_cast<uint32_t>(processor->GetLatencySamples());
}

// Converted like the latency: non-negative values pass unchanged, negative ones wrap to large
// numbers.
uint32_t componentImpl::GetTailSamples() {
  traceHostCall(hostcall::kAudioGetTailSamples);
  return static_cast<uint32_t>(processor->GetTailSamples());
}

}  // namespace plexa::plugin
