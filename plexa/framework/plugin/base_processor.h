#pragma once
// Everything of a `Processor` but the audio processing itself. A concrete
// processor derives from it and adds ProcessAudio.

#include <cstdint>
#include <functional>
#include <memory>

#include "base/error.h"
#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/plugin/processor.h"

namespace plexa::framework {

class BaseProcessor : public Processor {
 public:
  // Without a configuration the processor has the Stereo layout. The
  // parameter registry starts empty.
  explicit BaseProcessor(std::shared_ptr<bus::Configuration> buses = nullptr);

  std::shared_ptr<bus::Configuration> GetBuses() override { return buses; }
  int32_t GetLatencySamples() override { return 0; }
  std::shared_ptr<param::Registry> GetParameters() override { return params; }
  int32_t GetTailSamples() override { return 0; }
  // Stores the rate, then runs the initialise hook when there is one.
  base::Error Initialize(double sampleRate, int32_t maxBlockSize) override;
  // On deactivation the reset hook runs first; then the activation hook.
  base::Error SetActive(bool active) override;

  // The rate of the last Initialize; 0 before.
  double SampleRate() const { return sampleRate; }

 protected:
  void OnInitialize(std::function<base::Error(double sampleRate, int32_t maxBlockSize)> hook);
  void OnSetActive(std::function<base::Error(bool active)> hook);
  void OnReset(std::function<void()> hook);

 private:
  std::shared_ptr<param::Registry> params;
  std::shared_ptr<bus::Configuration> buses;
  double sampleRate = 0;
  std::function<base::Error(double, int32_t)> onInitialize;
  std::function<base::Error(bool)> onSetActive;
  std::function<void()> onReset;
};

}  // namespace plexa::framework
