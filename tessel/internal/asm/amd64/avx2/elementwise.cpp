/*
 * Multiplies each element of dst by the matching element of second and writes the product back
 * into dst, for single and double precision complex numbers. The two public functions check the
 * lengths and choose the vector type, then share one template. It steps through dst in whole
 * vectors, finishes element by element through overloads picked by type, and clears the upper
 * register state before returning to ordinary code.
 */
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"

namespace tessel::amd64 {
namespace {

// Whole vectors take the fused product; the remaining elements the plain
// product in single precision, the fused one again in double precision.
inline F32x4 remainder(const Complex64* d, const Complex64* s) {
  return plainProduct(F32x4::loadOne(s), split(F32x4::loadOne(d)));
}
inline F64x2 remainder(const Complex128* d, const Complex128* s) {
  return fusedProduct(F64x2::load(s), split(F64x2::load(d)));
}
inline void storeRemainder(Complex64* p, F32x4 v) { storeOne(p, v); }
inline void storeRemainder(Complex128* p, F64x2 v) { store(p, v); }

template <typename V, typename C>
void complexMul(std::span<C> dst, std::span<const C> second) {
  constexpr std::size_t K = V::kComplex;
  std::size_t i = 0;
  // The count left is taken by subtraction, which cannot wrap because i never exceeds dst.size().
  // With ten elements and K = 4, vectors cover 0 to 7 and the next loop takes 8 and 9.
  for (; dst.size() - i >= K; i += K) {
    const V d = V::load(dst.data() + i);
    const V s = V::load(second.data() + i);
    store(dst.data() + i, fusedProduct(s, split(d)));
  }
  for (; i < dst.size(); ++i) storeRemainder(&dst[i], remainder(&dst[i], &second[i]));
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

void ComplexMulArrayInPlaceComplex64AVX2Asm(std::span<Complex64> dst, std::span<const Complex64> second) {
  // The loops are bounded by dst alone, so this check keeps them inside second. A longer second is
  // accepted and its tail ignored.
  if (second.size() < dst.size()) fatal("complex multiply: second array shorter than the destination");
  complexMul<F32x8>(dst, second);
}

void ComplexMulArrayInPlaceComplex128AVX2Asm(std::span<Complex128> dst, std::span<const Complex128> second) {
  if (second.size() < dst.size()) fatal("complex multiply: second array shorter than the destination");
  complexMul<F64x4>(dst, second);
}

}  // namespace tessel::amd64
