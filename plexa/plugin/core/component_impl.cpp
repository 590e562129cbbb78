/*
 * Takes one plug-in instance through construction, Initialize, SetupProcessing, SetActive,
 * SetProcessing and Terminate. A setup builds a whole SetupContext first and publishes it last, so
 * a block that already holds the old context keeps it. The sample rate, block size and processing
 * flag are atomics, while mu keeps setup, activation and termination from overlapping. Optional
 * abilities of the processor are found by dynamic_cast, and a processor without one is simply not
 * asked.
 */
#include "plexa/plugin/core/component_impl.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "base/format.h"
#include "plexa/midi/event_queue.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

componentImpl::componentImpl(std::unique_ptr<Processor> p) : processor(std::move(p)) {
  // Checks the member, since the initialiser list has already moved from p and left it null.
  if (!processor) throw std::invalid_argument("componentImpl: no processor");
  std::shared_ptr<param::Registry> params = processor->GetParameters();
  // A borrowed pointer into processor, looked up once; it stays null when the processor is no
  // observer, and tracing then does nothing.
  hostCallObserver = dynamic_cast<HostCallObserver*>(processor.get());
  // Room for as many input events per block as the event queues hold, so
  // the audio thread doesn't grow the list on its first blocks with notes.
  blockEvents.reserve(midi::kDefaultQueueRoom);
  contexts.publish(std::make_unique<SetupContext>(process::NewContext(kDefaultMaxBlockSize, std::move(params))));
}

base::Result<std::unique_ptr<componentImpl>> newComponent(std::unique_ptr<Processor> processor) {
  if (!processor) return base::Error::message("component has no processor");
  return std::make_unique<componentImpl>(std::move(processor));
}

void componentImpl::traceHostCall(const HostCall& call) const {
  if (hostCallObserver != nullptr) hostCallObserver->ObserveHostCall(call);
}

// The rate is held as its bit pattern. The initial zero bits read as 0.0, which stays the answer
// until a setup, because Initialize does not store its 48000.
double componentImpl::sampleRate() const { return std::bit_cast<double>(sampleRateBits.load()); }

bool componentImpl::isActive() const {
  std::lock_guard lock(mu);
  return active;
}

base::Error componentImpl::Initialize(vst3::abi::FUnknown*) {
  traceHostCall(hostcall::kComponentInitialize);
  // A failure returns before busConfig is written, so an earlier configuration stays in place.
  if (base::Error err = processor->Initialize(kInitializeSampleRate, maxBlockSize.load()); err.failed()) return err;
  busConfig.store(processor->GetBuses());
  return {};
}

base::Error componentImpl::Terminate() {
  traceHostCall(hostcall::kComponentTerminate);
  auto* terminating = dynamic_cast<framework::TerminatingProcessor*>(processor.get());
  if (terminating == nullptr) return {};
  std::lock_guard lock(mu);
  // terminated is set after a success, so a failed Terminate is tried again by the next call,
  // while calls after a success no longer reach the processor.
  if (terminated) return {};
  if (base::Error err = terminating->Terminate(); err.failed()) return err;
  terminated = true;
  return {};
}

std::array<uint8_t, 16> componentImpl::GetControllerClassID() {
  traceHostCall(hostcall::kComponentGetControllerClassId);
  return {};
}

base::Error componentImpl::SetIOMode(int32_t mode) {
  traceHostCall(hostcall::kComponentSetIoMode, mode);
  return {};
}

base::Error componentImpl::SetActive(bool state) {
  traceHostCall(hostcall::kComponentSetActive, hostFlag(state));
  std::lock_guard lock(mu);
  // Stored before the processor is asked, so isActive gives the requested state even when the
  // processor then fails.
  active = state;
  if (!state) {
    // Hosts deactivate with processing off, so no block holds the context;
    // one that still runs is waited for rather than written under.
    contexts.withExclusive([](SetupContext& current) {
      current.ctx.ResetParameterChanges();
      current.ctx.ClearAllEvents();
    });
  }
  // Runs with mu held, so the processor must not call isActive, SetActive, SetupProcessing or
  // Terminate from here on the same thread.
  return processor->SetActive(state);
}

namespace {

// One empty bus view per audio bus of a direction, with room for its
// channels; returns the direction's total channel count.
int64_t addBusViews(std::vector<process::BusBuffers>& views, std::vector<process::BusBuffers>& chunkViews,
                    const bus::Configuration& config, bus::Direction direction) {
  // A negative count becomes zero; cast to size_t it would ask for an enormous reserve.
  const int32_t count = std::max(config.GetBusCount(bus::MediaType::Audio, direction), 0);
  views.reserve(static_cast<size_t>(count));
  chunkViews.reserve(static_cast<size_t>(count));
  int64_t channels = 0;
  for (int32_t i = 0; i < count; ++i) {
    std::optional<bus::Info> info = config.GetBusInfo(bus::MediaType::Audio, direction, i);
    // An index without info gets no view in either list, so the two lists stay parallel but can be
    // shorter than count.
    if (!info) continue;
    const int64_t n = std::max<int64_t>(info->ChannelCount, 0);
    channels += n;
    process::BusBuffers view;
    view.Channels.reserve(static_cast<size_t>(n));
    view.BusInfo = std::make_shared<const bus::Info>(*info);
    process::BusBuffers chunkView;
    chunkView.Channels.reserve(static_cast<size_t>(n));
    views.push_back(std::move(view));
    chunkViews.push_back(std::move(chunkView));
  }
  return channels;
}

}  // namespace

std::unique_ptr<SetupContext> componentImpl::buildSetupContext(int32_t blockSize) const {
  auto next = std::make_unique<SetupContext>(process::NewContext(blockSize, registry()));
  std::shared_ptr<bus::Configuration> config = busConfig.load();
  // With no configuration the context goes out without bus views, channel room or a note output
  // bus.
  if (!config) return next;

  process::Context& ctx = next->ctx;
  ctx.Buses = std::make_unique<process::MultiBusContext>(process::NewMultiBusContext(config));
  const int64_t inputChannels =
      addBusViews(ctx.Buses->InputBuses, next->chunkInputBuses, *config, bus::Direction::Input);
  const int64_t outputChannels =
      addBusViews(ctx.Buses->OutputBuses, next->chunkOutputBuses, *config, bus::Direction::Output);
  ctx.Input.reserve(static_cast<size_t>(inputChannels));
  ctx.Output.reserve(static_cast<size_t>(outputChannels));
  next->chunkInput.reserve(static_cast<size_t>(inputChannels));
  next->chunkOutput.reserve(static_cast<size_t>(outputChannels));

  std::optional<bus::Info> noteBus = config->GetBusInfo(bus::MediaType::Event, bus::Direction::Output, 0);
  if (noteBus) {
    next->noteOutputBus = std::make_shared<const bus::Info>(*noteBus);
    int64_t capacity = kMinOutputEventCapacity;
    if (auto* provider = dynamic_cast<framework::OutputEventCapacityProvider*>(processor.get())) {
      // The provider can raise the room but not take it below the minimum: 500 stays 500, while 5
      // or -1 becomes 128.
      capacity = std::max(provider->OutputEventCapacity(blockSize), kMinOutputEventCapacity);
      ctx.ReserveOutputEvents(capacity);
    }
    next->outputEvents.reserve(static_cast<size_t>(capacity));
  }
  return next;
}

base::Error componentImpl::SetupProcessing(const vst3::ProcessSetup* setup) {
  std::lock_guard lock(mu);
  if (setup == nullptr) return base::Error::message("setup processing: nil process setup");
  // Traced after the null check because the report reads the setup's fields.
  traceHostCall(hostcall::kAudioSetupProcessing, setup->MaxSamplesPerBlock, setup->ProcessMode,
                setup->SymbolicSampleSize, setup->SampleRate);
  // Rate and block size are stored before the processor is asked. If its Initialize fails, they
  // keep the new values while the published context is still the old one.
  sampleRateBits.store(std::bit_cast<uint64_t>(setup->SampleRate));
  // Zero or a negative size keeps the last positive one: after 512, a setup with -7 still runs at
  // 512.
  if (setup->MaxSamplesPerBlock > 0) maxBlockSize.store(setup->MaxSamplesPerBlock);
  const int32_t blockSize = maxBlockSize.load();
  if (base::Error err = processor->Initialize(setup->SampleRate, blockSize); err.failed())
    return base::errorf("setup processing: initialize processor: %w", err);
  // A configuration that is already stored is kept; the processor is asked when there is none.
  if (!busConfig.load()) busConfig.store(processor->GetBuses());
  contexts.publish(buildSetupContext(blockSize));
  return {};
}

base::Error componentImpl::SetProcessing(bool state) {
  traceHostCall(hostcall::kAudioSetProcessing, hostFlag(state));
  if (auto* p = dynamic_cast<framework::ProcessingStateProcessor*>(processor.get())) {
    // A refusal leaves both the flag and the program state as they were.
    if (base::Error err = p->SetProcessing(state); err.failed()) return err;
  }
  // Bit 31 of the selection word is set whenever the flag reads true.
  if (state && programs) programs->markProcessing();
  processing.store(state);
  // Cleared after the flag goes down, the reverse of the start; clearing first would leave a
  // moment with the flag true and the bit gone.
  if (!state && programs) programs->clearProcessing();
  return {};
}

base::Result<std::shared_ptr<EditorView>> componentImpl::CreateView(std::string_view) {
  return vst3::NewError(vst3::Error::NotImplemented);
}

base::Error componentImpl::GetRoutingInfo(vst3::abi::RoutingInfo*, vst3::abi::RoutingInfo*) {
  return vst3::NewError(vst3::Error::NotImplemented);
}

base::Error componentImpl::SetComponentHandler(vst3::abi::IComponentHandler*) {
  return vst3::NewError(vst3::Error::NotImplemented);
}

base::Error componentImpl::SetComponentState(std::span<const uint8_t> state) { return SetState(state); }

}  // namespace plexa::plugin
