/*
 * Rotates complex numbers, held as separate re and im float arrays, by a cosine and sine per
 * element, then scales them by a decay per element, in place. The accumulating variant also adds
 * the weighted new real part to acc. The exported functions check that all spans have equal length
 * and return on empty input; the kernels then run on one shared count.
 */
#include <immintrin.h>

#include <cstddef>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/avx2/target.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::avx2 {
namespace {

// Eight 32-bit elements per step, then the remaining 0 to 7 one by one.

VANTOR_AVX2 void rotateDecayComplexF32AVX2(float* re, float* im, const float* cos,
                                           const float* sin, const float* decay, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    // Both old parts are loaded before re is overwritten, because the new im also needs the old
    // re.
    const __m256 r = _mm256_loadu_ps(re + i);
    const __m256 m = _mm256_loadu_ps(im + i);
    const __m256 c = _mm256_loadu_ps(cos + i);
    const __m256 s = _mm256_loadu_ps(sin + i);
    const __m256 d = _mm256_loadu_ps(decay + i);
    // With re = 1, im = 0, cos = 0, sin = 1 and decay = 0.5, this gives 0 for re, and the lines
    // below give 0.5 for im: a quarter turn at half the length.
    const __m256 rotatedRe = _mm256_sub_ps(_mm256_mul_ps(c, r), _mm256_mul_ps(s, m));
    _mm256_storeu_ps(re + i, _mm256_mul_ps(rotatedRe, d));
    const __m256 rotatedIm = _mm256_add_ps(_mm256_mul_ps(s, r), _mm256_mul_ps(c, m));
    _mm256_storeu_ps(im + i, _mm256_mul_ps(rotatedIm, d));
  }
  for (; i < n; ++i) {
    // The copies keep the old values: re[i] is replaced first, and the next line would otherwise
    // mix the new re into im.
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
  }
}

VANTOR_AVX2 void rotateDecayAccumulateF32AVX2(float* acc, float* re, float* im, const float* cos,
                                              const float* sin, const float* decay,
                                              const float* weight, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 r = _mm256_loadu_ps(re + i);
    const __m256 m = _mm256_loadu_ps(im + i);
    const __m256 c = _mm256_loadu_ps(cos + i);
    const __m256 s = _mm256_loadu_ps(sin + i);
    const __m256 d = _mm256_loadu_ps(decay + i);
    // Kept in a variable because it is both stored to re and weighted into acc below; the decay is
    // thus already part of what acc receives.
    const __m256 newRe = _mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(c, r), _mm256_mul_ps(s, m)), d);
    _mm256_storeu_ps(re + i, newRe);
    const __m256 rotatedIm = _mm256_add_ps(_mm256_mul_ps(s, r), _mm256_mul_ps(c, m));
    _mm256_storeu_ps(im + i, _mm256_mul_ps(rotatedIm, d));
    const __m256 weighted = _mm256_mul_ps(_mm256_loadu_ps(weight + i), newRe);
    _mm256_storeu_ps(acc + i, _mm256_add_ps(weighted, _mm256_loadu_ps(acc + i)));
  }
  for (; i < n; ++i) {
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
    // Must follow the update of re[i], as it reads the rotated and decayed value. With weight 2,
    // new re 0.5 and acc 1, acc becomes 2. The imaginary part does not enter the sum.
    acc[i] = weight[i] * re[i] + acc[i];
  }
}

}  // namespace

void RotateDecayComplexF32(std::span<float> re, std::span<float> im, std::span<const float> cos,
                           std::span<const float> sin, std::span<const float> decay) {
  // re sets the reference length and the loop count, so the other four spans must match it.
  registry::requireSameLength(re.size(), {im.size(), cos.size(), sin.size(), decay.size()});
  if (re.empty()) return;
  rotateDecayComplexF32AVX2(re.data(), im.data(), cos.data(), sin.data(), decay.data(),
                            re.size());
}

void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re, std::span<float> im,
                              std::span<const float> cos, std::span<const float> sin,
                              std::span<const float> decay, std::span<const float> weight) {
  // Here acc sets the length, and all six other spans are compared with it before the kernel uses
  // acc.size() for every array.
  registry::requireSameLength(
      acc.size(), {re.size(), im.size(), cos.size(), sin.size(), decay.size(), weight.size()});
  if (acc.empty()) return;
  rotateDecayAccumulateF32AVX2(acc.data(), re.data(), im.data(), cos.data(), sin.data(),
                               decay.data(), weight.data(), acc.size());
}

}  // namespace vantor::avx2
