/*
 * Turns identifier text into a fixed 16-byte class ID by hashing it and overwriting six of its
 * bits.
 */
#include "plexa/framework/plugin/info.h"

#include "base/md5.h"

namespace plexa::framework {

namespace {

ClassID generateDeterministicUID(std::string_view id) {
  ClassID uid = base::md5(id);
  uid[6] = uint8_t((uid[6] & 0x0F) | 0x40);
  // Keeps the low six bits: a digest byte 0xD6 becomes 0x96.
  uid[8] = uint8_t((uid[8] & 0x3F) | 0x80);
  return uid;
}

}  // namespace

ClassID Info::UID() const { return generateDeterministicUID(ID); }

base::Error Info::ValidateUID() const {
  if (ID.empty()) return base::Error::message("plugin ID cannot be empty");
  return {};
}

}  // namespace plexa::framework
