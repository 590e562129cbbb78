#pragma once
// The 256-bit vectors of the kernels: F64x4 (four doubles) and F32x8 (eight
// floats). Include inside a target region of "avx2", after kernel_prelude.h.
// The conventions and operations are those of vec_sse2.h; no operation
// fuses, so the kernels round as the portable code does.

#ifndef VANTOR_KERNEL_PRELUDE_INCLUDED
#error "include kernel_prelude.h before opening the target region"
#endif

namespace vantor::amd64 {
namespace {

struct F64x4 {
  static constexpr std::size_t kLanes = 4;
  __m256d v;

  static F64x4 load(const double* p) { return {_mm256_loadu_pd(p)}; }
  static F64x4 broadcast(double x) { return {_mm256_set1_pd(x)}; }
  static F64x4 zero() { return {_mm256_setzero_pd()}; }
  static F64x4 fromInt32(const std::int32_t* p) {
    return {_mm256_cvtepi32_pd(_mm_set_epi32(p[3], p[2], p[1], p[0]))};
  }
};

struct F32x8 {
  static constexpr std::size_t kLanes = 8;
  __m256 v;

  static F32x8 load(const float* p) { return {_mm256_loadu_ps(p)}; }
};

inline void store(double* p, F64x4 a) { _mm256_storeu_pd(p, a.v); }
inline F64x4 operator+(F64x4 a, F64x4 b) { return {_mm256_add_pd(a.v, b.v)}; }
inline F64x4 operator*(F64x4 a, F64x4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
inline F64x4 sqrt(F64x4 a) { return {_mm256_sqrt_pd(a.v)}; }
inline F64x4 absolute(F64x4 a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
inline F64x4 keepGreater(F64x4 a, F64x4 b) { return {_mm256_max_pd(a.v, b.v)}; }

inline void store(float* p, F32x8 a) { _mm256_storeu_ps(p, a.v); }
inline F32x8 operator+(F32x8 a, F32x8 b) { return {_mm256_add_ps(a.v, b.v)}; }
inline F32x8 operator-(F32x8 a, F32x8 b) { return {_mm256_sub_ps(a.v, b.v)}; }
inline F32x8 operator*(F32x8 a, F32x8 b) { return {_mm256_mul_ps(a.v, b.v)}; }

}  // namespace
}  // namespace vantor::amd64
