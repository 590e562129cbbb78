#pragma once
// Rounding that does not depend on the floating-point environment: the
// results are the same whatever rounding mode the host thread has set.

#include <bit>
#include <cstdint>

namespace base {

namespace detail {
float toFloat32Bits(double x);
}  // namespace detail

// The nearest binary32 value, ties to even; overflow gives infinity and a
// NaN keeps its sign and the top 23 bits of its payload (quietened).
// Inline for the common case, which the per-sample paths hit: a magnitude in
// [2^-126, 2^127) gives a normal float, and rounding the significand to 24
// bits in integer arithmetic yields it exactly (the narrowing cast of an
// exactly representable value is exact in every rounding mode).
inline float toFloat32(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t biasedExponent = (bits >> 52) & 0x7FF;
  if (biasedExponent - (1023 - 126) < 253) {
    bits += 0x0FFFFFFF + ((bits >> 29) & 1);
    bits &= ~std::uint64_t{0x1FFFFFFF};
    return static_cast<float>(std::bit_cast<double>(bits));
  }
  return detail::toFloat32Bits(x);
}
// Round to an integral value, halves to the even neighbour.
double roundHalfEven(double x);
// Round to an integral value, halves away from zero.
double roundHalfAway(double x);

}  // namespace base
