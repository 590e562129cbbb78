#pragma once
// What a plug-in's audio processor offers the binding. Further capabilities
// are separate interfaces (capabilities.h) that the binding looks for with
// dynamic_cast when it needs them.

#include <cstdint>
#include <memory>

#include "base/error.h"
#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/process/context.h"

namespace plexa::framework {

class Processor {
 public:
  virtual ~Processor() = default;

  virtual std::shared_ptr<bus::Configuration> GetBuses() = 0;
  virtual int32_t GetLatencySamples() = 0;
  virtual std::shared_ptr<param::Registry> GetParameters() = 0;
  virtual int32_t GetTailSamples() = 0;
  virtual base::Error Initialize(double sampleRate, int32_t maxBlockSize) = 0;
  // Runs on the audio thread: must not allocate, lock or wait.
  virtual void ProcessAudio(process::Context& ctx) = 0;
  virtual base::Error SetActive(bool active) = 0;
};

}  // namespace plexa::framework
