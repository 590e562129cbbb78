#pragma once
// A plug-in instance made and driven as a host does it: through the
// module's factory and the instance's interface tables, never through the
// component core directly. The fuzz targets link one plug-in module in.

#include <cstdint>
#include <string>
#include <vector>

#include "plexa/vst3/abi.h"

namespace sundrift::fuzz {

namespace abi = plexa::vst3::abi;

class HostedPlugin {
 public:
  // The class at `classIndex` of the module's factory, initialised; aborts
  // when it can't be made.
  explicit HostedPlugin(int32_t classIndex);
  ~HostedPlugin();
  HostedPlugin(const HostedPlugin&) = delete;
  HostedPlugin& operator=(const HostedPlugin&) = delete;

  static int32_t classCount();

  abi::IComponent* component = nullptr;
  abi::IAudioProcessor* processor = nullptr;
  abi::IEditController* controller = nullptr;

  // Parameter ids in the controller's order.
  const std::vector<uint32_t>& parameterIds() const { return ids; }
  double value(uint32_t id) const { return controller->vtbl->getParamNormalized(controller, id); }

 private:
  std::vector<uint32_t> ids;
};

}  // namespace sundrift::fuzz
