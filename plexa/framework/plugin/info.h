#pragma once
// The description of a plug-in class and its class ID, derived from the
// identifier text so the same identifier always gives the same class ID.

#include <array>
#include <cstdint>
#include <string>

#include "base/error.h"

namespace plexa::framework {

using ClassID = std::array<uint8_t, 16>;

struct Info {
  std::string ID;  // unique identifier text; the class ID is derived from it
  std::string Name;
  // Version and Category (a sub-category such as "Fx|Distortion") describe
  // the class here only: the factory offers just its first interface, whose
  // class record has no field for either, so hosts never see them.
  std::string Version;
  std::string Vendor;
  std::string Category;

  // The MD5 digest of ID's bytes with the version nibble set to 4 and the
  // variant bits to 10, in digest byte order. Depends on ID only.
  ClassID UID() const;
  // Fails for an empty ID.
  base::Error ValidateUID() const;
};

}  // namespace plexa::framework
