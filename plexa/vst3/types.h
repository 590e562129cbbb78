#pragma once
// Scalar types, result codes and interface IDs of the VST 3 binary interface
// as a Linux x86-64 host sees it. Everything under plexa::vst3::abi has the
// host's exact layout.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plexa::vst3::abi {

using tresult = int32_t;
using TBool = uint8_t;
using TChar = char16_t;
using String128 = TChar[128];
using ParamID = uint32_t;
using ParamValue = double;
using TSamples = int64_t;
using SpeakerArrangement = uint64_t;
using TQuarterNotes = double;
using UnitID = int32_t;
using ProgramListID = int32_t;
using MediaType = int32_t;
using BusDirection = int32_t;
using BusType = int32_t;
using IoMode = int32_t;
using CtrlNumber = int16_t;
using FIDString = const char*;
// An interface or class ID as it crosses the boundary: 16 bytes, passed by address.
using TUID = char[16];

inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = 0;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;
inline constexpr tresult kNoInterface = -1;

// A 16-byte interface ID in the Linux (and macOS) order: the four 32-bit
// words one after the other, each most significant byte first.
struct InterfaceID {
  unsigned char bytes[16];

  const char* data() const { return reinterpret_cast<const char*>(bytes); }
};
static_assert(sizeof(InterfaceID) == 16);

constexpr InterfaceID makeInterfaceID(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4) {
  InterfaceID id{};
  const uint32_t words[4] = {w1, w2, w3, w4};
  for (int w = 0; w < 4; ++w) {
    for (int b = 0; b < 4; ++b) {
      id.bytes[w * 4 + b] = static_cast<unsigned char>(words[w] >> (24 - 8 * b));
    }
  }
  return id;
}

// True when the 16 bytes at `iid` are `id`; a null `iid` matches nothing.
inline bool sameInterfaceID(const void* iid, const InterfaceID& id) {
  return iid != nullptr && std::memcmp(iid, id.bytes, sizeof id.bytes) == 0;
}

}  // namespace plexa::vst3::abi
