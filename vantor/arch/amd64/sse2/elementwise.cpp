/*
 * Applies sums, products, scalings and magnitudes to blocks of doubles with SSE2. Each exported
 * function compares the span lengths where it has more than one span, returns on an empty block,
 * and passes pointers and one count to its kernel in the unnamed namespace. The kernels do no
 * checking of their own and rely on every source holding n elements. No state is kept between
 * calls.
 */
#include <emmintrin.h>

#include <cmath>
#include <cstddef>

#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/amd64/sse2/target.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::sse2 {
namespace {

// Two elements per step, then at most one; each result rounds exactly as the
// portable code does.

VANTOR_SSE2 void addBlockSSE2(double* dst, const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  // Written as i + 2 <= n because n - 2 would wrap around for an unsigned n of 0 or 1.
  for (; i + 2 <= n; i += 2) {
    // Unaligned loads and stores let the spans start at any double. Both sources are loaded before
    // the store, so dst may be the same array as a or b, but a dst that starts one element after a
    // would overwrite values still to be read.
    _mm_storeu_pd(dst + i, _mm_add_pd(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i)));
  }
  for (; i < n; ++i) dst[i] = a[i] + b[i];
}

VANTOR_SSE2 void addBlockInPlaceSSE2(double* dst, const double* src, std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    // The old pair of dst is read before the sum replaces it, so each element is updated once.
    _mm_storeu_pd(dst + i, _mm_add_pd(_mm_loadu_pd(dst + i), _mm_loadu_pd(src + i)));
  }
  for (; i < n; ++i) dst[i] = dst[i] + src[i];
}

VANTOR_SSE2 void mulBlockSSE2(double* dst, const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_pd(dst + i, _mm_mul_pd(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i)));
  }
  // Runs at most once, for the last element of an odd n.
  for (; i < n; ++i) dst[i] = a[i] * b[i];
}

VANTOR_SSE2 void mulBlockInPlaceSSE2(double* dst, const double* src, std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_pd(dst + i, _mm_mul_pd(_mm_loadu_pd(dst + i), _mm_loadu_pd(src + i)));
  }
  for (; i < n; ++i) dst[i] = dst[i] * src[i];
}

VANTOR_SSE2 void scaleBlockSSE2(double* dst, const double* src, double s, std::size_t n) {
  // Both lanes hold s, so one multiplication scales a pair.
  const __m128d vs = _mm_set1_pd(s);
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) _mm_storeu_pd(dst + i, _mm_mul_pd(_mm_loadu_pd(src + i), vs));
  for (; i < n; ++i) dst[i] = src[i] * s;
}

VANTOR_SSE2 void scaleBlockInPlaceSSE2(double* dst, double s, std::size_t n) {
  const __m128d vs = _mm_set1_pd(s);
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) _mm_storeu_pd(dst + i, _mm_mul_pd(_mm_loadu_pd(dst + i), vs));
  for (; i < n; ++i) dst[i] = dst[i] * s;
}

VANTOR_SSE2 void addMulBlockSSE2(double* dst, const double* a, const double* b, double s,
                                 std::size_t n) {
  const __m128d vs = _mm_set1_pd(s);
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    // The sum is rounded before it is scaled, as in the scalar line below. Scaling a and b
    // separately and then adding could round differently.
    const __m128d sum = _mm_add_pd(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i));
    _mm_storeu_pd(dst + i, _mm_mul_pd(sum, vs));
  }
  for (; i < n; ++i) dst[i] = (a[i] + b[i]) * s;
}

VANTOR_SSE2 void mulAddBlockSSE2(double* dst, const double* a, const double* b, const double* c,
                                 std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    // Product and sum are two instructions with a rounding after each. With a = 1 + 2^-30, b = 1 -
    // 2^-30 and c = -1, the product rounds to 1 and the result is 0, where a fused step would give
    // -2^-60.
    const __m128d prod = _mm_mul_pd(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i));
    _mm_storeu_pd(dst + i, _mm_add_pd(prod, _mm_loadu_pd(c + i)));
  }
  for (; i < n; ++i) dst[i] = a[i] * b[i] + c[i];
}

VANTOR_SSE2 void magnitudeSSE2(double* dst, const double* re, const double* im, std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128d r = _mm_loadu_pd(re + i);
    const __m128d m = _mm_loadu_pd(im + i);
    // For re = 3 and im = 4 this gives sqrt(9 + 16) = 5. The squares are taken without prior
    // scaling, so parts near 1e200 give infinity although the true magnitude would fit in a
    // double.
    _mm_storeu_pd(dst + i, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(r, r), _mm_mul_pd(m, m))));
  }
  for (; i < n; ++i) dst[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

VANTOR_SSE2 void powerSSE2(double* dst, const double* re, const double* im, std::size_t n) {
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128d r = _mm_loadu_pd(re + i);
    const __m128d m = _mm_loadu_pd(im + i);
    // The same sum of squares as in the magnitude kernel, without the root: 3 and 4 give 25.
    _mm_storeu_pd(dst + i, _mm_add_pd(_mm_mul_pd(r, r), _mm_mul_pd(m, m)));
  }
  for (; i < n; ++i) dst[i] = re[i] * re[i] + im[i] * im[i];
}

}  // namespace

using registry::requireSameLength;

void AddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  // The lengths are compared before the empty test, so an empty dst with a non-empty source is
  // still a mismatch, and nothing has been written when one is found.
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  addBlockSSE2(dst.data(), a.data(), b.data(), dst.size());
}

void AddBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  addBlockInPlaceSSE2(dst.data(), src.data(), dst.size());
}

void MulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  mulBlockSSE2(dst.data(), a.data(), b.data(), dst.size());
}

void MulBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  mulBlockInPlaceSSE2(dst.data(), src.data(), dst.size());
}

void ScaleBlock(std::span<double> dst, std::span<const double> src, double s) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  scaleBlockSSE2(dst.data(), src.data(), s, dst.size());
}

void ScaleBlockInPlace(std::span<double> dst, double s) {
  // With a single span there is no length to compare.
  if (dst.empty()) return;
  scaleBlockInPlaceSSE2(dst.data(), s, dst.size());
}

void AddMulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 double s) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  addMulBlockSSE2(dst.data(), a.data(), b.data(), s, dst.size());
}

void MulAddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 std::span<const double> c) {
  // All three sources must match dst, since the kernel indexes them with the one count taken from
  // dst.
  requireSameLength(dst.size(), {a.size(), b.size(), c.size()});
  if (dst.empty()) return;
  mulAddBlockSSE2(dst.data(), a.data(), b.data(), c.data(), dst.size());
}

void Magnitude(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  if (dst.empty()) return;
  magnitudeSSE2(dst.data(), re.data(), im.data(), dst.size());
}

void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  if (dst.empty()) return;
  powerSSE2(dst.data(), re.data(), im.data(), dst.size());
}

}  // namespace vantor::sse2
