#pragma once
// The single-precision 8-point codelet in one vector: three radix-2 passes
// made of two-source permutes of the vector and its negation, every sign
// and every +-i of a pass in the permute tables, one addition per pass; the
// last pass multiplies by sqrt(1/2) in a fused step, which also carries the
// inverse's 1/8. Include inside the backend's region after
// codelet_ops.h.

namespace tessel::amd64 {
namespace {

constexpr Mask16 kOddLanes{0xCCCC};  // lanes 1, 3, 5, 7

template <bool Forward>
struct Size8Tables {
  const std::int32_t* pass1A = Forward ? permF1A : permI1A;
  const std::int32_t* pass1B = Forward ? permF1B : permI1B;
  const std::int32_t* pass2A = Forward ? permF2A : permI2A;
  const std::int32_t* pass2B = Forward ? permF2B : permI2B;
  const std::int32_t* pass3T = Forward ? permF3T : permI3T;
  const float* coef = Forward ? coefF : coefI;
};

// P(first; a, -a) + P(second; a, -a)
inline F32x16 permutePass(F32x16 a, F32x16 negate, const std::int32_t* first, const std::int32_t* second) {
  const F32x16 na = xorBits(a, negate);
  return add(permute2(I32x16::load(first), a, na), permute2(I32x16::load(second), a, na));
}

template <bool Forward>
bool size8Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Size8Tables<Forward> tables;
  const F32x16 negate = F32x16::loadBits(negAll);
  const F32x16 v = F32x16::load(src.data());
  const F32x16 s = permutePass(v, negate, tables.pass1A, tables.pass1B);
  const F32x16 t = permutePass(s, negate, tables.pass2A, tables.pass2B);
  const F32x16 r = permute2(I32x16::load(tables.pass3T), t, xorBits(t, negate));
  F32x16 lo = shuffleBlocks<kLowBlocks>(t, t);
  F32x16 hi = xorBits(shuffleBlocks<kHighBlocks>(t, t), F32x16::loadBits(negHalf));
  hi = blend(kOddLanes, hi, add(hi, r));
  if constexpr (!Forward) lo = mul(lo, F32x16::broadcast(eighth32));
  store(dst.data(), fmadd(hi, F32x16::load(tables.coef), lo));
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
