#pragma once
// Sine and cosine for every twiddle and constant table of the library. One
// fixed polynomial scheme evaluated in a fixed order of double operations, so
// every table comes out the same on every machine and C library. Valid for
// |x| < 2^30; sin(±0) is ±0, and a non-finite or huge x gives NaN for both.

namespace tessel::math {

struct SinCosValue {
  double sin;
  double cos;
};

SinCosValue SinCos(double x);

}  // namespace tessel::math
