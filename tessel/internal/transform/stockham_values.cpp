/*
 * Holds one function pointer per precision, null until InitializeTransform points them at the
 * kernels' forward Stockham transforms.
 */
#include "tessel/internal/transform/stockham_values.h"

#include "tessel/internal/kernels/codelets/stockham.h"

namespace tessel::transform {

CodeletFunc<Complex64> forwardStockhamComplex64 = nullptr;
CodeletFunc<Complex128> forwardStockhamComplex128 = nullptr;

void InitializeTransform() {
  forwardStockhamComplex64 = kernels::ForwardStockhamComplex64;
  forwardStockhamComplex128 = kernels::ForwardStockhamComplex128;
}

}  // namespace tessel::transform
