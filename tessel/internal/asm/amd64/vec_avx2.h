#pragma once
// The 256-bit vectors of the vector layer, and the fused and blend forms of
// the 128-bit ones. Include inside a target region of "avx2,fma" (or wider),
// after vec_prelude.h; a kernel that its callers run on AVX2 alone (the scale
// kernels) includes it in an "avx2" region and calls no fused operation,
// which would not compile there. The conventions are those of vec_sse2.h.
//
// F32x8: four single-precision complex values, re0 im0 .. re3 im3.
// F64x4: two double-precision complex values, re0 im0 re1 im1.
// I32x4, I32x8: 32-bit indices (gathers, VPERMPS).
//
// Operations (V = F32x8 or F64x4 unless noted; H = F32x4 or F64x2, the half):
//   V::load, V::loadBits, V::broadcast(Real), V::broadcast(Complex), V::zero
//   V::broadcastBlock(H)          the 128-bit value in both halves
//   V::combine(lo, hi)            two halves into one vector
//   lowHalf(a), highHalf(a)       the 128-bit halves
//   store, add, sub, mul, xorBits, swapReIm, dupRe, dupIm, addsub
//   fmadd(a, b, c)    a*b + c        fmsub(a, b, c)     a*b - c
//   fnmadd(a, b, c)   -(a*b) + c     each rounded once
//   fmaddsub(a, b, c) even slots a*b - c, odd slots a*b + c
//   fmsubadd(a, b, c) even slots a*b + c, odd slots a*b - c
//                     (also for H: the same instructions on 128 bits)
//   unpackLo(a, b), unpackHi(a, b)  the 64-bit unpack in each 128-bit half
//                     (F32x8: complex elements; F64x4: real slots)
//   shuffle<imm>(a, b)            SHUFPS/SHUFPD in each half
//   blend<imm>(a, b)              slot i from b where bit i of imm is set (also H)
//   swapHalves(a)                 the two 128-bit halves exchanged
//   permuteHalves<imm>(a, b)      VPERM2F128 selection of halves of a and b
//   permuteComplex<imm>(a)        F32x8: VPERMPD over the four complex elements
//   permute(idx, a)               F32x8: slot i = a[idx[i] & 7] (VPERMPS)
//   gatherComplex(base, idx)      F32x8: element k = base[idx[k]], k < 4
//   F32x8::fromElements(p0, p1, p2, p3)  F32x8: *p0 .. *p3, four 64-bit loads
//                                 (a gather's value, quicker where gathers
//                                 are microcoded)
//   I32x4/I32x8::load, ::broadcast, add(a, b)
//   clearUpperState()             VZEROUPPER, before a kernel returns

#include "tessel/internal/asm/amd64/vec_sse3.h"

namespace tessel::amd64 {
namespace {

struct I32x4 {
  __m128i v;
  static I32x4 load(const std::int32_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
  static I32x4 broadcast(std::int32_t x) { return {_mm_set1_epi32(x)}; }
};
inline I32x4 add(I32x4 a, I32x4 b) { return {_mm_add_epi32(a.v, b.v)}; }

struct I32x8 {
  __m256i v;
  static I32x8 load(const std::int32_t* p) { return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))}; }
  static I32x8 broadcast(std::int32_t x) { return {_mm256_set1_epi32(x)}; }
};
inline I32x8 add(I32x8 a, I32x8 b) { return {_mm256_add_epi32(a.v, b.v)}; }

struct F32x8 {
  using Real = float;
  using Complex = Complex64;
  using Half = F32x4;
  static constexpr int kReals = 8;
  static constexpr int kComplex = 4;
  __m256 v;

  static F32x8 load(const float* p) { return {_mm256_loadu_ps(p)}; }
  static F32x8 load(const Complex64* p) { return load(&p->re); }
  static F32x8 loadBits(const std::uint32_t* p) {
    return {_mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))};
  }
  static F32x8 broadcast(float x) { return {_mm256_set1_ps(x)}; }
  static F32x8 broadcast(Complex64 c) {
    std::int64_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return {_mm256_castsi256_ps(_mm256_set1_epi64x(bits))};
  }
  static F32x8 broadcastBlock(F32x4 h) { return {_mm256_set_m128(h.v, h.v)}; }
  static F32x8 combine(F32x4 lo, F32x4 hi) { return {_mm256_set_m128(hi.v, lo.v)}; }
  static F32x8 zero() { return {_mm256_setzero_ps()}; }
  static F32x8 fromElements(const Complex64* p0, const Complex64* p1, const Complex64* p2, const Complex64* p3) {
    const __m128d lo = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0))),
                                    reinterpret_cast<const double*>(p1));
    const __m128d hi = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p2))),
                                    reinterpret_cast<const double*>(p3));
    return {_mm256_castpd_ps(_mm256_set_m128d(hi, lo))};
  }
};

struct F64x4 {
  using Real = double;
  using Complex = Complex128;
  using Half = F64x2;
  static constexpr int kReals = 4;
  static constexpr int kComplex = 2;
  __m256d v;

  static F64x4 load(const double* p) { return {_mm256_loadu_pd(p)}; }
  static F64x4 load(const Complex128* p) { return load(&p->re); }
  static F64x4 loadBits(const std::uint64_t* p) {
    return {_mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))};
  }
  static F64x4 broadcast(double x) { return {_mm256_set1_pd(x)}; }
  static F64x4 broadcast(Complex128 c) { return broadcastBlock(F64x2::load(&c)); }
  static F64x4 broadcastBlock(F64x2 h) { return {_mm256_set_m128d(h.v, h.v)}; }
  static F64x4 combine(F64x2 lo, F64x2 hi) { return {_mm256_set_m128d(hi.v, lo.v)}; }
  static F64x4 zero() { return {_mm256_setzero_pd()}; }
};

inline void clearUpperState() { _mm256_zeroupper(); }

// --- single precision, 256 bits ---
inline void store(float* p, F32x8 a) { _mm256_storeu_ps(p, a.v); }
inline void store(Complex64* p, F32x8 a) { store(&p->re, a); }
inline F32x4 lowHalf(F32x8 a) { return {_mm256_castps256_ps128(a.v)}; }
inline F32x4 highHalf(F32x8 a) { return {_mm256_extractf128_ps(a.v, 1)}; }
inline F32x8 add(F32x8 a, F32x8 b) { return {_mm256_add_ps(a.v, b.v)}; }
inline F32x8 sub(F32x8 a, F32x8 b) { return {_mm256_sub_ps(a.v, b.v)}; }
inline F32x8 mul(F32x8 a, F32x8 b) { return {_mm256_mul_ps(a.v, b.v)}; }
inline F32x8 addsub(F32x8 a, F32x8 b) { return {_mm256_addsub_ps(a.v, b.v)}; }
inline F32x8 fmadd(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmadd_ps(a.v, b.v, c.v)}; }
inline F32x8 fmsub(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmsub_ps(a.v, b.v, c.v)}; }
inline F32x8 fnmadd(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fnmadd_ps(a.v, b.v, c.v)}; }
inline F32x8 fmaddsub(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmaddsub_ps(a.v, b.v, c.v)}; }
inline F32x8 fmsubadd(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmsubadd_ps(a.v, b.v, c.v)}; }
inline F32x8 xorBits(F32x8 a, F32x8 mask) { return {_mm256_xor_ps(a.v, mask.v)}; }
inline F32x8 swapReIm(F32x8 a) { return {_mm256_permute_ps(a.v, _MM_SHUFFLE(2, 3, 0, 1))}; }
inline F32x8 dupRe(F32x8 a) { return {_mm256_moveldup_ps(a.v)}; }
inline F32x8 dupIm(F32x8 a) { return {_mm256_movehdup_ps(a.v)}; }
inline F32x8 unpackLo(F32x8 a, F32x8 b) {
  return {_mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(a.v), _mm256_castps_pd(b.v)))};
}
inline F32x8 unpackHi(F32x8 a, F32x8 b) {
  return {_mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(a.v), _mm256_castps_pd(b.v)))};
}
template <int imm>
inline F32x8 shuffle(F32x8 a, F32x8 b) {
  return {_mm256_shuffle_ps(a.v, b.v, imm)};
}
template <int imm>
inline F32x8 blend(F32x8 a, F32x8 b) {
  return {_mm256_blend_ps(a.v, b.v, imm)};
}
inline F32x8 swapHalves(F32x8 a) { return {_mm256_permute2f128_ps(a.v, a.v, 0x01)}; }
template <int imm>
inline F32x8 permuteHalves(F32x8 a, F32x8 b) {
  return {_mm256_permute2f128_ps(a.v, b.v, imm)};
}
template <int imm>
inline F32x8 permuteComplex(F32x8 a) {
  return {_mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(a.v), imm))};
}
inline F32x8 permute(I32x8 idx, F32x8 a) { return {_mm256_permutevar8x32_ps(a.v, idx.v)}; }
// One 64-bit load per element; the indices count complex elements.
inline F32x8 gatherComplex(const Complex64* base, I32x4 idx) {
  return {_mm256_castpd_ps(_mm256_i32gather_pd(reinterpret_cast<const double*>(base), idx.v, 8))};
}

// --- double precision, 256 bits ---
inline void store(double* p, F64x4 a) { _mm256_storeu_pd(p, a.v); }
inline void store(Complex128* p, F64x4 a) { store(&p->re, a); }
inline F64x2 lowHalf(F64x4 a) { return {_mm256_castpd256_pd128(a.v)}; }
inline F64x2 highHalf(F64x4 a) { return {_mm256_extractf128_pd(a.v, 1)}; }
inline F64x4 add(F64x4 a, F64x4 b) { return {_mm256_add_pd(a.v, b.v)}; }
inline F64x4 sub(F64x4 a, F64x4 b) { return {_mm256_sub_pd(a.v, b.v)}; }
inline F64x4 mul(F64x4 a, F64x4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
inline F64x4 addsub(F64x4 a, F64x4 b) { return {_mm256_addsub_pd(a.v, b.v)}; }
inline F64x4 fmadd(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmadd_pd(a.v, b.v, c.v)}; }
inline F64x4 fmsub(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmsub_pd(a.v, b.v, c.v)}; }
inline F64x4 fnmadd(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fnmadd_pd(a.v, b.v, c.v)}; }
inline F64x4 fmaddsub(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmaddsub_pd(a.v, b.v, c.v)}; }
inline F64x4 fmsubadd(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmsubadd_pd(a.v, b.v, c.v)}; }
inline F64x4 xorBits(F64x4 a, F64x4 mask) { return {_mm256_xor_pd(a.v, mask.v)}; }
inline F64x4 swapReIm(F64x4 a) { return {_mm256_permute_pd(a.v, 0x5)}; }
inline F64x4 dupRe(F64x4 a) { return {_mm256_movedup_pd(a.v)}; }
inline F64x4 dupIm(F64x4 a) { return {_mm256_permute_pd(a.v, 0xF)}; }
inline F64x4 unpackLo(F64x4 a, F64x4 b) { return {_mm256_unpacklo_pd(a.v, b.v)}; }
inline F64x4 unpackHi(F64x4 a, F64x4 b) { return {_mm256_unpackhi_pd(a.v, b.v)}; }
template <int imm>
inline F64x4 shuffle(F64x4 a, F64x4 b) {
  return {_mm256_shuffle_pd(a.v, b.v, imm)};
}
template <int imm>
inline F64x4 blend(F64x4 a, F64x4 b) {
  return {_mm256_blend_pd(a.v, b.v, imm)};
}
inline F64x4 swapHalves(F64x4 a) { return {_mm256_permute2f128_pd(a.v, a.v, 0x01)}; }
template <int imm>
inline F64x4 permuteHalves(F64x4 a, F64x4 b) {
  return {_mm256_permute2f128_pd(a.v, b.v, imm)};
}

// --- the fused and blend forms of the 128-bit vectors ---
inline F32x4 fmadd(F32x4 a, F32x4 b, F32x4 c) { return {_mm_fmadd_ps(a.v, b.v, c.v)}; }
inline F32x4 fmsub(F32x4 a, F32x4 b, F32x4 c) { return {_mm_fmsub_ps(a.v, b.v, c.v)}; }
inline F32x4 fnmadd(F32x4 a, F32x4 b, F32x4 c) { return {_mm_fnmadd_ps(a.v, b.v, c.v)}; }
inline F32x4 fmaddsub(F32x4 a, F32x4 b, F32x4 c) { return {_mm_fmaddsub_ps(a.v, b.v, c.v)}; }
inline F32x4 fmsubadd(F32x4 a, F32x4 b, F32x4 c) { return {_mm_fmsubadd_ps(a.v, b.v, c.v)}; }
template <int imm>
inline F32x4 blend(F32x4 a, F32x4 b) {
  return {_mm_blend_ps(a.v, b.v, imm)};
}
inline F64x2 fmadd(F64x2 a, F64x2 b, F64x2 c) { return {_mm_fmadd_pd(a.v, b.v, c.v)}; }
inline F64x2 fmsub(F64x2 a, F64x2 b, F64x2 c) { return {_mm_fmsub_pd(a.v, b.v, c.v)}; }
inline F64x2 fnmadd(F64x2 a, F64x2 b, F64x2 c) { return {_mm_fnmadd_pd(a.v, b.v, c.v)}; }
inline F64x2 fmaddsub(F64x2 a, F64x2 b, F64x2 c) { return {_mm_fmaddsub_pd(a.v, b.v, c.v)}; }
inline F64x2 fmsubadd(F64x2 a, F64x2 b, F64x2 c) { return {_mm_fmsubadd_pd(a.v, b.v, c.v)}; }
template <int imm>
inline F64x2 blend(F64x2 a, F64x2 b) {
  return {_mm_blend_pd(a.v, b.v, imm)};
}

}  // namespace
}  // namespace tessel::amd64
