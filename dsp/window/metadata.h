#pragma once
// Figures of merit of the spectral windows, keyed by window type.

#include <array>
#include <cstddef>
#include <string_view>

namespace dsp::window {

// Names a window kind.
using Type = int;

struct Metadata {
  std::string_view Name;
  double ENBW;             // equivalent noise bandwidth, in frequency bins
  double HighestSidelobe;  // dB
  double CoherentGain;     // mean value relative to a rectangular window
  double CoherentGainSquared;
};

struct MetadataEntry {
  Type type;
  Metadata metadata;
};

inline constexpr std::size_t kMetadataCount = 19;

// Every known window, in key order; keys 18 to 31 do not exist. The figures
// are stored as published, so a squared gain is not always the square of the
// gain in 64-bit arithmetic.
extern const std::array<MetadataEntry, kMetadataCount> metadataByType;

// The figures of `type`, or null when no window has that key.
const Metadata* findMetadata(Type type);

}  // namespace dsp::window
