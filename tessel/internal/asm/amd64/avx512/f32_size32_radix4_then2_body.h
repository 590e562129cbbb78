#pragma once
// The single-precision 32-point codelet in four vectors: the 16-point DFTs
// of the even and the odd samples side by side in neighbouring lanes, each
// as radix-4, twiddle, radix-4 (with a 4 x 4 block transpose between), then
// the two separated by lane permutes and joined by one radix-2 pass with
// twiddle[0..15]. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

// Slot masks of lane pairs (2, 3), (4, 5), (6, 7), and of lanes 4 to 7.
constexpr Mask16 kLanes23{0x00F0};
constexpr Mask16 kLanes45{0x0F00};
constexpr Mask16 kLanes67{0xF000};
constexpr Mask16 kUpperLanes{0xFF00};

// Lanes 2k and 2k+1 hold twiddle[2qk], k = 0..3.
inline F32x16 middleTwiddles(const Complex64* tw, int q) {
  F32x16 w = F32x16::broadcast(tw[0]);
  w = blend(kLanes23, w, F32x16::broadcast(tw[2 * q]));
  w = blend(kLanes45, w, F32x16::broadcast(tw[4 * q]));
  return blend(kLanes67, w, F32x16::broadcast(tw[6 * q]));
}

// Lanes idx of a, then lanes idx of b in the upper four lanes.
inline F32x16 separate(I64x8 idx, F32x16 a, F32x16 b) {
  return blend(kUpperLanes, permuteLanes(idx, a), permuteLanes(idx, b));
}

template <bool Forward>
bool size32Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 32)) return false;
  const Complex64* tw = twiddle.data();
  const Split<F32x16> t1 = split(middleTwiddles(tw, 1));
  const Split<F32x16> t2 = split(middleTwiddles(tw, 2));
  const Split<F32x16> t3 = split(middleTwiddles(tw, 3));
  const FourByFour<Forward, F32x16> dft{{F32x16::loadBits(negImagPS512x32)}, t1, t2, t3};
  const Complex64* x = src.data();
  const F32x16 r[4] = {F32x16::load(x), F32x16::load(x + 8), F32x16::load(x + 16), F32x16::load(x + 24)};
  F32x16 z[4];
  dft(r, z);

  const I64x8 even = I64x8::load(deintEvenQ512x32);
  const I64x8 odd = I64x8::load(deintOddQ512x32);
  const F32x16 e[2] = {separate(even, z[0], z[1]), separate(even, z[2], z[3])};
  const F32x16 o[2] = {separate(odd, z[0], z[1]), separate(odd, z[2], z[3])};
  const F32x16 scale = F32x16::broadcast(thirtySecond32);
  for (int h = 0; h < 2; ++h) {
    joinHalves<Forward>(dst.data() + 8 * h, dst.data() + 16 + 8 * h, e[h], o[h], splitLoad<F32x16>(tw + 8 * h), scale);
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
