#pragma once
// The single-precision 16-point codelet in two vectors: four radix-2
// decimation-in-frequency passes, self-sorting (the regrouping between
// passes replaces the bit reversal), every rotation a fused product with the
// codelet's own tables, the last pass split into even and odd lanes by
// two-source lane permutes. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

template <bool Forward>
inline void difPass(F32x16 a, F32x16 b, const SplitRow32& w, F32x16& s, F32x16& d) {
  s = add(a, b);
  d = twiddleProduct<Forward>(sub(a, b), splitRow<F32x16>(w));
}

template <bool Forward>
bool size16Radix16Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 16)) return false;
  const AVX512CodeletTables& t = avx512CodeletTables;
  F32x16 s;
  F32x16 d;
  difPass<Forward>(F32x16::load(src.data()), F32x16::load(src.data() + 8), t.avx512c64s16_w1, s, d);
  difPass<Forward>(shuffleBlocks<kLowBlocks>(s, d), shuffleBlocks<kHighBlocks>(s, d), t.avx512c64s16_w2, s, d);
  difPass<Forward>(shuffleBlocks<kEvenBlocks>(s, d), shuffleBlocks<kOddBlocks>(s, d), t.avx512c64s16_w3, s, d);
  const F32x16 e = permuteLanes2(I64x8::load(avx512c64s16_pe), s, d);
  const F32x16 o = permuteLanes2(I64x8::load(avx512c64s16_po), s, d);
  F32x16 lower = add(e, o);
  F32x16 upper = sub(e, o);
  if constexpr (!Forward) {
    const F32x16 scale = F32x16::broadcast(sixteenth32);
    lower = mul(lower, scale);
    upper = mul(upper, scale);
  }
  store(dst.data(), lower);
  store(dst.data() + 8, upper);
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
