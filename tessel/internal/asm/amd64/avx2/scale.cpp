#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// AVX2 alone (the broadcast of the factor from a register): the caller tests
// AVX2 only, so no fused operation may be used here.
SUNDRIFT_TARGET_REGION_BEGIN("avx2")
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

void scale(std::span<Complex64> x, float factor) {
  const F32x8 f = F32x8::broadcast(factor);
  std::size_t i = 0;
  for (; x.size() - i >= 4; i += 4) store(x.data() + i, mul(F32x8::load(x.data() + i), f));
  for (; i < x.size(); ++i) {
    x[i].re = x[i].re * factor;
    x[i].im = x[i].im * factor;
  }
  clearUpperState();
}

void scale(std::span<Complex128> x, double factor) {
  const F64x4 f = F64x4::broadcast(factor);
  std::size_t i = 0;
  for (; x.size() - i >= 2; i += 2) store(x.data() + i, mul(F64x4::load(x.data() + i), f));
  if (i < x.size()) store(x.data() + i, mul(F64x2::load(x.data() + i), lowHalf(f)));
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

void ScaleComplex64AVX2Asm(std::span<Complex64> x, float factor) { scale(x, factor); }
void ScaleComplex128AVX2Asm(std::span<Complex128> x, double factor) { scale(x, factor); }

}  // namespace tessel::amd64
