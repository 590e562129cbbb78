/*
 * Multiplies each element of dst by the matching element of second, in place. The shared body
 * handles the leading elements and returns the index where the one-element loop takes over.
 */
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/complex_mul_body.h"

namespace tessel::amd64 {
namespace {

void complexMul(std::span<Complex128> dst, std::span<const Complex128> second) {
  for (std::size_t i = complexMulBody<F64x4>(dst, second); i < dst.size(); ++i) {
    const F64x2 d = F64x2::load(&dst[i]);
    const F64x2 s = F64x2::load(&second[i]);
    store(&dst[i], fusedProduct(s, split(d)));
  }
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

void ComplexMulArrayInPlaceComplex128AVX2Asm(std::span<Complex128> dst, std::span<const Complex128> second) {
  // A longer second array is accepted and its extra elements are ignored; the loop bounds come
  // from dst alone.
  if (second.size() < dst.size()) fatal("complex multiply: second array shorter than the destination");
  complexMul(dst, second);
}

}  // namespace tessel::amd64
