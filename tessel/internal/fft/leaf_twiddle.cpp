/*
 * One map per precision goes from length to table, and the look-ups return views into the arrays
 * the maps own.
 */
#include "tessel/internal/fft/leaf_twiddle.h"

#include "tessel/internal/fft/published_map.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::fft {
namespace {

// Constant initialisation makes the maps usable before any dynamic initialiser has run.
constinit PublishedMap<std::int64_t, memory::AlignedArray<Complex64>> leafTwiddleCache64;
constinit PublishedMap<std::int64_t, memory::AlignedArray<Complex128>> leafTwiddleCache128;

template <typename C>
std::span<const C> leafTwiddle(PublishedMap<std::int64_t, memory::AlignedArray<C>>& cache, std::int64_t n) {
  // The builder is only handed over here; the view is taken from the array that loadOrStore
  // returns.
  return cache.loadOrStore(n, [n] { return math::ComputeTwiddleFactors<C>(n); }).view();
}

}  // namespace

std::span<const Complex64> leafTwiddle64(std::int64_t n) { return leafTwiddle(leafTwiddleCache64, n); }
std::span<const Complex128> leafTwiddle128(std::int64_t n) { return leafTwiddle(leafTwiddleCache128, n); }

void ReleaseLeafTwiddles() {
  leafTwiddleCache64.clear();
  leafTwiddleCache128.clear();
}

}  // namespace tessel::fft
