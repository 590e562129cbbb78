/*
 * Computes the largest absolute value, the sum and the dot product two doubles at a time. The
 * exported functions answer 0 for empty input, then pass raw pointers to kernels that keep two
 * running lanes, fold them into one value and take an odd last element by itself. Accumulating by
 * lanes adds in another order than a left-to-right loop, so the last bits of a sum can differ from
 * such a loop's.
 */
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/amd64/sse2/target.h"

namespace vantor::sse2 {
namespace {

// Keeps the running value only when it is greater, the rule of MAXPD with the
// running value first: a NaN running value is dropped, a new NaN is taken.
inline double keepGreater(double running, double next) { return running > next ? running : next; }

// Needs n >= 1: x[0] is read before any length test.
VANTOR_SSE2 double maxAbsSSE2(const double* x, std::size_t n) {
  double m = std::fabs(x[0]);
  if (n < 2) return m;
  // -0.0 has just the sign bit set, so the andnot steps below clear the sign and keep the rest.
  const __m128d signBit = _mm_set1_pd(-0.0);
  __m128d lanes = _mm_andnot_pd(signBit, _mm_loadu_pd(x));
  std::size_t i = 2;
  for (; i + 2 <= n; i += 2) {
    lanes = _mm_max_pd(lanes, _mm_andnot_pd(signBit, _mm_loadu_pd(x + i)));
  }
  double lane[2];
  _mm_storeu_pd(lane, lanes);
  m = keepGreater(lane[0], lane[1]);
  for (; i < n; ++i) m = keepGreater(m, std::fabs(x[i]));
  return m;
}

VANTOR_SSE2 double sumSSE2(const double* x, std::size_t n) {
  std::size_t i = 0;
  double s = +0.0;
  if (n >= 2) {
    __m128d lanes = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) lanes = _mm_add_pd(lanes, _mm_loadu_pd(x + i));
    double lane[2];
    _mm_storeu_pd(lane, lanes);
    // For 1, 2, 3, 4, 5 the lanes end at 4 and 6, s becomes 10 and the tail adds 5 for 15.
    s = lane[0] + lane[1];
  }
  for (; i < n; ++i) s += x[i];
  return s;
}

VANTOR_SSE2 double dotProductSSE2(const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  double s = +0.0;
  if (n >= 2) {
    __m128d lanes = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
      lanes = _mm_add_pd(lanes, _mm_mul_pd(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i)));
    }
    double lane[2];
    _mm_storeu_pd(lane, lanes);
    s = lane[0] + lane[1];
  }
  for (; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

double MaxAbs(std::span<const double> x) {
  if (x.empty()) return 0;
  return maxAbsSSE2(x.data(), x.size());
}

double Sum(std::span<const double> x) {
  if (x.empty()) return 0;
  return sumSSE2(x.data(), x.size());
}

double DotProduct(std::span<const double> a, std::span<const double> b) {
  // The longer input's surplus is ignored, so unequal lengths are no error here.
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0;
  return dotProductSSE2(a.data(), b.data(), n);
}

}  // namespace vantor::sse2
