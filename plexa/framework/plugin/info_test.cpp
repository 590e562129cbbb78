/*
 * Pins the class ID derivation to exact byte values, then checks which fields feed it and which
 * identifiers pass validation. A change to the hash, the byte order or the bit masks would alter
 * existing class IDs and fail the table test.
 */
#include "plexa/framework/plugin/info.h"

#include <gtest/gtest.h>

namespace plexa::framework {
namespace {

Info withID(const char* id) {
  Info info;
  info.ID = std::string(id);
  return info;
}

TEST(Info, ClassIDsOfKnownIdentifiers) {
  struct Case {
    const char* id;
    ClassID uid;
  };
  // MD5 of the identifier with byte 6 = (b & 0x0F) | 0x40 and byte 8 = (b & 0x3F) | 0x80.
  const Case kCases[] = {
      {"abc", {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0, 0x96, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72}},
      {"Sundrift", {0x19, 0x86, 0xF4, 0xB5, 0x54, 0x05, 0x44, 0xAB, 0xA9, 0x41, 0xFD, 0xE8, 0xCE, 0x3B, 0x17, 0x66}},
      {"Quillon Sundrift (Plugin Match)",
       {0xFD, 0x45, 0x7B, 0x62, 0x59, 0x0F, 0x4E, 0xEC, 0xAC, 0x78, 0x68, 0x48, 0x30, 0xCB, 0xD8, 0x25}},
      {"caf\xC3\xA9", {0x07, 0x11, 0x7F, 0xE4, 0xA1, 0xEB, 0x45, 0x44, 0x96, 0x5D, 0xC1, 0x95, 0x73, 0x18, 0x3D, 0xA2}},
      {"", {0xD4, 0x1D, 0x8C, 0xD9, 0x8F, 0x00, 0x42, 0x04, 0xA9, 0x80, 0x09, 0x98, 0xEC, 0xF8, 0x42, 0x7E}},
  };
  for (const Case& c : kCases) {
    // The identifier is added to the message because all cases share this one expectation.
    EXPECT_EQ(withID(c.id).UID(), c.uid) << c.id;
  }
}

TEST(Info, ClassIDDependsOnTheIdentifierOnly) {
  Info a{"com.example.fx", "One", "1.0.0", "Quillon", "Fx"};
  // Differs from the first in every field but the identifier; the third differs from it in the
  // identifier alone, by one character.
  Info b{"com.example.fx", "Other", "2.0", "Someone", "Fx|Distortion"};
  Info c{"com.example.fx2", "One", "1.0.0", "Quillon", "Fx"};
  EXPECT_EQ(a.UID(), b.UID());
  EXPECT_NE(a.UID(), c.UID());
}

TEST(Info, ValidateUID) {
  Info info;
  base::Error err = info.ValidateUID();
  EXPECT_TRUE(err.failed());
  EXPECT_EQ(err.text(), "plugin ID cannot be empty");
  EXPECT_TRUE(withID("x").ValidateUID().ok());
  // Only emptiness is rejected, so a single space passes.
  EXPECT_TRUE(withID(" ").ValidateUID().ok());
}

}  // namespace
}  // namespace plexa::framework
