/*
 * Multiplies dst by second element by element, leaving the products in dst. The exported function
 * checks the lengths, then a vector body handles the bulk and a scalar-style loop the remainder.
 */
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/complex_mul_body.h"

namespace tessel::amd64 {
namespace {

void complexMul(std::span<Complex64> dst, std::span<const Complex64> second) {
  // complexMulBody returns the first index it left undone, where this loop picks up.
  for (std::size_t i = complexMulBody<F32x8>(dst, second); i < dst.size(); ++i) {
    const F32x4 d = F32x4::loadOne(&dst[i]);
    const F32x4 s = F32x4::loadOne(&second[i]);
    storeOne(&dst[i], plainProduct(s, split(d)));
  }
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

void ComplexMulArrayInPlaceComplex64AVX2Asm(std::span<Complex64> dst, std::span<const Complex64> second) {
  if (second.size() < dst.size()) fatal("complex multiply: second array shorter than the destination");
  complexMul(dst, second);
}

}  // namespace tessel::amd64
