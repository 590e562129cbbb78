#pragma once
// The processor of editions 1 and 2: the effect's processor with one factory
// program list. Every operation and capability forwards to the wrapped
// processor.

#include <cstdint>
#include <memory>

#include "base/error.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/plugin/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"

namespace sundrift {

class programProcessor : public plexa::framework::Processor,
                         public plexa::framework::ControllerParameterProcessor,
                         public plexa::framework::AutomationParameterProcessor,
                         public plexa::framework::FactoryProgramProvider {
 public:
  // `wrapped` must not be empty.
  explicit programProcessor(std::unique_ptr<processor> wrapped);

  std::shared_ptr<plexa::bus::Configuration> GetBuses() override { return wrapped->GetBuses(); }
  int32_t GetLatencySamples() override { return wrapped->GetLatencySamples(); }
  std::shared_ptr<plexa::param::Registry> GetParameters() override { return wrapped->GetParameters(); }
  int32_t GetTailSamples() override { return wrapped->GetTailSamples(); }
  base::Error Initialize(double sampleRate, int32_t maxBlockSize) override {
    return wrapped->Initialize(sampleRate, maxBlockSize);
  }
  void ProcessAudio(plexa::process::Context& ctx) override { wrapped->ProcessAudio(ctx); }
  base::Error SetActive(bool active) override { return wrapped->SetActive(active); }
  void ControllerParameterChanged(uint32_t id, double normalized) override {
    wrapped->ControllerParameterChanged(id, normalized);
  }
  void AutomationParameterChanged(uint32_t id, double normalized) override {
    wrapped->AutomationParameterChanged(id, normalized);
  }

  // "Factory Programs" with the one program "Default", on the first
  // parameter id after the effect's own.
  plexa::framework::FactoryProgramList FactoryPrograms() override;
  // The one program changes no parameter.
  void ApplyFactoryProgram(int32_t index) override;

  processor& Wrapped() { return *wrapped; }

 private:
  std::unique_ptr<processor> wrapped;
};

}  // namespace sundrift
