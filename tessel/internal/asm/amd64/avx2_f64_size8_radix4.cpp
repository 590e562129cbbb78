/*
 * Computes the 8-point double-precision transform from two 4-point butterflies, one on the even
 * inputs and one on the odd inputs, joined by a twiddled last stage. The direction enters through
 * the butterflies, the conjugated twiddles and the inverse scaling. A false result means the
 * argument check refused the spans and the codelet stored nothing.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// Evens and odds straight from src; the results go pair by pair to the work
// buffer (dst, or scratch when in place, then copied). twiddle[1] and
// twiddle[3] by fused products, twiddle[2] by the plain product, k = 0 not
// multiplied; the inverse conjugates each entry before its product.
template <bool Forward>
bool size8Radix4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  // Only the results pass through work; the loads below read src directly, so work needs no
  // initial contents.
  Complex128* work = workBuffer(dst, src, scratch).data();
  const Complex128* x = src.data();
  const Complex128* tw = twiddle.data();
  const Direction<Forward, F64x2> d;
  F64x2 e[4] = {F64x2::load(x + 0), F64x2::load(x + 2), F64x2::load(x + 4), F64x2::load(x + 6)};
  F64x2 o[4] = {F64x2::load(x + 1), F64x2::load(x + 3), F64x2::load(x + 5), F64x2::load(x + 7)};
  // The outputs replace the inputs in natural order. With only x4 = 1, e changes from 0, 0, 1, 0
  // to 1, -1, 1, -1 in both directions.
  radix4<Forward>(e, d);
  radix4<Forward>(o, d);

  F64x2 w1 = F64x2::load(tw + 1), w2 = F64x2::load(tw + 2), w3 = F64x2::load(tw + 3);
  // The inverse needs the opposite rotation, which for unit-length twiddles is the conjugate, so
  // both directions can read the same table.
  if constexpr (!Forward) {
    w1 = conjugate(w1, d);
    w2 = conjugate(w2, d);
    w3 = conjugate(w3, d);
  }
  // Fused and plain products round differently, so the choice for each k is part of the exact
  // numerical result.
  const F64x2 t[4] = {o[0], fusedProduct(o[1], split(w1)), plainProduct(o[2], split(w2)),
                      fusedProduct(o[3], split(w3))};
  const F64x2 scale = F64x2::broadcast(eighth64);
  for (int k = 0; k < 4; ++k) {
    F64x2 lo = k == 0 ? add(e[0], o[0]) : add(e[k], t[k]);
    F64x2 hi = k == 0 ? sub(e[0], o[0]) : sub(e[k], t[k]);
    if constexpr (!Forward) {
      lo = mul(lo, scale);
      hi = mul(hi, scale);
    }
    // Each pass fills slots k and k+4, so work is written in the order 0, 4, 1, 5, 2, 6, 3, 7 and
    // is complete only after the loop.
    store(work + k, lo);
    store(work + k + 4, hi);
  }
  // The pointers differ only when the results are in scratch; without this copy dst would not
  // receive them.
  if (work != dst.data()) {
    for (int k = 0; k < 8; ++k) store(dst.data() + k, F64x2::load(work + k));
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix4<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix4<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
