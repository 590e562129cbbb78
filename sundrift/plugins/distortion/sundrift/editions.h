#pragma once
// What sets the effect's editions apart, one record each. Every part of the
// effect that differs by edition reads it from here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sundrift {

struct EditionFacts {
  std::string_view idSuffix;    // after the class identifier's base
  std::string_view nameSuffix;  // after "Sundrift"
  int channels;                 // of its one input and one output bus: 2 stereo, 1 mono
  int largestFactor;            // the top of "Oversampling"
  bool hasOrder;                // an "OS Order" parameter; without it the order is 16
  bool hasCurve;                // a "Type" parameter; without it the curve is always tanh
  int lastCurve;                // the top of "Type"
  bool hasPrograms;             // a factory program list
  std::string_view curve1Name;  // the name curve 1 is shown under, when not its own
  bool playsCurve11For12;       // "Type" 12 sounds like curve 11, keeping 12's name
};

inline constexpr std::array<EditionFacts, 3> kEditions{{
    // "Sundrift"
    {"", "", 2, 8, false, true, 14, false, "Tanh (Quillon_Common)", true},
    // "Sundrift (2011 Stereo)"
    {"-2011", " (2011 Stereo)", 2, 16, true, true, 24, true, "", false},
    // "Sundrift (Plugin Match)"
    {"-plugin-match", " (Plugin Match)", 1, 16, true, false, 0, true, "", false},
}};

// The filter order of an edition without the "OS Order" parameter.
inline constexpr int kOrderWithoutParameter = 16;

// `edition` when it is one of kEditions; any other is made as edition 0.
constexpr std::uint8_t knownEdition(std::uint8_t edition) { return edition < kEditions.size() ? edition : 0; }

constexpr const EditionFacts& editionFacts(std::uint8_t edition) { return kEditions[knownEdition(edition)]; }

}  // namespace sundrift
