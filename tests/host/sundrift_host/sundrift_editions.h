#pragma once
// What a host must find in the Sundrift bundle, written out by hand: the
// three classes, their 16-byte class IDs, buses and parameters.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plexa/vst3/abi.h"

namespace sundrifthost {

namespace abi = plexa::vst3::abi;

struct ParameterExpectation {
  uint32_t id;
  std::string title;
  std::string units;
  int32_t stepCount;
  double defaultNormalized;
  int32_t flags;
  double min;  // plain range
  double max;
};

struct Edition {
  const char* classIdentifier;  // what the class ID is derived from
  std::array<unsigned char, 16> cid;
  const char* name;
  int32_t channels;
  const char* inputBus;
  const char* outputBus;
  std::vector<ParameterExpectation> parameters;  // registration order
};

// MD5 of the identifier with the version nibble 4 and the variant bits 10.
inline const std::array<Edition, 3>& editions() {
  static const std::array<Edition, 3> all{{
      {"com.quillon.sundrift",
       {0x43, 0x40, 0x9a, 0xc4, 0x3b, 0x52, 0x41, 0xeb, 0x9f, 0x8a, 0xe9, 0xd3, 0xd6, 0x8f, 0x57, 0xff},
       "Sundrift",
       2,
       "Stereo In",
       "Stereo Out",
       {{0, "Oversampling", "", 0, 0.0, 1, 1, 8},
        {1, "Gain", "dB", 0, 0.7, 1, -15, 15},
        {2, "Type", "", 0, 0.0, 1, 0, 14}}},
      {"com.quillon.sundrift-2011",
       {0x04, 0x1e, 0xd6, 0xa9, 0xcc, 0x2d, 0x49, 0x3e, 0x81, 0x65, 0x6e, 0xae, 0x3a, 0x61, 0x3f, 0x03},
       "Sundrift (2011 Stereo)",
       2,
       "Stereo In",
       "Stereo Out",
       {{0, "Oversampling", "", 0, 0.0, 1, 1, 16},
        {1, "OS Order", "", 0, 1.0, 1, 1, 16},
        {2, "Gain", "dB", 0, 0.7, 1, -15, 15},
        {3, "Type", "", 0, 0.0, 1, 0, 24},
        {4, "Program", "", 0, 0.0, 0x8009, 0, 0}}},
      {"com.quillon.sundrift-plugin-match",
       {0xad, 0x1d, 0x6d, 0x2c, 0x2d, 0x1d, 0x4c, 0x68, 0x96, 0x3b, 0x06, 0xdc, 0x0e, 0x02, 0x47, 0x3c},
       "Sundrift (Plugin Match)",
       1,
       "Mono In",
       "Mono Out",
       {{0, "Oversampling", "", 0, 0.0, 1, 1, 16},
        {1, "OS Order", "", 0, 1.0, 1, 1, 16},
        {2, "Gain", "dB", 0, 0.7, 1, -15, 15},
        {3, "Program", "", 0, 0.0, 0x8009, 0, 0}}},
  }};
  return all;
}

inline std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A zero-terminated UTF-16 field as ASCII (every text of the effect is).
inline std::string ascii(const abi::TChar* field, size_t units = 128) {
  std::string s;
  for (size_t i = 0; i < units && field[i] != 0; ++i) s.push_back(static_cast<char>(field[i]));
  return s;
}

}  // namespace sundrifthost
