/*
 * Computes the 8-point single-precision transform by splitting the input into evens and odds,
 * running a 4-point butterfly on each and joining the halves with twiddles 1 to 3. Data goes from
 * src to the work buffer, through registers, back to the work buffer and, if that is scratch, on
 * to dst. A false result means the argument check refused the spans before this code moved any
 * element.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// Through the work buffer (dst, or scratch when in place): the input copied
// there evens first and read back, one element per vector. The last stage
// multiplies twiddle[1] and twiddle[3] by fused products, twiddle[2] by the
// plain product; k = 0 is not multiplied. The inverse conjugates each entry
// before its product.
template <bool Forward>
bool size8Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  Complex64* work = workBuffer(dst, src, scratch).data();
  const Complex64* tw = twiddle.data();
  constexpr int kEvensFirst[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  // This copy needs a work buffer apart from src: i = 1 writes x2 into slot 1, while x1 is read
  // only at i = 4, so a reordering inside src itself would lose x1.
  for (int i = 0; i < 8; ++i) storeOne(work + i, F32x4::loadOne(src.data() + kEvensFirst[i]));

  const Direction<Forward, F32x4> d;
  F32x4 e[4], o[4];
  for (int i = 0; i < 4; ++i) {
    e[i] = F32x4::loadOne(work + i);
    o[i] = F32x4::loadOne(work + 4 + i);
  }
  // Each call replaces its four inputs with the 4-point outputs in natural order, which lets index
  // k below select both the output and its twiddle.
  radix4<Forward>(e, d);
  radix4<Forward>(o, d);

  F32x4 w1 = F32x4::loadOne(tw + 1), w2 = F32x4::loadOne(tw + 2), w3 = F32x4::loadOne(tw + 3);
  if constexpr (!Forward) {
    w1 = conjugate(w1, d);
    w2 = conjugate(w2, d);
    w3 = conjugate(w3, d);
  }
  // A fused product rounds once where the plain one rounds twice, so exchanging the two kinds can
  // change the last bits of the result. Entry 0 only keeps the indices aligned; the loop below
  // starts at 1.
  const F32x4 t[4] = {o[0], fusedProduct(o[1], split(w1)), plainProduct(o[2], split(w2)),
                      fusedProduct(o[3], split(w3))};
  F32x4 out[8];
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  for (int k = 1; k < 4; ++k) {
    out[k] = add(e[k], t[k]);
    out[k + 4] = sub(e[k], t[k]);
  }
  if constexpr (!Forward) {
    for (F32x4& v : out) v = mul(v, F32x4::broadcast(eighth32));
  }
  // All eight results are in registers or locals by now, so overwriting the reordered input in
  // work loses nothing.
  for (int k = 0; k < 8; ++k) storeOne(work + k, out[k]);
  if (work != dst.data()) {
    for (int k = 0; k < 8; ++k) storeOne(dst.data() + k, F32x4::loadOne(work + k));
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix4<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size8Radix4<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
