#pragma once
// The 512-bit vectors of the vector layer, native backend: AVX-512
// Foundation only (no DQ, BW, VL or CD intrinsic compiles here, which is
// right: the registry admits "avx512" entries on Foundation alone). Include
// inside a target region of "avx512f,avx2,fma", after vec_prelude.h.
//
// vec_avx512_emulated.h offers the same types and operations on pairs of
// 256-bit vectors, for the tests; an AVX-512 kernel body is written once
// against these names and instantiated under either header
// (avx512/codelets.cpp picks one). Conventions as in vec_sse2.h.
//
// F32x16: eight single-precision complex values, re0 im0 .. re7 im7.
// F64x8: four double-precision complex values.
// I32x16 / I64x8: permute indices of F32x16 / F64x8. I32x8 (vec_avx2.h):
// gather indices. Mask16 / Mask8: one bit per real slot of F32x16 / F64x8.
// "Block": one 128-bit quarter (F32x4 or F64x2), numbered 0 to 3.
//
// Operations (V = F32x16 or F64x8; Q = its 256-bit half; B = its block):
//   V::load, V::loadBits, V::broadcast(Real), V::broadcast(Complex), V::zero
//   V::broadcastBlock(B)            the block in all four blocks
//   V::combine(lo, hi)              two 256-bit halves
//   lowHalf(a), highHalf(a)         the 256-bit halves
//   extractBlock<k>(a)              block k
//   insertBlock<k>(a, b)            a with block k replaced by b
//   store, add, sub, mul, xorBits, swapReIm, dupRe, dupIm
//   fmadd, fmsub, fnmadd, fmaddsub, fmsubadd   as in vec_avx2.h
//   unpackLo(a, b), unpackHi(a, b)  the 64-bit unpack in each block
//   shuffleBlocks<imm>(a, b)        blocks 0, 1 from a and 2, 3 from b, each
//                                   chosen by two bits of imm (VSHUFF32X4)
//   permute(idx, a)                 slot i = a[idx[i] mod slots]
//   permute2(idx, a, b)             slot i = (a ++ b)[idx[i] mod 2*slots]
//   blend(mask, a, b)               slot i = b[i] where mask bit i, else a[i]
//   gatherComplex(base, idx)        F32x16: element k = base[idx[k]], k < 8
//   maskGatherComplex(src, m, base, idx)
//                                   element k = base[idx[k]] where bit k of
//                                   the Mask8 m, else src's element k; the
//                                   elements left out are never read
//   swapLanesInBlocks(a)            F32x16: the two complex elements of every
//                                   block exchanged (lanes 0<->1, 2<->3 ..)
//   permuteLanes(idx, a)            F32x16: lane i = a's lane idx[i] mod 8
//   permuteLanes2(idx, a, b)        F32x16: lane i = (a ++ b)'s lane idx[i]
//                                   mod 16 (idx: 64-bit lane indices, I64x8)
//   I32x16::load, I64x8::load

#include "tessel/internal/asm/amd64/vec_avx2.h"

// GCC 12's AVX-512 intrinsics start some results from a self-initialised
// "undefined" register and then warn, in the code that inlines them, that it
// is (or may be) used uninitialised: silenced for the rest of the file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tessel::amd64 {
namespace {

struct Mask8 {
  std::uint8_t bits;
};
struct Mask16 {
  std::uint16_t bits;
};

struct I32x16 {
  __m512i v;
  static I32x16 load(const std::int32_t* p) { return {_mm512_loadu_si512(p)}; }
};
struct I64x8 {
  __m512i v;
  static I64x8 load(const std::int64_t* p) { return {_mm512_loadu_si512(p)}; }
};

struct F32x16 {
  using Real = float;
  using Complex = Complex64;
  using Half = F32x8;
  using Block = F32x4;
  using Index = I32x16;
  using Mask = Mask16;
  static constexpr int kReals = 16;
  static constexpr int kComplex = 8;
  __m512 v;

  static F32x16 load(const float* p) { return {_mm512_loadu_ps(p)}; }
  static F32x16 load(const Complex64* p) { return load(&p->re); }
  static F32x16 loadBits(const std::uint32_t* p) { return {_mm512_castsi512_ps(_mm512_loadu_si512(p))}; }
  static F32x16 broadcast(float x) { return {_mm512_set1_ps(x)}; }
  static F32x16 broadcast(Complex64 c) {
    std::int64_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return {_mm512_castsi512_ps(_mm512_set1_epi64(bits))};
  }
  static F32x16 broadcastBlock(F32x4 b) { return {_mm512_broadcast_f32x4(b.v)}; }
  static F32x16 combine(F32x8 lo, F32x8 hi) {
    return {_mm512_castpd_ps(
        _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_castps_pd(lo.v)), _mm256_castps_pd(hi.v), 1))};
  }
  static F32x16 zero() { return {_mm512_setzero_ps()}; }
};

struct F64x8 {
  using Real = double;
  using Complex = Complex128;
  using Half = F64x4;
  using Block = F64x2;
  using Index = I64x8;
  using Mask = Mask8;
  static constexpr int kReals = 8;
  static constexpr int kComplex = 4;
  __m512d v;

  static F64x8 load(const double* p) { return {_mm512_loadu_pd(p)}; }
  static F64x8 load(const Complex128* p) { return load(&p->re); }
  static F64x8 loadBits(const std::uint64_t* p) { return {_mm512_castsi512_pd(_mm512_loadu_si512(p))}; }
  static F64x8 broadcast(double x) { return {_mm512_set1_pd(x)}; }
  static F64x8 broadcast(Complex128 c) { return broadcastBlock(F64x2::load(&c)); }
  static F64x8 broadcastBlock(F64x2 b) { return {_mm512_castps_pd(_mm512_broadcast_f32x4(_mm_castpd_ps(b.v)))}; }
  static F64x8 combine(F64x4 lo, F64x4 hi) { return {_mm512_insertf64x4(_mm512_castpd256_pd512(lo.v), hi.v, 1)}; }
  static F64x8 zero() { return {_mm512_setzero_pd()}; }
};

// --- single precision ---
inline void store(float* p, F32x16 a) { _mm512_storeu_ps(p, a.v); }
inline void store(Complex64* p, F32x16 a) { store(&p->re, a); }
inline F32x8 lowHalf(F32x16 a) { return {_mm512_castps512_ps256(a.v)}; }
inline F32x8 highHalf(F32x16 a) { return {_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(a.v), 1))}; }
template <int k>
inline F32x4 extractBlock(F32x16 a) {
  return {_mm512_extractf32x4_ps(a.v, k)};
}
template <int k>
inline F32x16 insertBlock(F32x16 a, F32x4 b) {
  return {_mm512_insertf32x4(a.v, b.v, k)};
}
inline F32x16 add(F32x16 a, F32x16 b) { return {_mm512_add_ps(a.v, b.v)}; }
inline F32x16 sub(F32x16 a, F32x16 b) { return {_mm512_sub_ps(a.v, b.v)}; }
inline F32x16 mul(F32x16 a, F32x16 b) { return {_mm512_mul_ps(a.v, b.v)}; }
inline F32x16 fmadd(F32x16 a, F32x16 b, F32x16 c) { return {_mm512_fmadd_ps(a.v, b.v, c.v)}; }
inline F32x16 fmsub(F32x16 a, F32x16 b, F32x16 c) { return {_mm512_fmsub_ps(a.v, b.v, c.v)}; }
inline F32x16 fnmadd(F32x16 a, F32x16 b, F32x16 c) { return {_mm512_fnmadd_ps(a.v, b.v, c.v)}; }
inline F32x16 fmaddsub(F32x16 a, F32x16 b, F32x16 c) { return {_mm512_fmaddsub_ps(a.v, b.v, c.v)}; }
inline F32x16 fmsubadd(F32x16 a, F32x16 b, F32x16 c) { return {_mm512_fmsubadd_ps(a.v, b.v, c.v)}; }
inline F32x16 xorBits(F32x16 a, F32x16 mask) {
  return {_mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(a.v), _mm512_castps_si512(mask.v)))};
}
inline F32x16 swapReIm(F32x16 a) { return {_mm512_permute_ps(a.v, _MM_SHUFFLE(2, 3, 0, 1))}; }
inline F32x16 dupRe(F32x16 a) { return {_mm512_moveldup_ps(a.v)}; }
inline F32x16 dupIm(F32x16 a) { return {_mm512_movehdup_ps(a.v)}; }
inline F32x16 unpackLo(F32x16 a, F32x16 b) {
  return {_mm512_castpd_ps(_mm512_unpacklo_pd(_mm512_castps_pd(a.v), _mm512_castps_pd(b.v)))};
}
inline F32x16 unpackHi(F32x16 a, F32x16 b) {
  return {_mm512_castpd_ps(_mm512_unpackhi_pd(_mm512_castps_pd(a.v), _mm512_castps_pd(b.v)))};
}
template <int imm>
inline F32x16 shuffleBlocks(F32x16 a, F32x16 b) {
  return {_mm512_shuffle_f32x4(a.v, b.v, imm)};
}
inline F32x16 permute(I32x16 idx, F32x16 a) { return {_mm512_permutexvar_ps(idx.v, a.v)}; }
inline F32x16 permute2(I32x16 idx, F32x16 a, F32x16 b) { return {_mm512_permutex2var_ps(a.v, idx.v, b.v)}; }
inline F32x16 blend(Mask16 mask, F32x16 a, F32x16 b) { return {_mm512_mask_blend_ps(mask.bits, a.v, b.v)}; }
inline F32x16 gatherComplex(const Complex64* base, I32x8 idx) {
  return {_mm512_castpd_ps(_mm512_i32gather_pd(idx.v, base, 8))};
}
inline F32x16 maskGatherComplex(F32x16 src, Mask8 m, const Complex64* base, I32x8 idx) {
  return {_mm512_castpd_ps(_mm512_mask_i32gather_pd(_mm512_castps_pd(src.v), m.bits, idx.v, base, 8))};
}
inline F32x16 swapLanesInBlocks(F32x16 a) { return {_mm512_permute_ps(a.v, _MM_SHUFFLE(1, 0, 3, 2))}; }
inline F32x16 permuteLanes(I64x8 idx, F32x16 a) {
  return {_mm512_castpd_ps(_mm512_permutexvar_pd(idx.v, _mm512_castps_pd(a.v)))};
}
inline F32x16 permuteLanes2(I64x8 idx, F32x16 a, F32x16 b) {
  return {_mm512_castpd_ps(_mm512_permutex2var_pd(_mm512_castps_pd(a.v), idx.v, _mm512_castps_pd(b.v)))};
}

// --- double precision ---
inline void store(double* p, F64x8 a) { _mm512_storeu_pd(p, a.v); }
inline void store(Complex128* p, F64x8 a) { store(&p->re, a); }
inline F64x4 lowHalf(F64x8 a) { return {_mm512_castpd512_pd256(a.v)}; }
inline F64x4 highHalf(F64x8 a) { return {_mm512_extractf64x4_pd(a.v, 1)}; }
template <int k>
inline F64x2 extractBlock(F64x8 a) {
  return {_mm_castps_pd(_mm512_extractf32x4_ps(_mm512_castpd_ps(a.v), k))};
}
template <int k>
inline F64x8 insertBlock(F64x8 a, F64x2 b) {
  return {_mm512_castps_pd(_mm512_insertf32x4(_mm512_castpd_ps(a.v), _mm_castpd_ps(b.v), k))};
}
inline F64x8 add(F64x8 a, F64x8 b) { return {_mm512_add_pd(a.v, b.v)}; }
inline F64x8 sub(F64x8 a, F64x8 b) { return {_mm512_sub_pd(a.v, b.v)}; }
inline F64x8 mul(F64x8 a, F64x8 b) { return {_mm512_mul_pd(a.v, b.v)}; }
inline F64x8 fmadd(F64x8 a, F64x8 b, F64x8 c) { return {_mm512_fmadd_pd(a.v, b.v, c.v)}; }
inline F64x8 fmsub(F64x8 a, F64x8 b, F64x8 c) { return {_mm512_fmsub_pd(a.v, b.v, c.v)}; }
inline F64x8 fnmadd(F64x8 a, F64x8 b, F64x8 c) { return {_mm512_fnmadd_pd(a.v, b.v, c.v)}; }
inline F64x8 fmaddsub(F64x8 a, F64x8 b, F64x8 c) { return {_mm512_fmaddsub_pd(a.v, b.v, c.v)}; }
inline F64x8 fmsubadd(F64x8 a, F64x8 b, F64x8 c) { return {_mm512_fmsubadd_pd(a.v, b.v, c.v)}; }
inline F64x8 xorBits(F64x8 a, F64x8 mask) {
  return {_mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a.v), _mm512_castpd_si512(mask.v)))};
}
inline F64x8 swapReIm(F64x8 a) { return {_mm512_permute_pd(a.v, 0x55)}; }
inline F64x8 dupRe(F64x8 a) { return {_mm512_movedup_pd(a.v)}; }
inline F64x8 dupIm(F64x8 a) { return {_mm512_permute_pd(a.v, 0xFF)}; }
inline F64x8 unpackLo(F64x8 a, F64x8 b) { return {_mm512_unpacklo_pd(a.v, b.v)}; }
inline F64x8 unpackHi(F64x8 a, F64x8 b) { return {_mm512_unpackhi_pd(a.v, b.v)}; }
template <int imm>
inline F64x8 shuffleBlocks(F64x8 a, F64x8 b) {
  return {_mm512_shuffle_f64x2(a.v, b.v, imm)};
}
inline F64x8 permute(I64x8 idx, F64x8 a) { return {_mm512_permutexvar_pd(idx.v, a.v)}; }
inline F64x8 permute2(I64x8 idx, F64x8 a, F64x8 b) { return {_mm512_permutex2var_pd(a.v, idx.v, b.v)}; }
inline F64x8 blend(Mask8 mask, F64x8 a, F64x8 b) { return {_mm512_mask_blend_pd(mask.bits, a.v, b.v)}; }

}  // namespace
}  // namespace tessel::amd64
