/*
 * Writes scaled TPDF dither into a buffer or adds it to the samples already there. Both exported
 * functions check the index and run a kernel that draws integers one by one from the caller's
 * DitherState and scales them four at a time. The index advances once per sample and its final
 * value is returned, so a caller continues the sequence by passing it back with the same state.
 */
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/avx2/target.h"
#include "vantor/arch/generic/tpdf_step.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::avx2 {
namespace {

using generic::advanceTPDF;
using generic::nextTPDF;

// Four values are drawn one after another, then converted and scaled together.
VANTOR_AVX2 __m256d nextFourScaled(registry::DitherState& state, int& index, __m256d scale) {
  std::int32_t v[4];
  for (std::int32_t& value : v) {
    value = nextTPDF(state, index);
    index = advanceTPDF(index);
  }
  // _mm_set_epi32 takes the highest lane first, so this order puts v[0], the first draw, in the
  // lane stored at the lowest address. Each 32-bit integer converts to double exactly, leaving the
  // multiplication as the only rounding.
  return _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_set_epi32(v[3], v[2], v[1], v[0])), scale);
}

VANTOR_AVX2 int generateTPDFAVX2(double* dst, std::size_t n, double scale,
                                 registry::DitherState& state, int index) {
  const __m256d vs = _mm256_set1_pd(scale);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) _mm256_storeu_pd(dst + i, nextFourScaled(state, index, vs));
  for (; i < n; ++i) {
    dst[i] = static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

VANTOR_AVX2 int addDitherTPDFAVX2(double* dst, std::size_t n, double scale,
                                  registry::DitherState& state, int index) {
  const __m256d vs = _mm256_set1_pd(scale);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d dither = nextFourScaled(state, index, vs);
    _mm256_storeu_pd(dst + i, _mm256_add_pd(_mm256_loadu_pd(dst + i), dither));
  }
  for (; i < n; ++i) {
    dst[i] = dst[i] + static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

}  // namespace

int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  // An empty span draws nothing and returns index as given, before it is checked.
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  return generateTPDFAVX2(dst.data(), dst.size(), scale, state, index);
}

int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  return addDitherTPDFAVX2(dst.data(), dst.size(), scale, state, index);
}

}  // namespace vantor::avx2
