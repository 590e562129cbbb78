/*
 * Combines arrays of doubles element by element: sums, products, scalings, mixtures of these, and
 * the magnitude and power of complex values split into re and im. The exported functions check
 * that the other spans match dst in length, return when dst is empty, and pass raw pointers with a
 * single count to a kernel. The kernels do no checks of their own and keep no state between calls.
 * Their loads and stores are the unaligned kind, so a span need not start on a 32-byte boundary.
 */
#include <immintrin.h>

#include <cmath>
#include <cstddef>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/avx2/target.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::avx2 {
namespace {

// Four elements per step, then the remaining 0 to 3 one by one; each result
// rounds exactly as the portable code does.

VANTOR_AVX2 void addBlockAVX2(double* dst, const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  // The bound is written i + 4 <= n because n is unsigned and n - 4 would wrap for n below 4. With
  // n = 10, steps start at 0 and 4 and the tail handles 8 and 9.
  for (; i + 4 <= n; i += 4) {
    _mm256_storeu_pd(dst + i, _mm256_add_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i)));
  }
  for (; i < n; ++i) dst[i] = a[i] + b[i];
}

VANTOR_AVX2 void addBlockInPlaceAVX2(double* dst, const double* src, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // Both operands are loaded before the store, so src may be the same array as dst, which
    // doubles it. If the two overlap at an offset, a step can read elements that a one-by-one loop
    // would already have changed.
    _mm256_storeu_pd(dst + i, _mm256_add_pd(_mm256_loadu_pd(dst + i), _mm256_loadu_pd(src + i)));
  }
  for (; i < n; ++i) dst[i] = dst[i] + src[i];
}

VANTOR_AVX2 void mulBlockAVX2(double* dst, const double* a, const double* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm256_storeu_pd(dst + i, _mm256_mul_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i)));
  }
  for (; i < n; ++i) dst[i] = a[i] * b[i];
}

VANTOR_AVX2 void mulBlockInPlaceAVX2(double* dst, const double* src, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm256_storeu_pd(dst + i, _mm256_mul_pd(_mm256_loadu_pd(dst + i), _mm256_loadu_pd(src + i)));
  }
  for (; i < n; ++i) dst[i] = dst[i] * src[i];
}

VANTOR_AVX2 void scaleBlockAVX2(double* dst, const double* src, double s, std::size_t n) {
  const __m256d vs = _mm256_set1_pd(s);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm256_storeu_pd(dst + i, _mm256_mul_pd(_mm256_loadu_pd(src + i), vs));
  }
  for (; i < n; ++i) dst[i] = src[i] * s;
}

VANTOR_AVX2 void scaleBlockInPlaceAVX2(double* dst, double s, std::size_t n) {
  const __m256d vs = _mm256_set1_pd(s);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm256_storeu_pd(dst + i, _mm256_mul_pd(_mm256_loadu_pd(dst + i), vs));
  }
  for (; i < n; ++i) dst[i] = dst[i] * s;
}

// Adds first and scales the sum, in both loops. Scaling a and b separately would round
// differently. With a = 1, b = 2 and s = 0.5 the result is 1.5.
VANTOR_AVX2 void addMulBlockAVX2(double* dst, const double* a, const double* b, double s,
                                 std::size_t n) {
  const __m256d vs = _mm256_set1_pd(s);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d sum = _mm256_add_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i));
    _mm256_storeu_pd(dst + i, _mm256_mul_pd(sum, vs));
  }
  for (; i < n; ++i) dst[i] = (a[i] + b[i]) * s;
}

VANTOR_AVX2 void mulAddBlockAVX2(double* dst, const double* a, const double* b, const double* c,
                                 std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // Multiplication and addition stay separate, so the product is rounded before c is added. A
    // fused multiply-add would round once and could change the last bits.
    const __m256d prod = _mm256_mul_pd(_mm256_loadu_pd(a + i), _mm256_loadu_pd(b + i));
    _mm256_storeu_pd(dst + i, _mm256_add_pd(prod, _mm256_loadu_pd(c + i)));
  }
  for (; i < n; ++i) dst[i] = a[i] * b[i] + c[i];
}

VANTOR_AVX2 void addScaledBlockInPlaceAVX2(double* dst, const double* src, double s,
                                           std::size_t n) {
  const __m256d vs = _mm256_set1_pd(s);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // The scaled source comes first in the addition and the old dst second, the same order as in
    // the tail. The order can matter only when both are NaN, as x86 addition then returns its
    // first operand.
    const __m256d scaled = _mm256_mul_pd(_mm256_loadu_pd(src + i), vs);
    _mm256_storeu_pd(dst + i, _mm256_add_pd(scaled, _mm256_loadu_pd(dst + i)));
  }
  for (; i < n; ++i) dst[i] = src[i] * s + dst[i];
}

// Takes the root of the plain sum of squares, so 3 and 4 give 5. There is no rescaling as in
// std::hypot: a component beyond about 1.3e154 overflows when squared and gives infinity, and very
// small ones can underflow to zero.
VANTOR_AVX2 void magnitudeAVX2(double* dst, const double* re, const double* im, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d r = _mm256_loadu_pd(re + i);
    const __m256d m = _mm256_loadu_pd(im + i);
    const __m256d power = _mm256_add_pd(_mm256_mul_pd(r, r), _mm256_mul_pd(m, m));
    // IEEE square root is correctly rounded, so the vector form and std::sqrt in the tail agree on
    // the same input.
    _mm256_storeu_pd(dst + i, _mm256_sqrt_pd(power));
  }
  for (; i < n; ++i) dst[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

// The same sum of squares as magnitudeAVX2 without the root, so 3 and 4 give 25.
VANTOR_AVX2 void powerAVX2(double* dst, const double* re, const double* im, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d r = _mm256_loadu_pd(re + i);
    const __m256d m = _mm256_loadu_pd(im + i);
    _mm256_storeu_pd(dst + i, _mm256_add_pd(_mm256_mul_pd(r, r), _mm256_mul_pd(m, m)));
  }
  for (; i < n; ++i) dst[i] = re[i] * re[i] + im[i] * im[i];
}

}  // namespace

using registry::requireSameLength;

// The length check comes before the empty test, so an empty dst with a non-empty input still
// reaches the check. The kernel reads a and b with dst's count and depends on this.
void AddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  addBlockAVX2(dst.data(), a.data(), b.data(), dst.size());
}

void AddBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  addBlockInPlaceAVX2(dst.data(), src.data(), dst.size());
}

void MulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  mulBlockAVX2(dst.data(), a.data(), b.data(), dst.size());
}

void MulBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  mulBlockInPlaceAVX2(dst.data(), src.data(), dst.size());
}

void ScaleBlock(std::span<double> dst, std::span<const double> src, double s) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  scaleBlockAVX2(dst.data(), src.data(), s, dst.size());
}

// With a single span there are no lengths to compare, so only the empty case is handled.
void ScaleBlockInPlace(std::span<double> dst, double s) {
  if (dst.empty()) return;
  scaleBlockInPlaceAVX2(dst.data(), s, dst.size());
}

void AddMulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 double s) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  if (dst.empty()) return;
  addMulBlockAVX2(dst.data(), a.data(), b.data(), s, dst.size());
}

// All three inputs are compared with dst, since the kernel reads each of them up to dst.size().
void MulAddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 std::span<const double> c) {
  requireSameLength(dst.size(), {a.size(), b.size(), c.size()});
  if (dst.empty()) return;
  mulAddBlockAVX2(dst.data(), a.data(), b.data(), c.data(), dst.size());
}

void AddScaledBlockInPlace(std::span<double> dst, std::span<const double> src, double s) {
  requireSameLength(dst.size(), {src.size()});
  if (dst.empty()) return;
  addScaledBlockInPlaceAVX2(dst.data(), src.data(), s, dst.size());
}

void Magnitude(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  if (dst.empty()) return;
  magnitudeAVX2(dst.data(), re.data(), im.data(), dst.size());
}

void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  if (dst.empty()) return;
  powerAVX2(dst.data(), re.data(), im.data(), dst.size());
}

}  // namespace vantor::avx2
