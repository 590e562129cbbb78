#include "sundrift/plugins/distortion/sundrift/program_processor.h"

#include <stdexcept>
#include <utility>

namespace sundrift {

programProcessor::programProcessor(std::unique_ptr<processor> p) : wrapped(std::move(p)) {
  if (wrapped == nullptr) throw std::invalid_argument("sundrift: programProcessor needs a processor");
}

plexa::framework::FactoryProgramList programProcessor::FactoryPrograms() {
  // The effect's own parameters only: the binding registers the Program
  // parameter in the same registry.
  return {
      .ID = 1,
      .Name = "Factory Programs",
      .ParameterID = static_cast<uint32_t>(wrapped->Controls().size()),
      .Names = {"Default"},
      .DefaultIndex = 0,
  };
}

void programProcessor::ApplyFactoryProgram(int32_t) {}

}  // namespace sundrift
