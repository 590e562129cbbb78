/*
 * Computes the Chebyshev coefficient table at compile time, each row from the two before it, so
 * that it is ready before any dynamic initialiser runs.
 */
#include "dsp/effects/chebyshev.h"

namespace dsp::effects {

namespace {

// T_n = 2x*T_{n-1} - T_{n-2}, from T_0 = 1 and T_1 = x.
consteval std::array<ChebyshevRow, kChebyshevOrders> buildChebyshevPowerBasis() {
  std::array<ChebyshevRow, kChebyshevOrders> t{};
  t[0][0] = 1;
  t[1][1] = 1;
  for (std::size_t n = 2; n < kChebyshevOrders; ++n) {
    // Multiplying by 2x moves each coefficient up one power: T_1 = x becomes 2x^2, and subtracting
    // T_0 leaves 2x^2 - 1.
    for (std::size_t k = 0; k < n; ++k) t[n][k + 1] = t[n - 1][k] * 2;
    for (std::size_t k = 0; k + 1 < n; ++k) t[n][k] -= t[n - 2][k];
  }
  return t;
}

}  // namespace

constinit const std::array<ChebyshevRow, kChebyshevOrders> chebyshevPowerBasis = buildChebyshevPowerBasis();

}  // namespace dsp::effects
