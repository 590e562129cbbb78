/*
 * Writes or adds scaled dither to a block of doubles, two values per SSE2 step. The exported
 * functions check the index and pass raw pointers to the kernels, which draw through one shared
 * pair helper. The generator state is changed through its reference, while the index goes in by
 * value and comes back as the result, so a caller passes the returned index to its next call.
 */
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/amd64/sse2/target.h"
#include "vantor/arch/generic/tpdf_step.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::sse2 {
namespace {

using generic::advanceTPDF;
using generic::nextTPDF;

// Two values are drawn one after another, then converted and scaled together.
VANTOR_SSE2 __m128d nextTwoScaled(registry::DitherState& state, int& index, __m128d scale) {
  // The draws stay sequential because each one takes the index the previous one left.
  const std::int32_t v0 = nextTPDF(state, index);
  index = advanceTPDF(index);
  const std::int32_t v1 = nextTPDF(state, index);
  index = advanceTPDF(index);
  // The arguments run from the highest lane down, so v0 lands in lane 0 and reaches dst[i] first.
  // The conversion reads just the two low integers, and the zeros are ignored.
  return _mm_mul_pd(_mm_cvtepi32_pd(_mm_set_epi32(0, 0, v1, v0)), scale);
}

VANTOR_SSE2 int generateTPDFSSE2(double* dst, std::size_t n, double scale,
                                 registry::DitherState& state, int index) {
  const __m128d vs = _mm_set1_pd(scale);
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) _mm_storeu_pd(dst + i, nextTwoScaled(state, index, vs));
  // With n = 5, pairs start at 0 and 2, and element 4 is drawn here.
  for (; i < n; ++i) {
    dst[i] = static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

VANTOR_SSE2 int addDitherTPDFSSE2(double* dst, std::size_t n, double scale,
                                  registry::DitherState& state, int index) {
  const __m128d vs = _mm_set1_pd(scale);
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128d dither = nextTwoScaled(state, index, vs);
    _mm_storeu_pd(dst + i, _mm_add_pd(_mm_loadu_pd(dst + i), dither));
  }
  for (; i < n; ++i) {
    dst[i] = dst[i] + static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

}  // namespace

int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  // An empty block draws nothing and hands the index back before it is checked.
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  return generateTPDFSSE2(dst.data(), dst.size(), scale, state, index);
}

int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  return addDitherTPDFSSE2(dst.data(), dst.size(), scale, state, index);
}

}  // namespace vantor::sse2
