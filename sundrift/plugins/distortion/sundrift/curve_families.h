#pragma once
// The curve families whose members differ only in their coefficient lists.
// Each instantiation is one curve; the list it names lives for the process.
// The rational family takes one value (double) or two (lanes::Pair); the
// others round to 32-bit and take one.

#include <cmath>

#include "dsp/effects/polynomial.h"
#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"
#include "sundrift/plugins/distortion/sundrift/float32_rounding.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"

namespace sundrift {

inline double tanhCurve(double x) { return std::tanh(x); }

// For two values lanes::polynomial, found by their type.
inline double polynomial(std::span<const double> coefficients, double x) {
  return dsp::effects::EvaluatePowerPolynomial(coefficients, x);
}

// x*P(|x|) / (1 + |x|*P(|x|)).
template <const auto& Coefficients, class T>
T rationalTanh(T x) {
  const T a = lanes::magnitude(x);
  const T c = polynomial(Coefficients, a);
  return (x * c) / (1 + a * c);
}

// tanh through the e^(2x) estimate, 32-bit in and out.
template <const auto& Coefficients>
double powerTanh(double x) {
  const double input = roundToFloat32(x);
  return roundToFloat32(tanhFromPower(exp2Estimate(Coefficients, input)));
}

// v*P(|v|) / (D + P(|v|)*|v|) with v = 2x, 32-bit at v, at P for lists of
// three or more coefficients, and at the result.
// D is an integer so that compilers without floating-point template
// arguments take it; it converts to double exactly.
template <const auto& Coefficients, int D>
double likeTanh(double x) {
  const double v = roundToFloat32(x + x);
  const double a = std::fabs(v);
  double p = dsp::effects::EvaluatePowerPolynomial(Coefficients, a);
  if constexpr (Coefficients.size() >= 3) p = roundToFloat32(p);
  return roundToFloat32((v * p) / (D + p * a));
}

}  // namespace sundrift
