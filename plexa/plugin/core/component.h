#pragma once
// The operations between the core entry points and the component core that
// runs one plug-in instance, in slot order. An empty error means success;
// the entry points turn any error into the host's false result.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "plexa/vst3/audio_processor.h"
#include "plexa/vst3/component.h"
#include "plexa/vst3/edit_controller.h"
#include "plexa/vst3/records.h"

namespace plexa::plugin {

class EditorView;

class Component {
 public:
  virtual ~Component() = default;

  virtual base::Error ActivateBus(int32_t mediaType, int32_t direction, int32_t index, bool state) = 0;
  virtual base::Error CanProcessSampleSize(int32_t symbolicSampleSize) = 0;
  // Views are made by the edit-controller entry point itself, not through here.
  virtual base::Result<std::shared_ptr<EditorView>> CreateView(std::string_view name) = 0;
  // Speaker arrangements are VST 3 bit sets.
  virtual base::Result<uint64_t> GetBusArrangement(int32_t direction, int32_t index) = 0;
  virtual int32_t GetBusCount(int32_t mediaType, int32_t direction) = 0;
  virtual base::Result<vst3::BusInfo> GetBusInfo(int32_t mediaType, int32_t direction, int32_t index) = 0;
  virtual std::array<uint8_t, 16> GetControllerClassID() = 0;
  virtual uint32_t GetLatencySamples() = 0;
  virtual double GetParamNormalized(uint32_t id) = 0;
  virtual base::Result<std::string> GetParamStringByValue(uint32_t id, double normalized) = 0;
  virtual base::Result<double> GetParamValueByString(uint32_t id, std::string_view text) = 0;
  virtual int32_t GetParameterCount() = 0;
  virtual base::Result<vst3::ParameterInfo> GetParameterInfo(int32_t index) = 0;
  virtual base::Error GetRoutingInfo(vst3::abi::RoutingInfo* input, vst3::abi::RoutingInfo* output) = 0;
  virtual base::Result<std::vector<uint8_t>> GetState() = 0;
  virtual uint32_t GetTailSamples() = 0;
  // The host context is not used.
  virtual base::Error Initialize(vst3::abi::FUnknown* hostContext) = 0;
  virtual double NormalizedParamToPlain(uint32_t id, double normalized) = 0;
  virtual double PlainParamToNormalized(uint32_t id, double plain) = 0;
  // The host's audio thread, once per block.
  virtual base::Error Process(vst3::abi::ProcessData* data) = 0;
  virtual base::Error SetActive(bool state) = 0;
  virtual base::Error SetBusArrangements(std::span<const uint64_t> inputs, std::span<const uint64_t> outputs) = 0;
  // The host's handler is held by the instance's componentWrapper, which the
  // entry point gives it to, not through here.
  virtual base::Error SetComponentHandler(vst3::abi::IComponentHandler* handler) = 0;
  virtual base::Error SetComponentState(std::span<const uint8_t> state) = 0;
  virtual base::Error SetIOMode(int32_t mode) = 0;
  virtual base::Error SetParamNormalized(uint32_t id, double normalized) = 0;
  virtual base::Error SetProcessing(bool state) = 0;
  virtual base::Error SetState(std::span<const uint8_t> state) = 0;
  // Fails for a missing setup.
  virtual base::Error SetupProcessing(const vst3::ProcessSetup* setup) = 0;
  virtual base::Error Terminate() = 0;
};

}  // namespace plexa::plugin
