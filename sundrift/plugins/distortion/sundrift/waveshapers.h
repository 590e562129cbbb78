#pragma once
// The effect's transfer curves: tanh and its approximations, by index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sundrift {

using CurveFn = double (*)(double);

struct Waveshaper {
  std::string_view Name;
  CurveFn Fn;
};

inline constexpr std::size_t kWaveshaperCount = 25;

// Filled at compile time; read-only and shared by every instance.
extern const std::array<Waveshaper, kWaveshaperCount> waveshapers;

// The name a curve is shown under in `edition` (0, 1 or 2). Edition 0 shows
// index 1 as "Tanh (Quillon_Common)". Throws std::out_of_range for an index
// above 24: callers clamp first.
std::string_view modeName(std::uint8_t edition, std::size_t index);

}  // namespace sundrift
