/*
 * Keeps the window figures in one constant table and looks rows up by key. findMetadata scans from
 * the top and returns a pointer into the table, which has static storage, so the pointer stays
 * valid for the whole run and must not be freed.
 */
#include "dsp/window/metadata.h"

#include <bit>
#include <cstdint>

namespace dsp::window {

namespace {

// The quiet NaN the "Free Cosine" entry carries, payload included.
constexpr double kFreeCosineNaN = std::bit_cast<double>(std::uint64_t{0x7FF8000000000001});

}  // namespace

// Raising kMetadataCount without adding a row leaves a zeroed entry with key 0 at the end; adding
// a row without raising it does not compile.
constinit const std::array<MetadataEntry, kMetadataCount> metadataByType{{
    {0, {"Rectangular", 1, -13.3, 1, 1}},
    {1, {"Hann", 1.5, -31.5, 0.5, 0.25}},
    {2, {"Hamming", 1.363, -42.7, 0.54, 0.2916}},
    {3, {"Blackman", 1.727, -58.1, 0.42, 0.1764}},
    {4, {"Blackman-Harris 4T", 2.004, -92, 0.35875, 0.1287015625}},
    {5, {"FlatTop", 3.77, -93, 0.21557895, 0.046474285619102496}},
    {6, {"Kaiser", 1.7218, -63.24, 0.420698, 0.176986807204}},
    {7, {"Tukey", 1.2225, -15.12, 0.749817, 0.562225535489}},
    {8, {"Triangle", 1.333, -26.5, 0.5, 0.25}},
    {9, {"Cosine", 1.233, -23, 0.6366197723675814, 0.4052847345693511}},
    {10, {"Welch", 1.2, -21.3, 0.6666666666666666, 0.4444444444444444}},
    {11, {"Lanczos", 1.2994, -26.41, 0.589346, 0.347328712516}},
    {12, {"Gauss", 1.6719, -54.7, 0.424305, 0.180034732025}},
    {13, {"Exact Blackman", 1.693, -68.2, 0.42659, 0.1819780281}},
    {14, {"Blackman-Harris 3T", 1.708, -70.9, 0.42323, 0.1791236329}},
    {15, {"Blackman-Nuttall", 1.976, -98.2, 0.3635819, 0.13219279958161}},
    {16, {"Nuttall CTD", 1.976, -98.1, 0.355768, 0.126570879824}},
    {17, {"Nuttall CFD", 2.021, -93.3, 0.338946, 0.114885391716}},
    {32, {"Free Cosine", kFreeCosineNaN, kFreeCosineNaN, kFreeCosineNaN, kFreeCosineNaN}},
}};

// Keys and positions part after 17: key 32 sits at index 18, so a key can't serve as an index.
const Metadata* findMetadata(Type type) {
  for (const MetadataEntry& entry : metadataByType) {
    if (entry.type == type) return &entry.metadata;
  }
  return nullptr;
}

}  // namespace dsp::window
