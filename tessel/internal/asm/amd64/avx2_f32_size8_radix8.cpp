/*
 * Computes the 8-point single-precision transform while keeping the even and odd 4-point
 * transforms interleaved in the same vectors until the last stage. Whole halves of the input are
 * added and subtracted first, then the halves of those results, and an unpack step separates evens
 * from odds for the twiddle product. The exported functions return false, with nothing stored by
 * the codelet, when the argument check fails.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// Registers only, natural-order loads; the quarter turns are exact
// rotations, the last stage fused products with twiddle[0..3] (twiddle[0]
// included).
template <bool Forward>
bool size8Radix8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Direction<Forward, F32x4> d;
  const F32x8 lo = F32x8::load(src.data());        // x0..x3
  const F32x8 hi = F32x8::load(src.data() + 4);    // x4..x7
  const F32x8 s = add(lo, hi);                     // x_k + x_k+4
  const F32x8 m = sub(lo, hi);                     // x_k - x_k+4
  // The low half of s holds the sums for k = 0 and 1, the high half those for k = 2 and 3, so one
  // addition yields E0 = x0+x4+x2+x6 beside O0 = x1+x5+x3+x7.
  const F32x4 eo0 = add(lowHalf(s), highHalf(s));  // E0, O0
  const F32x4 eo2 = sub(lowHalf(s), highHalf(s));  // E2, O2
  // The high half of m is x2-x6 and x3-x7; outputs 1 and 3 of a 4-point transform need these
  // turned by a quarter, in a direction that depends on Forward.
  const F32x4 r = rotate(highHalf(m), d.turn);
  const F32x4 eo1 = add(lowHalf(m), r);  // E1, O1
  const F32x4 eo3 = sub(lowHalf(m), r);  // E3, O3
  // Each eo vector is an (E, O) pair, so the low elements collect E0..E3 and the high ones O0..O3,
  // in the order of the twiddles loaded next.
  const F32x8 e = F32x8::combine(unpackLo(eo0, eo1), unpackLo(eo2, eo3));
  const F32x8 o = F32x8::combine(unpackHi(eo0, eo1), unpackHi(eo2, eo3));
  const F32x8 t = product<Forward>(o, F32x8::load(twiddle.data()));
  F32x8 x03 = add(e, t);
  F32x8 x47 = sub(e, t);
  if constexpr (!Forward) {
    const F32x8 scale = F32x8::broadcast(eighth32);
    x03 = mul(x03, scale);
    x47 = mul(x47, scale);
  }
  store(dst.data(), x03);
  store(dst.data() + 4, x47);
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix8<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
