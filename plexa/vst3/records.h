#pragma once
// Plain records exchanged between the component core and the entry points,
// which copy them to and from the host's structures (plexa::vst3::abi).

#include <cstdint>
#include <string>

namespace plexa::vst3 {

struct ProcessSetup {
  int32_t ProcessMode = 0;
  int32_t SymbolicSampleSize = 0;
  int32_t MaxSamplesPerBlock = 0;
  double SampleRate = 0;
};

struct BusInfo {
  int32_t MediaType = 0;
  int32_t Direction = 0;
  int32_t ChannelCount = 0;
  std::string Name;
  int32_t BusType = 0;
  uint32_t Flags = 0;
};

struct ParameterInfo {
  uint32_t ID = 0;
  std::string Title;
  std::string ShortTitle;
  std::string Units;
  int32_t StepCount = 0;
  double DefaultValue = 0;
  int32_t UnitID = 0;
  int32_t Flags = 0;
};

}  // namespace plexa::vst3
