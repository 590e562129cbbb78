#include "base/rounding.h"

#include <bit>
#include <cmath>

namespace base {

float detail::toFloat32Bits(double x) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint32_t sign = static_cast<uint32_t>(bits >> 32) & 0x80000000u;
  const int exp = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mant = bits & ((uint64_t{1} << 52) - 1);
  if (exp == 0x7FF) {
    if (mant == 0) return std::bit_cast<float>(sign | 0x7F800000u);
    return std::bit_cast<float>(sign | 0x7FC00000u | static_cast<uint32_t>(mant >> 29));
  }
  if (exp == 0) return std::bit_cast<float>(sign);  // double subnormals are far below float's range
  // Value = 1.mant * 2^(exp-1023). Build a 24-bit significand plus the
  // discarded bits, then round to nearest even.
  int e32 = exp - 1023 + 127;
  mant |= uint64_t{1} << 52;  // 53-bit significand
  int shift = 29;             // 53 - 24
  if (e32 <= 0) {
    shift += 1 - e32;  // subnormal result
    e32 = 0;
    if (shift > 60) return std::bit_cast<float>(sign);
  }
  uint64_t kept = mant >> shift;
  const uint64_t rest = mant & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  uint32_t out;
  if (e32 == 0) {
    // Subnormal: kept already holds the final significand; a carry into bit
    // 23 makes it the smallest normal, which the same encoding expresses.
    out = static_cast<uint32_t>(kept);
  } else {
    if (kept >> 24) {  // carry out of the significand
      kept >>= 1;
      ++e32;
    }
    if (e32 >= 0xFF) return std::bit_cast<float>(sign | 0x7F800000u);
    out = (static_cast<uint32_t>(e32) << 23) | (static_cast<uint32_t>(kept) & 0x7FFFFFu);
  }
  return std::bit_cast<float>(sign | out);
}

double roundHalfEven(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0) return x;  // 2^52: already integral
  const double lower = std::floor(x);
  const double diff = x - lower;  // exact
  double r;
  if (diff > 0.5) r = lower + 1;
  else if (diff < 0.5) r = lower;
  else r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
  return std::copysign(r, x);
}

double roundHalfAway(double x) { return std::round(x); }

}  // namespace base
