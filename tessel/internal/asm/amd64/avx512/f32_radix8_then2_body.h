#pragma once
// The single-precision radix-8-then-2 codelets of 128 and 256 points: a
// 128-point transform held in sixteen vectors, an 8-point transform inside
// every vector (spans 2, 4, 8, by lane exchanges and the two lane patterns)
// and four radix-2 stages between vectors (spans 16 to 128), all over the
// bit-reversed sequence the loads and transposes produce. The 256-point
// codelet runs it on both halves of a bit-reversing copy and joins them
// with one more radix-2 stage. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

// Slot masks of the lanes that take the difference: 1, 3, 5, 7; 2, 3, 6, 7;
// 4 to 7.
constexpr Mask16 kSpan2Upper{0xCCCC};
constexpr Mask16 kSpan4Upper{0xF0F0};
constexpr Mask16 kSpan8Upper{0xFF00};

constexpr int kSwapBlockPairs = 0xB1;  // blocks 1, 0, 3, 2
constexpr int kSwapHalves = 0x4E;      // blocks 2, 3, 0, 1

// rev3 of 0..7: the row order of the loads.
constexpr int kRev3[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int rev4(int r) { return ((r & 1) << 3) | ((r & 2) << 1) | ((r & 4) >> 1) | ((r & 8) >> 3); }
constexpr int rev5(int c) { return (rev4(c & 15) << 1) | (c >> 4); }

// Columns 8g .. 8g+7 of the rows x[kRowLength m ..], m = 0..7, read in the
// order rev3: column j lane l = x[kRowLength rev3(l) + 8g + j].
template <int kRowLength>
inline void transposedColumns(const Complex64* x, int g, F32x16 (&columns)[8]) {
  F32x16 rows[8];
  for (int l = 0; l < 8; ++l) rows[l] = F32x16::load(x + kRowLength * kRev3[l] + 8 * g);
  transposeLanes(rows, columns);
}

template <bool Forward>
struct Radix8Then2 {
  Split<F32x16> w4 = splitLoad<F32x16>(avx512f32Radix8W4);
  Split<F32x16> w8 = splitLoad<F32x16>(avx512CodeletTables.avx512f32Radix8W8);

  // Spans 2, 4 and 8 inside one vector.
  F32x16 radix8(F32x16 v) const {
    const F32x16 u = swapLanesInBlocks(v);
    v = blend(kSpan2Upper, add(v, u), sub(u, v));
    F32x16 p = twiddleProduct<Forward>(v, w4);
    F32x16 q = shuffleBlocks<kSwapBlockPairs>(p, p);
    v = blend(kSpan4Upper, add(p, q), sub(q, p));
    p = twiddleProduct<Forward>(v, w8);
    q = shuffleBlocks<kSwapHalves>(p, p);
    return blend(kSpan8Upper, add(p, q), sub(q, p));
  }

  // One radix-2 stage of span s between vectors; roots[j0 .. j0+7] are the
  // twiddles w_s^j0 .. w_s^(j0+7) of the pairs whose lower vector starts at
  // j0 within its block.
  template <int s>
  static void stage(F32x16 (&v)[16], const Complex64* roots) {
    constexpr int kHalf = s / 16;  // upper vector = lower + s/16
    for (int j0 = 0; j0 < s / 2; j0 += 8) {
      const Split<F32x16> w = splitLoad<F32x16>(roots + j0);
      for (int r = j0 / 8; r < 16; r += s / 8) {
        const F32x16 t = twiddleProduct<Forward>(v[r + kHalf], w);
        v[r + kHalf] = sub(v[r], t);
        v[r] = add(v[r], t);
      }
    }
  }

  // The 128-point transform of v (vector r holding the bit-reversed
  // sequence's elements 8r .. 8r+7); last: the span-128 stage's 64 roots.
  void transform128(F32x16 (&v)[16], const Complex64* last) const {
    for (F32x16& x : v) x = radix8(x);
    const AVX512CodeletTables& t = avx512CodeletTables;
    stage<16>(v, t.avx512f32Radix8W16);
    stage<32>(v, t.avx512f32Radix8W32);
    stage<64>(v, t.avx512f32Radix8W64);
    stage<128>(v, last);
  }
};

template <bool Forward>
bool size128Radix8Then2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 128)) {
    clearUpperState();  // both exits clear it, though this one ran no vector code
    return false;
  }
  const Radix8Then2<Forward> codelet;
  const Complex64* x = src.data();
  // Rows of 16, two groups of columns; column c is vector rev4(c).
  F32x16 v[16];
  for (int h = 0; h < 2; ++h) {
    F32x16 columns[8];
    transposedColumns<16>(x, h, columns);
    for (int j = 0; j < 8; ++j) v[rev4(8 * h + j)] = columns[j];
  }
  codelet.transform128(v, twiddle.data());
  if constexpr (!Forward) {
    const F32x16 scale = F32x16::broadcast(oneTwentyEighth32);
    for (F32x16& y : v) y = mul(y, scale);
  }
  for (int r = 0; r < 16; ++r) store(dst.data() + 8 * r, v[r]);
  clearUpperState();
  return true;
}

template <bool Forward>
bool size256Radix8Then2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 256)) {
    clearUpperState();  // both exits clear it, though this one ran no vector code
    return false;
  }
  const Radix8Then2<Forward> codelet;
  Complex64* work = workBuffer(dst, src, scratch).data();
  const Complex64* x = src.data();

  // Bit-reversing copy: rows of 32, four groups of columns; column c goes to
  // work[8 rev5(c)], so work[p] = x[rev8(p)].
  for (int g = 0; g < 4; ++g) {
    F32x16 columns[8];
    transposedColumns<32>(x, g, columns);
    for (int j = 0; j < 8; ++j) store(work + 8 * rev5(8 * g + j), columns[j]);
  }

  const Complex64* w128 = avx512CodeletTables.avx512f32Radix8W128;
  F32x16 v[16];
  for (int r = 0; r < 16; ++r) v[r] = F32x16::load(work + 8 * r);
  codelet.transform128(v, w128);
  for (int r = 0; r < 16; ++r) store(work + 8 * r, v[r]);

  for (int r = 0; r < 16; ++r) v[r] = F32x16::load(work + 128 + 8 * r);
  codelet.transform128(v, w128);

  const F32x16 scale = F32x16::broadcast(twoFiftySixth32);
  for (int r = 0; r < 16; ++r) {
    joinHalves<Forward>(dst.data() + 8 * r, dst.data() + 128 + 8 * r, F32x16::load(work + 8 * r), v[r],
                        splitLoad<F32x16>(twiddle.data() + 8 * r), scale);
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
