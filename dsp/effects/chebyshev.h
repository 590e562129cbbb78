#pragma once
// Power-basis coefficients of the Chebyshev polynomials of the first kind.

#include <array>
#include <cstddef>

namespace dsp::effects {

inline constexpr std::size_t kChebyshevOrders = 25;

using ChebyshevRow = std::array<double, kChebyshevOrders>;

// Row n holds T_n (n = 0..24) in ascending powers of x: column k is the
// coefficient of x^k, columns above n are 0. Every entry is an exact integer.
extern const std::array<ChebyshevRow, kChebyshevOrders> chebyshevPowerBasis;

}  // namespace dsp::effects
