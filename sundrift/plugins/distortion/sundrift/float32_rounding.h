#pragma once
// Rounding to 32-bit on the per-sample paths of the curves.

#include <bit>
#include <cstdint>

#include "base/rounding.h"

namespace sundrift {

// base::toFloat32 widened back to 64-bit, with the common case inlined: for
// magnitudes in [2^-126, 2^127) the result is a normal float, and rounding
// the 64-bit significand to 24 bits (ties to even) in integer arithmetic
// gives it without touching the floating-point environment. Everything else
// (subnormal results, overflow, non-finite values) takes base::toFloat32.
inline double roundToFloat32(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t biasedExponent = (bits >> 52) & 0x7FF;
  if (biasedExponent - (1023 - 126) >= 253) return base::toFloat32(x);
  bits += 0x0FFFFFFF + ((bits >> 29) & 1);
  bits &= ~std::uint64_t{0x1FFFFFFF};
  return std::bit_cast<double>(bits);
}

}  // namespace sundrift
