#pragma once
// The component core: one plug-in instance as VST 3 component, audio
// processor and edit controller at once. It carries each host call into the
// instance's processor and the plug-in model.
//
// Threads: controller and setup calls come from the host's own threads,
// Process from its audio thread. `mu` serialises Terminate, SetActive and
// SetupProcessing; Process takes no lock: it reads the published per-setup
// context through a ContextReader and the flags below atomically.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/plugin/processor.h"
#include "plexa/midi/event.h"
#include "plexa/plugin/core/component.h"
#include "plexa/plugin/core/factory_programs.h"
#include "plexa/plugin/core/published_context.h"
#include "plexa/vst3/events.h"

namespace plexa::plugin {

using framework::HostCall;
using framework::HostCallObserver;
using framework::Processor;

struct componentWrapper;

// The maximum block size until a setup gives a positive one.
inline constexpr int32_t kDefaultMaxBlockSize = 8192;
// The sample rate given to the processor by Initialize.
inline constexpr double kInitializeSampleRate = 48000.0;
// The least room for output note events when there is an event output bus.
inline constexpr int64_t kMinOutputEventCapacity = 128;

inline int64_t hostFlag(bool state) { return state ? 1 : 0; }

// The bus configuration that initialize and setup store and the bus queries
// read, from any thread but the audio thread (blocks use the configuration
// of their published context). A short lock: std::atomic<std::shared_ptr>
// reads its pointer outside the atomic operations in this standard library.
class busConfigSlot {
 public:
  std::shared_ptr<bus::Configuration> load() const {
    std::lock_guard lock(mu);
    return value;
  }
  void store(std::shared_ptr<bus::Configuration> next) {
    std::lock_guard lock(mu);
    value.swap(next);
  }

 private:
  mutable std::mutex mu;
  std::shared_ptr<bus::Configuration> value;
};

class componentImpl final : public Component {
 public:
  // `processor` must be present (newComponent checks it).
  explicit componentImpl(std::unique_ptr<Processor> processor);
  componentImpl(const componentImpl&) = delete;
  componentImpl& operator=(const componentImpl&) = delete;

  // --- Component, in slot order
  base::Error ActivateBus(int32_t mediaType, int32_t direction, int32_t index, bool state) override;
  base::Error CanProcessSampleSize(int32_t symbolicSampleSize) override;
  base::Result<std::shared_ptr<EditorView>> CreateView(std::string_view name) override;
  base::Result<uint64_t> GetBusArrangement(int32_t direction, int32_t index) override;
  int32_t GetBusCount(int32_t mediaType, int32_t direction) override;
  base::Result<vst3::BusInfo> GetBusInfo(int32_t mediaType, int32_t direction, int32_t index) override;
  std::array<uint8_t, 16> GetControllerClassID() override;
  uint32_t GetLatencySamples() override;
  double GetParamNormalized(uint32_t id) override;
  base::Result<std::string> GetParamStringByValue(uint32_t id, double normalized) override;
  base::Result<double> GetParamValueByString(uint32_t id, std::string_view text) override;
  int32_t GetParameterCount() override;
  base::Result<vst3::ParameterInfo> GetParameterInfo(int32_t index) override;
  base::Error GetRoutingInfo(vst3::abi::RoutingInfo* input, vst3::abi::RoutingInfo* output) override;
  base::Result<std::vector<uint8_t>> GetState() override;
  uint32_t GetTailSamples() override;
  base::Error Initialize(vst3::abi::FUnknown* hostContext) override;
  double NormalizedParamToPlain(uint32_t id, double normalized) override;
  double PlainParamToNormalized(uint32_t id, double plain) override;
  base::Error Process(vst3::abi::ProcessData* data) override;
  base::Error SetActive(bool state) override;
  base::Error SetBusArrangements(std::span<const uint64_t> inputs, std::span<const uint64_t> outputs) override;
  base::Error SetComponentHandler(vst3::abi::IComponentHandler* handler) override;
  base::Error SetComponentState(std::span<const uint8_t> state) override;
  base::Error SetIOMode(int32_t mode) override;
  base::Error SetParamNormalized(uint32_t id, double normalized) override;
  base::Error SetProcessing(bool state) override;
  base::Error SetState(std::span<const uint8_t> state) override;
  base::Error SetupProcessing(const vst3::ProcessSetup* setup) override;
  base::Error Terminate() override;

  // --- for the rest of the binding
  Processor& processorRef() const { return *processor; }
  // Set by instance creation right after construction, before the component
  // is shared with any other thread.
  void setPrograms(std::unique_ptr<factoryPrograms> p) { programs = std::move(p); }
  factoryPrograms* factoryProgramState() const { return programs.get(); }
  // Reports a host call to the observer, when the processor is one, on the
  // calling thread.
  void traceHostCall(const HostCall& call) const;
  void traceHostCall(std::string_view method, int64_t a = 0, int64_t b = 0, int64_t c = 0, double f = 0) const {
    if (hostCallObserver != nullptr) traceHostCall(HostCall{method, {a, b, c}, f});
  }

  // The published per-setup context; Process holds it for one block.
  ContextReader acquireContext() { return contexts.acquire(); }
  bool processingOn() const { return processing.load(); }
  double sampleRate() const;
  int32_t maxBlockSizeNow() const { return maxBlockSize.load(); }
  std::shared_ptr<bus::Configuration> busConfiguration() const { return busConfig.load(); }
  bool isActive() const;

  componentWrapper* wrapper = nullptr;  // the instance's host-facing record; never read here

  // Audio-thread scratch of the block path; only Process uses them.
  std::vector<midi::Event> blockEvents;  // the block's converted input events
  int32_t cSampleOffset = 0;             // cells the host-structure accessors write into
  double cValue = 0;
  vst3::abi::Event cEvent{};

 private:
  // The configuration from initialize, or, while there is none, the
  // processor's own (asked again on every call).
  std::shared_ptr<bus::Configuration> buses() const;
  std::shared_ptr<param::Registry> registry() const { return processor->GetParameters(); }
  base::Result<uint64_t> busArrangement(int32_t direction, int32_t index) const;
  std::unique_ptr<SetupContext> buildSetupContext(int32_t blockSize) const;

  std::unique_ptr<Processor> processor;
  HostCallObserver* hostCallObserver = nullptr;
  std::unique_ptr<factoryPrograms> programs;
  ContextPublisher contexts;
  busConfigSlot busConfig;
  std::atomic<uint64_t> sampleRateBits{0};
  std::atomic<bool> processing{false};
  std::atomic<int32_t> maxBlockSize{kDefaultMaxBlockSize};
  bool active = false;      // guarded by mu
  bool terminated = false;  // guarded by mu
  mutable std::mutex mu;
};

// The core for one instance; fails with "component has no processor" for none.
base::Result<std::unique_ptr<componentImpl>> newComponent(std::unique_ptr<Processor> processor);

}  // namespace plexa::plugin
