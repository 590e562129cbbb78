#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

// The twiddle as the direction uses it: conjugated (maskNegHiPS) inverse.
template <bool Forward>
inline F32x4 directed(F32x4 negHi, F32x4 w) {
  return Forward ? w : xorBits(w, negHi);
}

// 32 = 4 x 8 in two-element vectors, always through scratch[0..32): a
// 4-point DFT down each pair of columns j (inputs x[j + 8m]) with its
// twiddles w_32^(j*k1) into scratch row k1, then per row an 8-point DFT (two
// 4-point DFTs joined by w_8^h = twiddle[4h]) stored at a stride of four.
// Every twiddle product is fused; the inverse conjugates each twiddle vector
// first (maskNegHiPS) and turns every rotation the other way.
template <bool Forward>
bool size32Radix32(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 32)) {
    clearUpperState();
    return false;
  }
  const Complex64* x = src.data();
  const Complex64* tw = twiddle.data();
  Complex64* rows = scratch.data();
  const F32x4 negLo = F32x4::loadBits(maskNegLoPS);
  const F32x4 negHi = F32x4::loadBits(maskNegHiPS);

  for (int j = 0; j < 8; j += 2) {
    const F32x4 a = F32x4::load(x + j), b = F32x4::load(x + j + 8);
    const F32x4 c = F32x4::load(x + j + 16), d = F32x4::load(x + j + 24);
    const F32x4 s = add(a, c);
    const F32x4 s2 = add(b, d);
    const F32x4 m = sub(a, c);
    const F32x4 r = rotate(sub(b, d), negLo);  // +i*(b - d)
    const F32x4 y0 = add(s, s2);
    const F32x4 y2 = sub(s, s2);
    const F32x4 y1 = Forward ? sub(m, r) : add(m, r);
    const F32x4 y3 = Forward ? add(m, r) : sub(m, r);
    store(rows + j, y0);
    store(rows + 8 + j, fusedProduct(y1, split(directed<Forward>(negHi, F32x4::load(tw + j)))));
    store(rows + 16 + j, fusedProduct(y2, split(directed<Forward>(negHi, loadPair(tw + 2 * j, tw + 2 * j + 2)))));
    store(rows + 24 + j, fusedProduct(y3, split(directed<Forward>(negHi, loadPair(tw + 3 * j, tw + 3 * j + 3)))));
  }

  const Split<F32x4> w01 = split(directed<Forward>(negHi, loadPair(tw + 0, tw + 4)));
  const Split<F32x4> w23 = split(directed<Forward>(negHi, loadPair(tw + 8, tw + 12)));
  const F32x4 turn = Forward ? negHi : negLo;
  const F32x4 scale = F32x4::broadcast(thirtySecond32);
  for (int k1 = 0; k1 < 4; ++k1) {
    const Complex64* u = rows + 8 * k1;
    const F32x4 q0 = F32x4::load(u), q1 = F32x4::load(u + 2), q2 = F32x4::load(u + 4), q3 = F32x4::load(u + 6);
    const F32x4 s04 = add(q0, q2), d04 = sub(q0, q2);  // even j in the low element, odd j in the high
    const F32x4 s26 = add(q1, q3);
    const F32x4 r = rotate(sub(q1, q3), turn);
    const F32x4 ab0 = add(s04, s26), ab2 = sub(s04, s26);
    const F32x4 ab1 = add(d04, r), ab3 = sub(d04, r);
    const F32x4 a01 = unpackLo(ab0, ab1), a23 = unpackLo(ab2, ab3);
    const F32x4 t01 = fusedProduct(unpackHi(ab0, ab1), w01);
    const F32x4 t23 = fusedProduct(unpackHi(ab2, ab3), w23);
    F32x4 z[4] = {add(a01, t01), add(a23, t23), sub(a01, t01), sub(a23, t23)};  // Z0..Z7 in pairs
    Complex64* out = dst.data() + k1;
    for (int h = 0; h < 4; ++h) {
      if constexpr (!Forward) z[h] = mul(z[h], scale);
      storeOne(out + 8 * h, z[h]);
      storeHigh(out + 8 * h + 4, z[h]);
    }
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size32Radix32<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size32Radix32<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size32Radix32Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size32Radix32Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
