#include "sundrift/plugins/distortion/sundrift/shaper_class.h"

#include <string>

#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/program_processor.h"

namespace sundrift {

std::unique_ptr<plexa::framework::Processor> shaperClass::CreateProcessor() {
  std::unique_ptr<processor> p = newProcessor(edition);
  if (edition == 0) return p;
  return std::make_unique<programProcessor>(std::move(p));
}

plexa::framework::Info shaperClass::GetInfo() {
  plexa::framework::Info info{
      .ID = kClassIDBase,
      .Name = "Sundrift",
      .Version = "1.0.0",
      .Vendor = "Quillon",
      .Category = "Fx|Distortion",
  };
  if (edition == 1) {
    info.ID += "-2011";
    info.Name += " (2011 Stereo)";
  } else if (edition == 2) {
    info.ID += "-plugin-match";
    info.Name += " (Plugin Match)";
  }
  return info;
}

}  // namespace sundrift
