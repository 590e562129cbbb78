#pragma once
// The 128-bit vectors of the kernels: F64x2 (two doubles) and F32x4 (four
// floats). Include inside a target region of "sse2", after kernel_prelude.h.
//
// Conventions of both vec_*.h headers (the bodies are written against these
// names, so one body serves every width):
// - A vector is a struct around the register; kLanes counts its elements; its
//   static members make one, operators and free functions combine them.
// - Loads and stores are unaligned.
// - Every arithmetic operation is one IEEE operation per lane, rounded once,
//   like the scalar operator of the same spelling; nothing fuses.
//
// Operations (V = F64x2 or F32x4):
//   V::load(p), store(p, v)   kLanes elements from or to p
//   a + b, a - b, a * b       lane by lane
// F64x2 only:
//   V::broadcast(x), V::zero()
//   V::fromInt32(p)           kLanes 32-bit integers from p, converted exactly
//   sqrt(a)
//   absolute(a)               the sign bit cleared
//   keepGreater(a, b)         a where a > b, else b (MAXPD: a NaN in a is
//                             dropped, a NaN in b is taken)

#ifndef VANTOR_KERNEL_PRELUDE_INCLUDED
#error "include kernel_prelude.h before opening the target region"
#endif

namespace vantor::amd64 {
namespace {

struct F64x2 {
  static constexpr std::size_t kLanes = 2;
  __m128d v;

  static F64x2 load(const double* p) { return {_mm_loadu_pd(p)}; }
  static F64x2 broadcast(double x) { return {_mm_set1_pd(x)}; }
  static F64x2 zero() { return {_mm_setzero_pd()}; }
  static F64x2 fromInt32(const std::int32_t* p) {
    return {_mm_cvtepi32_pd(_mm_set_epi32(0, 0, p[1], p[0]))};
  }
};

struct F32x4 {
  static constexpr std::size_t kLanes = 4;
  __m128 v;

  static F32x4 load(const float* p) { return {_mm_loadu_ps(p)}; }
};

inline void store(double* p, F64x2 a) { _mm_storeu_pd(p, a.v); }
inline F64x2 operator+(F64x2 a, F64x2 b) { return {_mm_add_pd(a.v, b.v)}; }
inline F64x2 operator*(F64x2 a, F64x2 b) { return {_mm_mul_pd(a.v, b.v)}; }
inline F64x2 sqrt(F64x2 a) { return {_mm_sqrt_pd(a.v)}; }
inline F64x2 absolute(F64x2 a) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)}; }
inline F64x2 keepGreater(F64x2 a, F64x2 b) { return {_mm_max_pd(a.v, b.v)}; }

inline void store(float* p, F32x4 a) { _mm_storeu_ps(p, a.v); }
inline F32x4 operator+(F32x4 a, F32x4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F32x4 operator-(F32x4 a, F32x4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F32x4 operator*(F32x4 a, F32x4 b) { return {_mm_mul_ps(a.v, b.v)}; }

}  // namespace
}  // namespace vantor::amd64
