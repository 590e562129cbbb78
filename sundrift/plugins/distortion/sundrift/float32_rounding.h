#pragma once
// Rounding to 32-bit on the per-sample paths of the curves, kept in 64-bit.

#include "base/rounding.h"

namespace sundrift {

inline double roundToFloat32(double x) { return base::toFloat32(x); }

}  // namespace sundrift
