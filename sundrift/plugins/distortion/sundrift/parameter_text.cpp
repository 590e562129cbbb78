/*
 * Turns plain parameter values into the text a host shows and reads such text back. Curve names
 * are looked up only at indices that lastIndex has bounded by both the caller's maximum and the
 * curve table, so a maximum of 40 can't reach past the table's end.
 */
#include "sundrift/plugins/distortion/sundrift/parameter_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/format.h"
#include "base/parse.h"
#include "base/rounding.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {

namespace {

constexpr int kLastCurve = static_cast<int>(kWaveshaperCount) - 1;

int lastIndex(int max) { return std::clamp(max, 0, kLastCurve); }

}  // namespace

std::string integerDisplay(double plain) {
  const double r = base::roundHalfEven(plain);
  // Converting a value outside the int64 range (or NaN) is undefined; such a
  // value is printed as the float it is.
  if (!(std::fabs(r) < 9223372036854775808.0)) return base::formatFloat(r);
  return base::format("%d", static_cast<std::int64_t>(r));
}

std::string formatMode(std::uint8_t edition, int max, double plain) {
  const int last = lastIndex(max);
  const double r = base::roundHalfEven(plain);
  int n = 0;
  // NaN fails both comparisons, so n keeps 0 and NaN is never converted to int, which would be
  // undefined. Infinity takes the first branch and gives the last curve.
  if (r >= last) n = last;
  else if (r > 0) n = static_cast<int>(r);
  return std::string(modeName(edition, static_cast<std::size_t>(n)));
}

base::Result<double> parseMode(std::uint8_t edition, int max, std::string_view text) {
  const int last = lastIndex(max);
  for (int i = 0; i <= last; ++i) {
    if (modeName(edition, static_cast<std::size_t>(i)) == text) return static_cast<double>(i);
  }
  return base::parseFloat(text);
}

}  // namespace sundrift
