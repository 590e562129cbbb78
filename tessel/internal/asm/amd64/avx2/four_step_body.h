#pragma once
// The AVX2 single-precision 16-point radix-16 and 32-point radix-32
// codelets: two passes of a row-and-column factorisation (16 = 4 x 4,
// 32 = 4 x 8) in place of log2 N radix-2 stages. Include inside the
// "avx2,fma" region after vec_avx2.h, complex_ops.h and codelet_ops.h.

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

}  // namespace
}  // namespace tessel::amd64
