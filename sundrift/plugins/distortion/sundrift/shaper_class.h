#pragma once
// One plug-in class of the effect per edition.

#include <cstdint>
#include <memory>

#include "plexa/framework/plugin/info.h"
#include "plexa/framework/plugin/processor.h"
#include "plexa/plugin/registry/class_registry.h"

namespace sundrift {

// The vendor's reverse-domain prefix; the class identifiers follow from it.
inline constexpr const char* kClassIDBase = "com.quillon.sundrift";

class shaperClass : public plexa::plugin::Plugin {
 public:
  explicit shaperClass(std::uint8_t edition) : edition(edition) {}

  // The edition's processor, wrapped with its factory program list when the
  // edition has one.
  std::unique_ptr<plexa::framework::Processor> CreateProcessor() override;
  // The edition's suffixes after the identifier and the name; an unknown
  // edition is described as edition 0.
  plexa::framework::Info GetInfo() override;

  std::uint8_t Edition() const { return edition; }

 private:
  std::uint8_t edition;
};

}  // namespace sundrift
