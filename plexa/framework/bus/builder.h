#pragma once
// Assembles and checks a bus configuration. Validation stops at the first
// problem it finds.

#include <cstdint>
#include <string>

#include "base/error.h"
#include "plexa/framework/bus/configuration.h"

namespace plexa::bus {

inline constexpr int32_t kMaxChannelCount = 32;

class Builder {
 public:
  Builder() = default;
  // Continues assembling `config`.
  explicit Builder(Configuration config);

  Builder& WithAudioInput(std::string name, int32_t channelCount);
  Builder& WithAudioOutput(std::string name, int32_t channelCount);
  Builder& WithStereoInput(std::string name);
  Builder& WithStereoOutput(std::string name);
  Builder& WithMonoInput(std::string name);
  Builder& WithMonoOutput(std::string name);

  base::Error Validate() const;
  base::Result<Configuration> Build() const;
  // For fixed layouts: a validation failure throws `std::logic_error` with
  // the validation error's text.
  Configuration MustBuild() const;

 private:
  Configuration config;
};

// An empty configuration to assemble.
Builder NewBuilder();

}  // namespace plexa::bus
