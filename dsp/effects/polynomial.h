#pragma once
// Polynomial evaluation in the power basis.

#include <cstddef>
#include <span>

namespace dsp::effects {

// Horner's rule over `coefficients` in ascending powers (c0 first). Each step
// rounds the product and then the sum; 0 for no coefficients.
constexpr double EvaluatePowerPolynomial(std::span<const double> coefficients, double x) {
  if (coefficients.empty()) return 0;
  double r = coefficients.back();
  for (std::size_t k = coefficients.size() - 1; k-- > 0;) {
    const double product = r * x;
    r = product + coefficients[k];
  }
  return r;
}

}  // namespace dsp::effects
