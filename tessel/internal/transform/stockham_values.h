#pragma once
// The Stockham transforms as function values of this package, copied from
// kernels' exported ForwardStockhamComplex64/128 by InitializeTransform at
// load; null before. Nothing in the library reads them.

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::transform {

extern CodeletFunc<Complex64> forwardStockhamComplex64;
extern CodeletFunc<Complex128> forwardStockhamComplex128;

// Run once by the library's initialiser.
void InitializeTransform();

}  // namespace tessel::transform
