#pragma once
// The e^(2x) estimate behind the power curves, and its conversion to tanh.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "dsp/effects/polynomial.h"
#include "sundrift/plugins/distortion/sundrift/float32_rounding.h"

namespace sundrift {

namespace detail {

// Round half to even for a 32-bit value |t| < 2^39, without branches and
// independent of the rounding mode. From |t| >= 0.5 on, t*2^24 is an exact
// integer; below that the truncated product still rounds to 0.
inline int nearestEven(double t) {
  const auto scaled = static_cast<std::int64_t>(t * 16777216.0);
  const std::int64_t odd = (scaled >> 24) & 1;  // of floor(t)
  return static_cast<int>((scaled + (std::int64_t{1} << 23) - 1 + odd) >> 24);
}

}  // namespace detail

// 2/ln 2 rounded to 32-bit, used as a 64-bit value.
inline constexpr double kTwoOverLn2Float32 = 2.885390043258667;

// e^(2x) as 2^t with t = 2x/ln 2 split into a nearest integer n and a fraction
// f: (1 + P(f)*f) * 2^n, with P over `coefficients`. Rounded to 32-bit at each
// stage; +inf for n > 127, 0 for n < -126, NaN for NaN.
inline double exp2Estimate(std::span<const double> coefficients, double x) {
  const double t = roundToFloat32(kTwoOverLn2Float32 * x);
  // The range is decided on t itself, before any conversion to an integer:
  // n = round-half-even(t) exceeds 127 exactly when t >= 127.5 and falls
  // below -126 exactly when t < -126.5. Past these tests and the NaN test t
  // lies in [-126.5, 127.5).
  if (t >= 127.5) return std::numeric_limits<double>::infinity();
  if (t < -126.5) return 0;
  if (std::isnan(t)) return t;
  const int n = detail::nearestEven(t);
  const double f = roundToFloat32(t - n);
  const double p = dsp::effects::EvaluatePowerPolynomial(coefficients, f);
  const double mantissa = 1 + p * f;
  const double scale = std::bit_cast<float>(static_cast<std::uint32_t>(n + 127) << 23);
  return roundToFloat32(mantissa * scale);
}

// tanh(x) from p = e^(2x).
inline double tanhFromPower(double p) {
  if (p > std::numeric_limits<double>::max()) return 1;
  return (p - 1) / (p + 1);
}

}  // namespace sundrift
