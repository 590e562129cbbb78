#pragma once
// One plug-in class of the effect per edition.

#include <cstdint>
#include <memory>

#include "plexa/framework/plugin/info.h"
#include "plexa/framework/plugin/processor.h"
#include "plexa/plugin/class_registry.h"

namespace sundrift {

// The vendor's reverse-domain prefix; the class identifiers follow from it.
inline constexpr const char* kClassIDBase = "com.quillon.sundrift";

class shaperClass : public plexa::plugin::Plugin {
 public:
  explicit shaperClass(std::uint8_t edition) : edition(edition) {}

  // Edition 0's processor itself; for the other editions the processor
  // wrapped with its factory program list.
  std::unique_ptr<plexa::framework::Processor> CreateProcessor() override;
  // Edition 1 and 2 add their suffixes to the identifier and the name; any
  // other edition is described as edition 0.
  plexa::framework::Info GetInfo() override;

  std::uint8_t Edition() const { return edition; }

 private:
  std::uint8_t edition;
};

}  // namespace sundrift
