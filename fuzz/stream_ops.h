#pragma once
// Input layout of the stream target.
//
//   setup  u8: kSeekable, kHostStream
//   host stream only: script (see HostScript)
//   then operations until the input ends: op u8 (mod kOpCount), its arguments

#include <cstdint>

#include "fuzz/fuzz_input.h"

namespace sundrift::fuzz::streamops {

inline constexpr uint8_t kSeekable = 1;    // the memory stream can seek and tell
inline constexpr uint8_t kHostStream = 2;  // the wrapper runs over a scripted host stream

enum Op : uint8_t {
  kRead,          // i16 count, u8 flags (1: null buffer, 2: null cell)
  kWrite,         // u8 flags (1: null buffer, 2: null cell, 4: filled run), bytes
  kSeek,          // position, u8 mode, u8 flags (2: null cell)
  kTell,          // u8 flags (2: null cell)
  kWrapRead,      // u16 count
  kWrapWrite,     // u8 flags (4: filled run), bytes
  kWrapSeek,      // position, u8 mode
  kWrapTell,      //
  kWrapReadAll,   //
  kQuery,         // u8 which (0 FUnknown, 1 IBStream, 2 16 bytes follow, 3 none), u8 flags (2: null out)
  kAddRefRelease, //
  kNullSelf,      //
  kOpCount,
};

inline constexpr uint8_t kNullBuffer = 1;
inline constexpr uint8_t kNullCell = 2;
inline constexpr uint8_t kFilledRun = 4;  // the bytes are: u16 length, u8 fill value

// Positions: u8 kind, then 0: i16; 1: i64; 2: u8 below INT64_MAX; 3: i16 around 2^40.
inline int64_t position(Input& in) {
  switch (in.u8() % 4) {
    case 0: return static_cast<int16_t>(in.u16());
    case 1: return in.i64();
    case 2: return INT64_MAX - in.u8();
    default: return (int64_t{1} << 40) + static_cast<int16_t>(in.u16());
  }
}
inline void putSmallPosition(Output& out, int16_t p) { out.u8(0).u16(static_cast<uint16_t>(p)); }
inline void putPosition(Output& out, int64_t p) { out.u8(1).i64(p); }

// The scripted host stream: u8 max read per call (0: no limit), u8 max write
// per call (0: no limit), u8 flags (see below), u8 fail on call, then for
// each lie flag its value as an i16 (kLieHuge: 2^40 instead; read counts
// stay below 4096 or are INT32_MAX).
inline constexpr uint8_t kUnseekable = 1;
inline constexpr uint8_t kLieRead = 2;
inline constexpr uint8_t kLieWritten = 4;
inline constexpr uint8_t kLieSeek = 8;
inline constexpr uint8_t kLieTell = 16;
inline constexpr uint8_t kLeaveCellsUnset = 32;
inline constexpr uint8_t kLieHuge = 64;

}  // namespace sundrift::fuzz::streamops
