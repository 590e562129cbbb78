/*
 * Multiplies a span of complex numbers in place by a real factor, one SSE2 vector at a time. Each
 * exported function picks its loop by the span's element type.
 */
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

namespace tessel::amd64 {
namespace {

void scale(std::span<Complex64> x, float factor) {
  const F32x4 f = F32x4::broadcast(factor);
  std::size_t i = 0;
  // Since i never exceeds the size, the unsigned difference cannot wrap, even for an empty span.
  // Five elements take two steps here and leave x[4] for the single-element load and store below.
  for (; x.size() - i >= 2; i += 2) store(x.data() + i, mul(F32x4::load(x.data() + i), f));
  if (i < x.size()) storeOne(x.data() + i, mul(F32x4::loadOne(x.data() + i), f));
}

void scale(std::span<Complex128> x, double factor) {
  const F64x2 f = F64x2::broadcast(factor);
  // One double-precision complex number fills the vector, so no tail remains.
  for (std::size_t i = 0; i < x.size(); ++i) store(x.data() + i, mul(F64x2::load(x.data() + i), f));
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

void ScaleComplex64SSE2Asm(std::span<Complex64> x, float factor) { scale(x, factor); }
void ScaleComplex128SSE2Asm(std::span<Complex128> x, double factor) { scale(x, factor); }

}  // namespace tessel::amd64
