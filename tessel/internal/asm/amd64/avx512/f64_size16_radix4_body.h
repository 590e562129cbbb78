#pragma once
// The double-precision 16-point (4 x 4) and 32-point (two 16-point halves
// joined by a radix-2 pass) codelets: the 4 x 4 step of codelet_ops.h on
// four row vectors, each 128-bit block one element, its middle twiddles from
// the twiddle argument. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

// Four single entries of the twiddle argument, p[0], p[s], p[2s], p[3s].
inline F64x8 strided(const Complex128* p, int s) {
  return F64x8::combine(F64x4::combine(F64x2::load(p), F64x2::load(p + s)),
                        F64x4::combine(F64x2::load(p + 2 * s), F64x2::load(p + 3 * s)));
}

template <bool Forward>
bool size16Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 16)) return false;
  const Complex128* tw = twiddle.data();
  const FourByFour<Forward, F64x8> dft{
      {F64x8::loadBits(negImagPD512x16)}, split(F64x8::load(tw)), split(strided(tw, 2)), split(strided(tw, 3))};
  F64x8 r[4];
  for (int m = 0; m < 4; ++m) r[m] = F64x8::load(src.data() + 4 * m);
  F64x8 z[4];
  dft(r, z);
  const F64x8 scale = F64x8::broadcast(sixteenth64);
  for (int k2 = 0; k2 < 4; ++k2) store(dst.data() + 4 * k2, Forward ? z[k2] : mul(z[k2], scale));
  clearUpperState();
  return true;
}

template <bool Forward>
bool size32Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 32)) return false;
  const Complex128* tw = twiddle.data();
  const FourByFour<Forward, F64x8> dft{
      {F64x8::loadBits(negImagPD512x32)}, split(strided(tw, 2)), split(strided(tw, 4)), split(strided(tw, 6))};
  // x[8p .. 8p+7] as two vectors, separated into even and odd samples.
  F64x8 even[4];
  F64x8 odd[4];
  for (int p = 0; p < 4; ++p) {
    const F64x8 a = F64x8::load(src.data() + 8 * p);
    const F64x8 b = F64x8::load(src.data() + 8 * p + 4);
    even[p] = shuffleBlocks<kEvenBlocks>(a, b);
    odd[p] = shuffleBlocks<kOddBlocks>(a, b);
  }
  F64x8 e[4];
  F64x8 o[4];
  dft(even, e);
  dft(odd, o);
  const F64x8 scale = F64x8::broadcast(thirtySecond64);
  for (int k2 = 0; k2 < 4; ++k2) {
    joinHalves<Forward>(dst.data() + 4 * k2, dst.data() + 16 + 4 * k2, e[k2], o[k2], splitLoad<F64x8>(tw + 4 * k2),
                        scale);
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
