#pragma once
// The 128-bit vectors of the vector layer: F32x4 (two single-precision
// complex values, re0 im0 re1 im1) and F64x2 (one double-precision complex
// value, re im). Include only inside a target region (base/target_region.h) of
// "sse2" or wider, after vec_prelude.h; inside an "avx2,fma" region the same
// code is compiled in its VEX form, and vec_avx2.h adds the fused and blend
// operations there. vec_sse3.h adds the add-subtract.
//
// Conventions of every vec_*.h header (kernels are written against these
// names, so one body serves every backend of a width):
// - A vector is a struct around the register; its static members make one
//   (load, broadcast, zero, loadBits), free functions combine them.
// - Loads and stores are unaligned. "Complex" members count elements, the
//   others count real slots.
// - Every arithmetic operation is one IEEE operation per slot, rounded once;
//   the fused ones (vec_avx2.h) round once per multiply-add.
// - Swaps, duplications, unpacks, shuffles and XOR only move or flip bits.
//
// Operations here (V = F32x4 or F64x2):
//   V::load(const Real*), V::load(const Complex*)  unaligned load
//   V::loadBits(const uintN_t*)      a mask constant, bit for bit
//   V::broadcast(Real)               every slot the value
//   V::broadcast(Complex)            every complex element the value
//   V::zero()
//   store(Real*|Complex*, V)         unaligned store
//   add, sub, mul(a, b)              slot by slot
//   xorBits(a, mask)                 flips the bits set in mask (sign masks)
//   swapReIm(a)                      (im, re) in every element
//   dupRe(a), dupIm(a)               (re, re), (im, im) in every element
//   unpackLo(a, b), unpackHi(a, b)   the 64-bit unpack: F32x4 (a.c0, b.c0) and
//                                    (a.c1, b.c1); F64x2 (a.re, b.re), (a.im, b.im)
//   shuffle<imm>(a, b)               the SHUFPS/SHUFPD selection
//   F32x4::loadOne / storeOne        one complex element in the low half
//                                    (the high half loaded as zero)

#ifndef TESSEL_VEC_PRELUDE_INCLUDED
#error "include vec_prelude.h before opening the target region"
#endif

namespace tessel::amd64 {
namespace {

struct F32x4 {
  using Real = float;
  using Complex = Complex64;
  static constexpr int kReals = 4;
  static constexpr int kComplex = 2;
  __m128 v;

  static F32x4 load(const float* p) { return {_mm_loadu_ps(p)}; }
  static F32x4 load(const Complex64* p) { return load(&p->re); }
  static F32x4 loadBits(const std::uint32_t* p) {
    return {_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))};
  }
  static F32x4 broadcast(float x) { return {_mm_set1_ps(x)}; }
  static F32x4 broadcast(Complex64 c) {
    std::int64_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return {_mm_castsi128_ps(_mm_set1_epi64x(bits))};
  }
  static F32x4 zero() { return {_mm_setzero_ps()}; }
  // Through the 64-bit integer load, whose pointer type may alias the floats
  // (a double load of Complex64 memory would let the compiler reorder it
  // around stores to the same element).
  static F32x4 loadOne(const Complex64* p) {
    return {_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)))};
  }
};

struct F64x2 {
  using Real = double;
  using Complex = Complex128;
  static constexpr int kReals = 2;
  static constexpr int kComplex = 1;
  __m128d v;

  static F64x2 load(const double* p) { return {_mm_loadu_pd(p)}; }
  static F64x2 load(const Complex128* p) { return load(&p->re); }
  static F64x2 loadBits(const std::uint64_t* p) {
    return {_mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))};
  }
  static F64x2 broadcast(double x) { return {_mm_set1_pd(x)}; }
  static F64x2 broadcast(Complex128 c) { return load(&c); }
  static F64x2 zero() { return {_mm_setzero_pd()}; }
};

inline void store(float* p, F32x4 a) { _mm_storeu_ps(p, a.v); }
inline void store(Complex64* p, F32x4 a) { store(&p->re, a); }
inline void storeOne(Complex64* p, F32x4 a) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(a.v)); }
inline void store(double* p, F64x2 a) { _mm_storeu_pd(p, a.v); }
inline void store(Complex128* p, F64x2 a) { store(&p->re, a); }

inline F32x4 add(F32x4 a, F32x4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F32x4 sub(F32x4 a, F32x4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F32x4 mul(F32x4 a, F32x4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F32x4 xorBits(F32x4 a, F32x4 mask) { return {_mm_xor_ps(a.v, mask.v)}; }
inline F32x4 swapReIm(F32x4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(2, 3, 0, 1))}; }
inline F32x4 dupRe(F32x4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(2, 2, 0, 0))}; }
inline F32x4 dupIm(F32x4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(3, 3, 1, 1))}; }
inline F32x4 unpackLo(F32x4 a, F32x4 b) {
  return {_mm_castpd_ps(_mm_unpacklo_pd(_mm_castps_pd(a.v), _mm_castps_pd(b.v)))};
}
inline F32x4 unpackHi(F32x4 a, F32x4 b) {
  return {_mm_castpd_ps(_mm_unpackhi_pd(_mm_castps_pd(a.v), _mm_castps_pd(b.v)))};
}
template <int imm>
inline F32x4 shuffle(F32x4 a, F32x4 b) {
  return {_mm_shuffle_ps(a.v, b.v, imm)};
}

inline F64x2 add(F64x2 a, F64x2 b) { return {_mm_add_pd(a.v, b.v)}; }
inline F64x2 sub(F64x2 a, F64x2 b) { return {_mm_sub_pd(a.v, b.v)}; }
inline F64x2 mul(F64x2 a, F64x2 b) { return {_mm_mul_pd(a.v, b.v)}; }
inline F64x2 xorBits(F64x2 a, F64x2 mask) { return {_mm_xor_pd(a.v, mask.v)}; }
inline F64x2 swapReIm(F64x2 a) { return {_mm_shuffle_pd(a.v, a.v, 1)}; }
inline F64x2 dupRe(F64x2 a) { return {_mm_unpacklo_pd(a.v, a.v)}; }
inline F64x2 dupIm(F64x2 a) { return {_mm_unpackhi_pd(a.v, a.v)}; }
inline F64x2 unpackLo(F64x2 a, F64x2 b) { return {_mm_unpacklo_pd(a.v, b.v)}; }
inline F64x2 unpackHi(F64x2 a, F64x2 b) { return {_mm_unpackhi_pd(a.v, b.v)}; }
template <int imm>
inline F64x2 shuffle(F64x2 a, F64x2 b) {
  return {_mm_shuffle_pd(a.v, b.v, imm)};
}

}  // namespace
}  // namespace tessel::amd64
