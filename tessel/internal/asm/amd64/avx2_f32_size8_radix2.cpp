/*
 * Computes the 8-point single-precision transform, forward or inverse, as two 4-point transforms
 * of the even and odd inputs joined by one twiddled butterfly. An exported function calls forward
 * or inverse, which picks the template instance inside the target region. When the argument check
 * fails the result is false and the codelet stores nothing; scratch goes only to that check.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx2_radix2_codelet_body.h"

namespace tessel::amd64 {
namespace {

// The radix-2 scheme of avx2_radix2_codelet_body.h at 8 points, in registers
// only: every input is read before the first store. The quarter turn is a
// product with twiddle[2] (twiddle[0] multiplies too).
template <bool Forward>
bool size8Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Complex64* x = src.data();
  const Complex64* tw = twiddle.data();
  // Elements four apart sit side by side, so span2 can pair neighbours: x0, x4, x2, x6 become
  // x0+x4, x0-x4, x2+x6, x2-x6.
  const F32x8 even = F32x8::combine(loadPair(x + 0, x + 4), loadPair(x + 2, x + 6));
  const F32x8 odd = F32x8::combine(loadPair(x + 1, x + 5), loadPair(x + 3, x + 7));
  const F32x8 quarter = F32x8::broadcastBlock(loadPair(tw + 0, tw + 2));
  const F32x8 e = span4<Forward>(span2(even), quarter);  // E0..E3
  const F32x8 o = span4<Forward>(span2(odd), quarter);   // O0..O3
  const F32x8 t = product<Forward>(o, F32x8::load(tw));
  // An eighth root of unity with index k+4 is the negative of the one with index k, so one product
  // serves two outputs. With only x1 = 1, O0..O3 are all 1 and t equals the twiddles, so forward
  // output 1 is tw[1] and output 5 is -tw[1].
  F32x8 lo = add(e, t);
  F32x8 hi = sub(e, t);
  if constexpr (!Forward) {
    const F32x8 scale = F32x8::broadcast(eighth32);
    lo = mul(lo, scale);
    hi = mul(hi, scale);
  }
  store(dst.data(), lo);
  store(dst.data() + 4, hi);
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix2<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
