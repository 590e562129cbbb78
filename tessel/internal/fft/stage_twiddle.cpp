/*
 * Answers requests for stage twiddle tables from two process-wide caches, one per precision. A
 * request is first checked against the stride, count and vectorisability rules; a passing one
 * looks up its key, and a miss builds the table from freshly computed roots of n. The views handed
 * out point into the cache, so they end with ReleaseStageTwiddles.
 */
#include "tessel/internal/fft/stage_twiddle.h"

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/fft/published_map.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::fft {
namespace {

template <typename C>
using StageTwiddleCache = PublishedMap<stageTwiddleKey, memory::AlignedArray<C>>;

constinit StageTwiddleCache<Complex64> stageTwiddleCache64;
constinit StageTwiddleCache<Complex128> stageTwiddleCache128;

template <typename C>
memory::AlignedArray<C> allocAligned(std::int64_t n) {
  if constexpr (sizeof(C) == 8) {
    return memory::AllocAlignedComplex64(n);
  } else {
    return memory::AllocAlignedComplex128(n);
  }
}

template <typename C>
memory::AlignedArray<C> buildStageTable(const stageTwiddleKey& key) {
  const memory::AlignedArray<C> base = math::ComputeTwiddleFactors<C>(key.n);
  const std::span<const C> w = base.view();
  const std::int64_t m = key.n / key.radix;
  memory::AlignedArray<C> table = allocAligned<C>(key.n);
  const std::span<C> t = table.view();
  // Row 0 skips the conjugation, which would turn its +0 imaginary part into -0 for the inverse.
  for (std::int64_t k = 0; k < m; ++k) t[k] = C{1, 0};
  for (std::int64_t j = 1; j < key.radix; ++j) {
    for (std::int64_t k = 0; k < m; ++k) {
      // The index needs no reduction modulo n, since (radix-1)*(m-1) < n. For n = 96 and radix 3,
      // m is 32, and the last entry t[95] takes w[62].
      C e = w[j * k];
      if (key.inverse) e.im = -e.im;
      t[j * m + k] = e;
    }
  }
  return table;
}

template <typename C>
std::span<const C> stageTwiddle(StageTwiddleCache<C>& cache, std::int64_t n, std::int64_t radix,
                                std::int64_t twiddleStride, std::int64_t twiddleCount, bool inverse) {
  std::int64_t expectedCount = 0;
  // The order matters: radix 0 is fatal only once length, stride and count agree. The overflow
  // flag must be tested too, as 2^40 * 2^40 wraps to 0 and would match a count of 0.
  if (n <= 0 || twiddleStride <= 0 || __builtin_mul_overflow(n, twiddleStride, &expectedCount) ||
      twiddleCount != expectedCount || !mixedRadixStageVectorizable(n, radix)) {
    return {};
  }
  // The stride is checked but left out of the key, so requests that differ only in stride share a
  // table.
  const stageTwiddleKey key{n, radix, inverse};
  return cache.loadOrStore(key, [&key] { return buildStageTable<C>(key); }).view();
}

}  // namespace

bool mixedRadixStageVectorizable(std::int64_t n, std::int64_t radix) {
  if (radix == 0) fatal("mixed-radix driver cannot execute radix 0 (scheduler/driver contract violation)");
  // Neither a length below 1 nor a radix below 2 has 64 twiddled entries;
  // answering here keeps n / radix and n - m from overflowing.
  if (n < 1 || radix < 2) return false;
  const std::int64_t m = n / radix;
  // Row 0 is all ones and does not count: 128 at radix 2 leaves exactly 64 and passes, 72 at radix
  // 8 leaves 63 and fails.
  if (n - m < 64) return false;
  switch (radix) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 11:
      return true;
    case 7:
      return m >= 4 && runsFusedKernels(cpu::DetectFeatures());
    default:
      return false;
  }
}

std::span<const Complex64> stageTwiddle64(std::int64_t n, std::int64_t radix, std::int64_t twiddleStride,
                                          std::int64_t twiddleCount, bool inverse) {
  return stageTwiddle(stageTwiddleCache64, n, radix, twiddleStride, twiddleCount, inverse);
}

std::span<const Complex128> stageTwiddle128(std::int64_t n, std::int64_t radix, std::int64_t twiddleStride,
                                            std::int64_t twiddleCount, bool inverse) {
  return stageTwiddle(stageTwiddleCache128, n, radix, twiddleStride, twiddleCount, inverse);
}

void ReleaseStageTwiddles() {
  stageTwiddleCache64.clear();
  stageTwiddleCache128.clear();
}

}  // namespace tessel::fft
