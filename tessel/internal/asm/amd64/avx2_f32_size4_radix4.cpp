#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// AVX and AVX2 without FMA: nothing here is fused.
TESSEL_TARGET_REGION_BEGIN("avx2")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// All four inputs are read before the one store, so dst may be src; the
// twiddle table is not read and scratch never touched.
template <bool Forward>
bool size4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
           std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  const Direction<Forward, F32x4> d;
  const F32x8 x = F32x8::load(src.data());
  const F32x4 ab = add(lowHalf(x), highHalf(x));     // (x0 + x2, x1 + x3)
  const F32x4 cd = sub(lowHalf(x), highHalf(x));     // (x0 - x2, x1 - x3)
  const F32x4 u = unpackLo(ab, cd);                  // (a, c)
  const F32x4 v = unpackHi(ab, rotate(cd, d.turn));  // (b, s*d)
  F32x8 out = F32x8::combine(add(u, v), sub(u, v));  // X0, X1 | X2, X3
  if constexpr (!Forward) out = mul(out, F32x8::broadcast(quarter32));
  store(dst.data(), out);
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size4<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size4<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
