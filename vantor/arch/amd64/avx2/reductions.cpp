/*
 * Reduces arrays of doubles to one number: the largest absolute value, the sum or the dot product.
 * Each kernel keeps four running lanes, folds them from lane 0 to lane 3, then takes in the
 * remaining elements. The exported functions return 0 for empty input before calling a kernel.
 */
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/avx2/target.h"

namespace vantor::avx2 {
namespace {

// Keeps the running value only when it is greater, the rule of VMAXPD with the
// running value first: a NaN running value is dropped, a new NaN is taken.
inline double keepGreater(double running, double next) { return running > next ? running : next; }

// Needs n of at least 1, as x[0] is read at once; MaxAbs ensures it. Below 4 elements the first
// vector load would pass the end, hence the scalar path.
VANTOR_AVX2 double maxAbsAVX2(const double* x, std::size_t n) {
  double m = std::fabs(x[0]);
  if (n < 4) {
    for (std::size_t i = 1; i < n; ++i) m = keepGreater(m, std::fabs(x[i]));
    return m;
  }
  // -0.0 has only the sign bit set, so andnot with it clears the sign, as std::fabs does.
  const __m256d signBit = _mm256_set1_pd(-0.0);
  __m256d lanes = _mm256_andnot_pd(signBit, _mm256_loadu_pd(x));
  std::size_t i = 4;
  for (; i + 4 <= n; i += 4) {
    lanes = _mm256_max_pd(lanes, _mm256_andnot_pd(signBit, _mm256_loadu_pd(x + i)));
  }
  double lane[4];
  _mm256_storeu_pd(lane, lanes);
  m = keepGreater(keepGreater(keepGreater(lane[0], lane[1]), lane[2]), lane[3]);
  for (; i < n; ++i) m = keepGreater(m, std::fabs(x[i]));
  return m;
}

VANTOR_AVX2 double sumAVX2(const double* x, std::size_t n) {
  std::size_t i = 0;
  double s = +0.0;
  if (n >= 4) {
    __m256d lanes = _mm256_setzero_pd();
    for (; i + 4 <= n; i += 4) lanes = _mm256_add_pd(lanes, _mm256_loadu_pd(x + i));
    double lane[4];
    _mm256_storeu_pd(lane, lanes);
    // Lane k holds x[k] + x[k + 4] and so on. For n = 9 the four pair sums are added in lane
    // order, then x[8]; another order could round differently.
    s = ((lane[0] + lane[1]) + lane[2]) + lane[3];
  }
  for (; i < n; ++i) s += x[i];
  return s;
}

VANTOR_AVX2 double dotProductAVX2(const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  double s = +0.0;
  if (n >= 4) {
    __m256d lanes = _mm256_setzero_pd();
    for (; i + 4 <= n; i += 4) {
      lanes = _mm256_add_pd(lanes, _mm256_mul_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i)));
    }
    double lane[4];
    _mm256_storeu_pd(lane, lanes);
    s = ((lane[0] + lane[1]) + lane[2]) + lane[3];
  }
  for (; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

double MaxAbs(std::span<const double> x) {
  if (x.empty()) return 0;
  return maxAbsAVX2(x.data(), x.size());
}

double Sum(std::span<const double> x) {
  if (x.empty()) return 0;
  return sumAVX2(x.data(), x.size());
}

double DotProduct(std::span<const double> a, std::span<const double> b) {
  // Lengths may differ here: with 5 and 3 elements, only the first 3 pairs count.
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0;
  return dotProductAVX2(a.data(), b.data(), n);
}

}  // namespace vantor::avx2
