#pragma once
// The two single-precision 64-point codelets, 64 = 8 x 8 in eight vectors:
// 8-point DFTs down the columns, cross twiddles, an 8 x 8 element
// transpose, 8-point DFTs again. The radix-2 member takes the rows in
// bit-reversed order through three radix-2 passes, the radix-4 member in
// natural order through two radix-4 butterflies and one radix-2 pass; both
// run the same additions and products on the same values. Quarter turns
// are exact rotations, w_8^1 and w_8^3 fused products with twiddle[8] and
// twiddle[24]. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

enum class EightPoint { Radix2, Radix4 };

template <bool Forward, EightPoint kNetwork>
struct Size64 {
  F32x16 turn;  // rotate(x, turn): -i*x forward, +i*x inverse
  Split<F32x16> w1;
  Split<F32x16> w3;

  // c(k) + w_8^k c(k+4) and c(k) - w_8^k c(k+4), k = 0..3.
  void combine(const F32x16 (&c)[8], F32x16 (&y)[8]) const {
    const F32x16 p1 = twiddleProduct<Forward>(c[5], w1);
    const F32x16 p2 = rotate(c[6], turn);
    const F32x16 p3 = twiddleProduct<Forward>(c[7], w3);
    y[0] = add(c[0], c[4]);
    y[4] = sub(c[0], c[4]);
    y[1] = add(c[1], p1);
    y[5] = sub(c[1], p1);
    y[2] = add(c[2], p2);
    y[6] = sub(c[2], p2);
    y[3] = add(c[3], p3);
    y[7] = sub(c[3], p3);
  }

  // y[k] lane j = sum over r of x[r] lane j times w_8^(r k).
  void eightPoint(const F32x16 (&x)[8], F32x16 (&y)[8]) const {
    F32x16 c[8];
    if constexpr (kNetwork == EightPoint::Radix2) {
      const F32x16 a[8] = {x[0], x[4], x[2], x[6], x[1], x[5], x[3], x[7]};
      F32x16 b[8];
      for (int m = 0; m < 4; ++m) {
        b[2 * m] = add(a[2 * m], a[2 * m + 1]);
        b[2 * m + 1] = sub(a[2 * m], a[2 * m + 1]);
      }
      for (int h = 0; h < 8; h += 4) {
        const F32x16 r3 = rotate(b[h + 3], turn);
        c[h + 0] = add(b[h + 0], b[h + 2]);
        c[h + 2] = sub(b[h + 0], b[h + 2]);
        c[h + 1] = add(b[h + 1], r3);
        c[h + 3] = sub(b[h + 1], r3);
      }
    } else {
      // Radix-4 over rows 0, 2, 4, 6 (E) and over 1, 3, 5, 7 (O).
      for (int odd = 0; odd < 2; ++odd) {
        const F32x16 s04 = add(x[odd], x[odd + 4]);
        const F32x16 d04 = sub(x[odd], x[odd + 4]);
        const F32x16 s26 = add(x[odd + 2], x[odd + 6]);
        const F32x16 r26 = rotate(sub(x[odd + 2], x[odd + 6]), turn);
        c[4 * odd + 0] = add(s04, s26);
        c[4 * odd + 1] = add(d04, r26);
        c[4 * odd + 2] = sub(s04, s26);
        c[4 * odd + 3] = sub(d04, r26);
      }
    }
    combine(c, y);
  }
};

// Out[j] lane k1 = in[k1] lane j, by 64-bit interleaves, two-source lane
// permutes and the joining of 256-bit halves.
inline void transpose64(const F32x16 (&in)[8], F32x16 (&out)[8]) {
  const I64x8 first = I64x8::load(avx512F32Size64TransIdx);
  const I64x8 second = I64x8::load(avx512F32Size64TransIdx + 8);
  F32x16 lo[4];
  F32x16 hi[4];
  for (int p = 0; p < 4; ++p) {
    lo[p] = unpackLo(in[2 * p], in[2 * p + 1]);
    hi[p] = unpackHi(in[2 * p], in[2 * p + 1]);
  }
  // Rows 0-3 (q = 0) and 4-7 (q = 1): lanes 0 and 4, 2 and 6, 1 and 5, 3 and 7.
  F32x16 at04[2], at26[2], at15[2], at37[2];
  for (int q = 0; q < 2; ++q) {
    at04[q] = permuteLanes2(first, lo[2 * q], lo[2 * q + 1]);
    at26[q] = permuteLanes2(second, lo[2 * q], lo[2 * q + 1]);
    at15[q] = permuteLanes2(first, hi[2 * q], hi[2 * q + 1]);
    at37[q] = permuteLanes2(second, hi[2 * q], hi[2 * q + 1]);
  }
  out[0] = shuffleBlocks<kLowBlocks>(at04[0], at04[1]);
  out[4] = shuffleBlocks<kHighBlocks>(at04[0], at04[1]);
  out[2] = shuffleBlocks<kLowBlocks>(at26[0], at26[1]);
  out[6] = shuffleBlocks<kHighBlocks>(at26[0], at26[1]);
  out[1] = shuffleBlocks<kLowBlocks>(at15[0], at15[1]);
  out[5] = shuffleBlocks<kHighBlocks>(at15[0], at15[1]);
  out[3] = shuffleBlocks<kLowBlocks>(at37[0], at37[1]);
  out[7] = shuffleBlocks<kHighBlocks>(at37[0], at37[1]);
}

template <bool Forward, EightPoint kNetwork>
bool size64Complex64(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                     std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 64)) return false;
  const Complex64 w81 = twiddle[8];
  const Complex64 w83 = twiddle[24];
  const F32x4 mask = F32x4::loadBits(Forward ? maskNegHiPS : maskNegLoPS);
  const Size64<Forward, kNetwork> dft{F32x16::broadcastBlock(mask),
                                      {F32x16::broadcast(w81.re), F32x16::broadcast(w81.im)},
                                      {F32x16::broadcast(w83.re), F32x16::broadcast(w83.im)}};
  F32x16 x[8];
  for (int r = 0; r < 8; ++r) x[r] = F32x16::load(src.data() + 8 * r);
  F32x16 y[8];
  dft.eightPoint(x, y);
  for (int k1 = 1; k1 < 8; ++k1) {
    y[k1] = twiddleProduct<Forward>(y[k1], splitRow<F32x16>(avx512CodeletTables.avx512F32Size64CrossTw[k1 - 1]));
  }
  transpose64(y, x);
  dft.eightPoint(x, y);
  if constexpr (!Forward) {
    const F32x16 scale = F32x16::broadcast(sixtyFourth32);
    for (F32x16& v : y) v = mul(v, scale);
  }
  for (int k2 = 0; k2 < 8; ++k2) store(dst.data() + 8 * k2, y[k2]);
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
