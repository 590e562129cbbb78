#pragma once
// Rounding that does not depend on the floating-point environment: the
// results are the same whatever rounding mode the host thread has set.

#include <cstdint>

namespace base {

// The nearest binary32 value, ties to even; overflow gives infinity and a
// NaN keeps its sign and the top 23 bits of its payload (quietened).
float toFloat32(double x);
// Round to an integral value, halves to the even neighbour.
double roundHalfEven(double x);
// Round to an integral value, halves away from zero.
double roundHalfAway(double x);

}  // namespace base
