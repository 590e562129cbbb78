/*
 * Turns one edition number into a processor and a descriptor, both read from the same edition
 * record.
 */
#include "sundrift/plugins/distortion/sundrift/shaper_class.h"

#include <string>

#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/program_processor.h"

namespace sundrift {

std::unique_ptr<plexa::framework::Processor> shaperClass::CreateProcessor() {
  std::unique_ptr<processor> p = newProcessor(edition);
  // The wrapper takes ownership of the bare processor, so the caller holds a single object in
  // either case.
  if (!editionFacts(edition).hasPrograms) return p;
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
  const EditionFacts& facts = editionFacts(edition);
  // Edition 1 appends "-2011" here and " (2011 Stereo)" to the name below.
  info.ID += facts.idSuffix;
  info.Name += facts.nameSuffix;
  return info;
}

}  // namespace sundrift
