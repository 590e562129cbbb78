#pragma once
// The double-precision 64-point codelet (three radix-4 passes over sixteen
// vectors, every rotation from the codelet's own tables) and the 128-point
// codelet that runs those passes on the even and the odd samples in turn
// and joins them with a radix-2 pass, one half waiting in the work buffer
// (dst, or scratch when dst is src). Neither reads the twiddle argument.
// Include inside the backend's region after codelet_ops.h.

namespace tessel::amd64 {
namespace {

// The tables and the inverse's scale of one member: the inverse multiplies
// G(b, 0) by scale and G(b, a) by the conjugates of s3b, which then hold the
// rotations times the scale.
struct Radix4x3Tables {
  const std::uint64_t* negImag;
  const SplitRow64 (*s2c)[3];
  const SplitRow64 (*s3b)[3];
  double scale;
};

template <bool Forward>
struct Radix4x3 {
  Radix4<Forward, F64x8> radix4;
  Radix4x3Tables tables;

  explicit Radix4x3(const Radix4x3Tables& t) : radix4{F64x8::loadBits(t.negImag)}, tables(t) {}

  // r[i] = x[4i .. 4i+3]; afterwards r[4a' + b] = X[16a' + 4b .. 16a' + 4b + 3].
  void operator()(F64x8 (&r)[16]) const {
    F64x8 a[16];
    for (int g = 0; g < 4; ++g) radix4(r[g], r[g + 4], r[g + 8], r[g + 12], a[g], a[g + 4], a[g + 8], a[g + 12]);

    F64x8 b[16];
    for (int k1 = 0; k1 < 4; ++k1) {
      F64x8* group = a + 4 * k1;
      if (k1 > 0) {
        for (int g = 1; g < 4; ++g)
          group[g] = twiddleProduct<Forward>(group[g], splitRow<F64x8>(tables.s2c[k1 - 1][g - 1]));
      }
      radix4(group[0], group[1], group[2], group[3], b[4 * k1], b[4 * k1 + 1], b[4 * k1 + 2], b[4 * k1 + 3]);
    }

    const F64x8 scale = F64x8::broadcast(tables.scale);
    for (int k2 = 0; k2 < 4; ++k2) {
      F64x8 g[4] = {b[k2], b[4 + k2], b[8 + k2], b[12 + k2]};
      transposeBlocks(g);  // g[l] = Z_l[4 k2 .. 4 k2 + 3]
      if constexpr (!Forward) g[0] = mul(g[0], scale);
      for (int k = 1; k < 4; ++k) g[k] = twiddleProduct<Forward>(g[k], splitRow<F64x8>(tables.s3b[k2][k - 1]));
      radix4(g[0], g[1], g[2], g[3], r[k2], r[4 + k2], r[8 + k2], r[12 + k2]);
    }
  }
};

inline Radix4x3Tables size64Tables(bool forward) {
  const AVX512CodeletTables& t = avx512CodeletTables;
  return {negodd, t.s2c, forward ? t.s3b : t.s3b_inv, sixtyFourth64};
}

inline Radix4x3Tables size128Tables(bool forward) {
  const AVX512CodeletTables& t = avx512CodeletTables;
  return {p128_negodd, t.p128_s2c, forward ? t.p128_s3b : t.p128_s3b_inv, oneTwentyEighth64};
}

template <bool Forward>
bool size64Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 64)) return false;
  const Radix4x3<Forward> dft(size64Tables(Forward));
  F64x8 r[16];
  for (int i = 0; i < 16; ++i) r[i] = F64x8::load(src.data() + 4 * i);
  dft(r);
  // r[4a' + b] goes to dst[16a' + 4b]: natural order.
  for (int i = 0; i < 16; ++i) store(dst.data() + 4 * i, r[i]);
  clearUpperState();
  return true;
}

template <bool Forward>
bool size128Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 128)) return false;
  Complex128* w = workBuffer(dst, src, scratch).data();
  const Radix4x3<Forward> dft(size128Tables(Forward));
  const Complex128* x = src.data();
  F64x8 r[16];
  for (int p = 0; p < 16; ++p) {
    const F64x8 a = F64x8::load(x + 8 * p);
    const F64x8 b = F64x8::load(x + 8 * p + 4);
    r[p] = shuffleBlocks<kEvenBlocks>(a, b);
    store(w + 4 * p, shuffleBlocks<kOddBlocks>(a, b));
  }
  dft(r);
  for (int i = 0; i < 16; ++i) store(w + 64 + 4 * i, r[i]);
  for (int p = 0; p < 16; ++p) r[p] = F64x8::load(w + 4 * p);
  dft(r);
  const AVX512CodeletTables& t = avx512CodeletTables;
  for (int i = 0; i < 16; ++i) {
    const F64x8 e = F64x8::load(w + 64 + 4 * i);
    const F64x8 product = twiddleProduct<Forward>(r[i], splitRow<F64x8>(t.p128_s4k[i]));
    store(dst.data() + 4 * i, add(e, product));
    store(dst.data() + 64 + 4 * i, sub(e, product));
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
