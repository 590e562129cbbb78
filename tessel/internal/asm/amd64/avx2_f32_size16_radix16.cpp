#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// 16 = 4 x 4, all in registers: a 4-point DFT down the columns (rows of four
// loaded as vectors), the twiddles w_16^(j*k1) by fused products, a 4-point
// DFT along each row, a 4 x 4 transposition. All input is read before the
// first store; scratch is never touched.
template <bool Forward>
bool size16Radix16(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 16)) return false;
  const Complex64* x = src.data();
  const Complex64* tw = twiddle.data();
  const F32x4 negLo = F32x4::loadBits(maskNegLoPS);
  const F32x4 negHi = F32x4::loadBits(maskNegHiPS);
  const F32x8 negHi8 = F32x8::broadcastBlock(negHi);

  // Columns: s = -i forward (maskNegHiPS), +i inverse (maskNegLoPS).
  const F32x8 row0 = F32x8::load(x), row1 = F32x8::load(x + 4), row2 = F32x8::load(x + 8), row3 = F32x8::load(x + 12);
  const F32x8 s = add(row0, row2);
  const F32x8 d = sub(row0, row2);
  const F32x8 s2 = add(row1, row3);
  const F32x8 r = rotate(sub(row1, row3), F32x8::broadcastBlock(Forward ? negHi : negLo));
  F32x8 y[4] = {add(s, s2), add(d, r), sub(s, s2), sub(d, r)};

  // w_16^9 = -w_16^1, formed as 0 - twiddle[1]; the inverse conjugates every
  // twiddle vector before its product.
  const F32x4 minusW1 = sub(F32x4::zero(), F32x4::loadOne(tw + 1));
  F32x8 w[4] = {F32x8::zero(), F32x8::load(tw), F32x8::combine(loadPair(tw + 0, tw + 2), loadPair(tw + 4, tw + 6)),
                F32x8::combine(loadPair(tw + 0, tw + 3), unpackLo(F32x4::loadOne(tw + 6), minusW1))};
  for (int k1 = 1; k1 < 4; ++k1) {
    if constexpr (!Forward) w[k1] = xorBits(w[k1], negHi8);
    y[k1] = fusedProduct(y[k1], split(w[k1]));
  }

  // Rows: p = (u0 + u2, u1 + u3), q = (u0 - u2, u1 - u3), r = +i*q1;
  // Z0 = p0 + p1, Z2 = p0 - p1, Z1 and Z3 = q0 -+ r forward, q0 +- r inverse.
  for (F32x8& row : y) {
    const F32x4 p = add(lowHalf(row), highHalf(row));
    const F32x4 q = sub(lowHalf(row), highHalf(row));
    const F32x4 u = unpackLo(p, q);                 // p0, q0
    const F32x4 v = unpackHi(p, rotate(q, negLo));  // p1, r
    const F32x4 plus = add(u, v);                   // Z0, q0 + r
    const F32x4 minus = sub(u, v);                  // Z2, q0 - r
    row =
        Forward ? F32x8::combine(blend<0b1100>(plus, minus), blend<0b1100>(minus, plus)) : F32x8::combine(plus, minus);
  }

  // Lane k2 of row k1 holds X[k1 + 4*k2]: transposed, vector b holds X[4b .. 4b+3].
  const F32x8 t0 = unpackLo(y[0], y[1]);
  const F32x8 t1 = unpackHi(y[0], y[1]);
  const F32x8 t2 = unpackLo(y[2], y[3]);
  const F32x8 t3 = unpackHi(y[2], y[3]);
  F32x8 out[4] = {permuteHalves<0x20>(t0, t2), permuteHalves<0x20>(t1, t3), permuteHalves<0x31>(t0, t2),
                  permuteHalves<0x31>(t1, t3)};
  for (int b = 0; b < 4; ++b) {
    if constexpr (!Forward) out[b] = mul(out[b], F32x8::broadcast(sixteenth32));
    store(dst.data() + 4 * b, out[b]);
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size16Radix16<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size16Radix16<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
