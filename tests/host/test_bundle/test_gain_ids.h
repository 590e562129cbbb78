#pragma once
// What a host test knows of the test bundle's classes and parameters.

#include <cstdint>

namespace testbundle {

inline constexpr uint32_t kGainParam = 0;
inline constexpr uint32_t kFailParam = 1;
inline constexpr uint32_t kProgramParam = 2;
inline constexpr uint32_t kUnmappedParam = 999;
inline constexpr int32_t kHighGainLatency = 64;

inline constexpr char kFullClassID[] = "org.plexa-audio.test.gain";
inline constexpr char kFullClassName[] = "Plexa Test Gain";
inline constexpr char kPlainClassID[] = "org.plexa-audio.test.gain-plain";
inline constexpr char kPlainClassName[] = "Plexa Test Gain Plain";

}  // namespace testbundle
