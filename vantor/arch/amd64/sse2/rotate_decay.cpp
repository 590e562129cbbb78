/*
 * Rotates float pairs (re, im) in place by per-element cos and sin, scales them by decay and, in
 * the accumulating form, adds weight times the new re to acc. The exported functions check the
 * span lengths, return on empty input and pass raw pointers to the kernels, which rely on every
 * array holding n elements. The vector step and the scalar tail apply the same operations in the
 * same order.
 */
#include <emmintrin.h>

#include <cstddef>

#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/amd64/sse2/target.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::sse2 {
namespace {

// Four 32-bit elements per step, then the remaining 0 to 3 one by one.

VANTOR_SSE2 void rotateDecayComplexF32SSE2(float* re, float* im, const float* cos,
                                           const float* sin, const float* decay, std::size_t n) {
  std::size_t i = 0;
  // With n = 10 this handles 0 to 3 and 4 to 7 and leaves i = 8 for the tail.
  for (; i + 4 <= n; i += 4) {
    // Both old values are loaded before either store, since the new im still needs the old re.
    const __m128 r = _mm_loadu_ps(re + i);
    const __m128 m = _mm_loadu_ps(im + i);
    const __m128 c = _mm_loadu_ps(cos + i);
    const __m128 s = _mm_loadu_ps(sin + i);
    const __m128 d = _mm_loadu_ps(decay + i);
    _mm_storeu_ps(re + i, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(c, r), _mm_mul_ps(s, m)), d));
    _mm_storeu_ps(im + i, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(s, r), _mm_mul_ps(c, m)), d));
  }
  for (; i < n; ++i) {
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
  }
}

VANTOR_SSE2 void rotateDecayAccumulateF32SSE2(float* acc, float* re, float* im, const float* cos,
                                              const float* sin, const float* decay,
                                              const float* weight, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 r = _mm_loadu_ps(re + i);
    const __m128 m = _mm_loadu_ps(im + i);
    const __m128 c = _mm_loadu_ps(cos + i);
    const __m128 s = _mm_loadu_ps(sin + i);
    const __m128 d = _mm_loadu_ps(decay + i);
    // Kept in a register because the accumulation below needs the rotated and decayed re, not r.
    const __m128 newRe = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(c, r), _mm_mul_ps(s, m)), d);
    _mm_storeu_ps(re + i, newRe);
    _mm_storeu_ps(im + i, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(s, r), _mm_mul_ps(c, m)), d));
    const __m128 weighted = _mm_mul_ps(_mm_loadu_ps(weight + i), newRe);
    _mm_storeu_ps(acc + i, _mm_add_ps(weighted, _mm_loadu_ps(acc + i)));
  }
  for (; i < n; ++i) {
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
    // re[i] already holds the new value here, matching newRe in the vector step.
    acc[i] = weight[i] * re[i] + acc[i];
  }
}

}  // namespace

void RotateDecayComplexF32(std::span<float> re, std::span<float> im, std::span<const float> cos,
                           std::span<const float> sin, std::span<const float> decay) {
  // Runs before any write, so a mismatch throws with re and im untouched.
  registry::requireSameLength(re.size(), {im.size(), cos.size(), sin.size(), decay.size()});
  if (re.empty()) return;
  rotateDecayComplexF32SSE2(re.data(), im.data(), cos.data(), sin.data(), decay.data(),
                            re.size());
}

void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re, std::span<float> im,
                              std::span<const float> cos, std::span<const float> sin,
                              std::span<const float> decay, std::span<const float> weight) {
  registry::requireSameLength(
      acc.size(), {re.size(), im.size(), cos.size(), sin.size(), decay.size(), weight.size()});
  // After the check acc.size() stands for the length of all seven spans.
  if (acc.empty()) return;
  rotateDecayAccumulateF32SSE2(acc.data(), re.data(), im.data(), cos.data(), sin.data(),
                               decay.data(), weight.data(), acc.size());
}

}  // namespace vantor::sse2
