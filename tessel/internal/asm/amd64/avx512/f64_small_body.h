#pragma once
// The double-precision 4-point and 8-point codelets, one and two vectors:
// the 4-point pair one radix-4 butterfly of block shuffles and sign masks
// without a multiplication; the 8-point pair three decimation-in-frequency
// radix-2 passes, its rotations from its own tables in one fused step that
// also carries the inverse's 1/8. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

// shuffleBlocks selectors of one vector: blocks 0, 0, 1, 1 and 2, 2, 3, 3.
constexpr int kBlocks0011 = 0x50;
constexpr int kBlocks2233 = 0xFA;
constexpr Mask8 kLanes13{0xCC};

template <bool Forward>
bool size4Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  const F64x8 v = F64x8::load(src.data());
  const F64x8 a = shuffleBlocks<kBlocks0011>(v, v);
  const F64x8 b = xorBits(shuffleBlocks<kBlocks2233>(v, v), F64x8::loadBits(zneg4L13));
  const F64x8 p = add(a, b);
  const F64x8 lo = shuffleBlocks<kLowBlocks>(p, p);
  F64x8 hi = shuffleBlocks<kHighBlocks>(p, p);
  hi = blend(kLanes13, hi, swapReIm(hi));
  hi = xorBits(hi, F64x8::loadBits(Forward ? zsign4F : zsign4I));
  F64x8 out = add(lo, hi);
  if constexpr (!Forward) out = mul(out, F64x8::broadcast(quarter64));
  store(dst.data(), out);
  clearUpperState();
  return true;
}

template <bool Forward>
bool size8Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const F64x8 a = F64x8::load(src.data());
  const F64x8 b = F64x8::load(src.data() + 4);
  const F64x8 s = add(a, b);
  const F64x8 d = sub(a, b);
  const F64x8 l = permute2(I64x8::load(zidxP8r8), s, d);
  const F64x8 m = xorBits(permute2(I64x8::load(zidxQ8r8), s, d), F64x8::loadBits(Forward ? zneg37 : zneg26));
  const F64x8 u = add(l, m);
  const F64x8 v = sub(l, m);
  F64x8 lo = shuffleBlocks<kLowBlocks>(u, v);
  F64x8 hi = shuffleBlocks<kHighBlocks>(u, v);
  // hi * w_8^l: t = (hi.im * B.re, hi.re * B.im), then hi * A +- t fused.
  const F64x8 t = mul(swapReIm(hi), F64x8::load(Forward ? ztwB8 : ztwB8i));
  const F64x8 coefA = F64x8::load(Forward ? ztwA8 : ztwA8i);
  if constexpr (Forward) {
    hi = fmadd(hi, coefA, t);
  } else {
    lo = mul(lo, F64x8::broadcast(eighth64));
    hi = fmsub(hi, coefA, t);
  }
  store(dst.data(), add(lo, hi));
  store(dst.data() + 4, sub(lo, hi));
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
