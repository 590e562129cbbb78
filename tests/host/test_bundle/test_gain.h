#pragma once
// The test bundle's processor: a stereo gain whose parameters also steer
// the capabilities a host test needs to reach through the binary interface.
//
//   Gain (id 0): output = input * 2 * normalised value; default 0.5 (unity).
//     Above 0.75 the processor reports 64 samples of latency.
//   Fail (id 1): from 0.5 on, each chunk first writes its output and then
//     throws, so a caller sees whether half-processed samples escape.
//   Program (id 2, full class only): "Unity", "Half", "Silent" set Gain to
//     0.5, 0.25 and 0.
//
// The full class also has a note input and a note output bus, echoes every
// input note an octave up to the output, and maps MIDI controller 7 and
// pitch bend to Gain and controller 1 to an id no parameter has. A Gain
// edit from the controller that crosses 0.75 reports a latency change.

#include <cstdint>
#include <memory>

#include "plexa/framework/plugin/base_processor.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/plugin/registry/class_registry.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace testbundle {

class GainClass final : public plexa::plugin::Plugin {
 public:
  explicit GainClass(bool full) : full(full) {}
  std::unique_ptr<plexa::framework::Processor> CreateProcessor() override;
  plexa::framework::Info GetInfo() override;

 private:
  bool full;
};

}  // namespace testbundle
