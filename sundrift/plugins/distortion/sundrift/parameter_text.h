#pragma once
// Display and parsing of the effect's own parameter texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

namespace sundrift {

// The plain value rounded half to even, as a signed decimal integer ("2" for
// 2.5, "4" for 3.5).
std::string integerDisplay(double plain);

// The name of the curve the plain value selects in `edition`: rounded half to
// even and clamped to 0..max.
std::string formatMode(std::uint8_t edition, int max, double plain);

// The index 0..max of the first curve named exactly `text` in `edition`;
// otherwise the text read as a number, the parser's error passed on.
base::Result<double> parseMode(std::uint8_t edition, int max, std::string_view text);

}  // namespace sundrift
