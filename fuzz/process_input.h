#pragma once
// Input layout of the process target: one instance set up, then blocks.
//
//   u8  class index (mod count)
//   u8  setup flags: kSetup, kActivate, kProcessing, kSetup64
//   u16 maximum block size of the setup (as i16: may be 0 or negative)
//   u8  sample rate choice (mod 6)
//   then, until the input ends, one step: u8 kind (mod kStepCount)
//     kBlock:   see Block below
//     kToggle:  u8 which (0 processing, 1 active, 2 a bus, 3 setup again),
//               u8 on, u8 bus (for a setup: the sample rate choice), and
//               for a setup an i16 maximum block size
//     kEdit:    u8 parameter index, f64 normalised value (setParamNormalized)
//
// Block:
//   i16 numSamples, u8 flags (kNoData, kSample64, kInPlace, kWild, kNoChanges,
//   kNoEvents, kNoOutputEvents, kNoContext), u8 sample seed,
//   u8 input record count (mod 4), u8 output record count (mod 4), per record:
//     u8 channels (mod 4), u8 buffer flags (kNoChannelArray, kNullChannel)
//   u8 queue count (mod 8), per queue: u8 id choice (mod count + 1: the extra
//     one reads a u32 id), u8 point count (mod 16), per point: i16 offset,
//     u8 value kind (0: u8 / 255, 1: raw f64), the value, u8 getPoint fails
//   u8 event count (mod 16), per event: u16 type (mod 4, 3: raw u16),
//     i16 offset, i16 channel, i16 pitch, u8 velocity (/ 127, 255: NaN)
//   u32 transport state bits, f64 tempo, i64 project time

#include <cstdint>

namespace sundrift::fuzz::processinput {

inline constexpr uint8_t kSetup = 1;
inline constexpr uint8_t kActivate = 2;
inline constexpr uint8_t kProcessing = 4;
inline constexpr uint8_t kSetup64 = 8;

enum Step : uint8_t { kBlock, kToggle, kEdit, kStepCount };

inline constexpr uint8_t kNoData = 1;
inline constexpr uint8_t kSample64 = 2;
inline constexpr uint8_t kInPlace = 4;
inline constexpr uint8_t kWild = 8;  // samples of any bits, NaN and infinities included
inline constexpr uint8_t kNoChanges = 16;
inline constexpr uint8_t kNoEvents = 32;
inline constexpr uint8_t kNoOutputEvents = 64;
inline constexpr uint8_t kNoContext = 128;

inline constexpr uint8_t kNoChannelArray = 1;
inline constexpr uint8_t kNullChannel = 2;  // the last channel pointer is missing

inline constexpr double kSampleRates[] = {44100, 48000, 96000, 8000, 192000, 1};

}  // namespace sundrift::fuzz::processinput
