// The mixed-radix driver on plans of mixed radices, against FFTW (out of
// place, one thread, 64-byte aligned buffers; FFTW's backward transform is
// unnormalised like the driver's inverse). Each run reports ns per transform,
// 5 N log2 N / ns and its ratio to FFTW's time for the same size, precision
// and direction. FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;

void initializeOnce() {
  static const bool done = [] {
    tessel::kernels::InitializeButterflyTables();
    tessel::fft::InitializeFFT();
    return true;
  }();
  benchmark::DoNotOptimize(done);
}

// A portable codelet as the leaf of the last radix (no registry entry: it
// shows what a leaf step costs against the scalar recursion).
template <typename C>
const tessel::registry::CodeletEntry<C>* splitRadixLeaf() {
  static const tessel::registry::CodeletEntry<C> entry = [] {
    tessel::registry::CodeletEntry<C> e;
    if constexpr (std::is_same_v<C, Complex64>) {
      e.Forward = &tessel::kernels::ForwardSplitRadixComplex64;
      e.Inverse = &tessel::kernels::InverseSplitRadixComplex64;
    } else {
      e.Forward = &tessel::kernels::ForwardSplitRadixComplex128;
      e.Inverse = &tessel::kernels::InverseSplitRadixComplex128;
    }
    e.Signature = "dit_bench_splitradix_leaf";
    return e;
  }();
  return &entry;
}

template <typename C>
void BM_Driver(benchmark::State& state, std::vector<std::int64_t> radices, bool leaf, bool inverse) {
  initializeOnce();
  const std::int64_t n = std::accumulate(radices.begin(), radices.end(), std::int64_t{1}, std::multiplies<>());
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, 8);
  const auto twiddles = tessel::math::ComputeTwiddleFactors<C>(n);
  tessel::bench::CodeletBuffers<C> b(n);
  const tessel::fft::mixedRadixPlanStep<C> step{
      n, 1, 1, radices, twiddles.view(), inverse, leaf ? splitRadixLeaf<C>() : nullptr};
  const std::span<const C> in(b.src.view());
  auto run = [&] {
    if constexpr (std::is_same_v<C, Complex64>) {
      tessel::fft::recursiveStep64(b.dst.view(), in, b.scratch.view(), step);
    } else {
      tessel::fft::recursiveStep128(b.dst.view(), in, b.scratch.view(), step);
    }
  };
  run();
  const double ns = tessel::bench::timeIterations(state, b.dst.view().data(), run);
  state.counters["n"] = static_cast<double>(n);
  tessel::bench::setSpeedCounters(state, n, ns);
  tessel::bench::setFftwCounters(state, ns, fftwNs);
}

struct Plan {
  const char* name;
  std::vector<std::int64_t> radices;
  bool leaf;
};

const std::vector<Plan>& plans() {
  static const std::vector<Plan> all = {
      {"12=3x4", {3, 4}, false},
      {"77=7x11", {7, 11}, false},
      {"120=8x5x3", {8, 5, 3}, false},
      {"384=3x128leaf", {3, 128}, true},
      {"1000=8x5x5x5", {8, 5, 5, 5}, false},
      {"1155=3x5x7x11", {3, 5, 7, 11}, false},
      {"2187=3^7", {3, 3, 3, 3, 3, 3, 3}, false},
      {"3125=5^5", {5, 5, 5, 5, 5}, false},
      {"4096=8^4", {8, 8, 8, 8}, false},
      {"5040=7x5x4x4x3x3", {7, 5, 4, 4, 3, 3}, false},
      {"9600=3x5x5x8x8x2", {3, 5, 5, 8, 8, 2}, false},
      {"15360=3x5x1024leaf", {3, 5, 1024}, true},
  };
  return all;
}

const bool registered = [] {
  for (const Plan& plan : plans()) {
    for (const bool inverse : {false, true}) {
      const std::string direction = inverse ? "inverse" : "forward";
      benchmark::RegisterBenchmark(("BM_Driver<Complex64>/" + direction + "/" + plan.name).c_str(),
                                   BM_Driver<Complex64>, plan.radices, plan.leaf, inverse)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("BM_Driver<Complex128>/" + direction + "/" + plan.name).c_str(),
                                   BM_Driver<Complex128>, plan.radices, plan.leaf, inverse)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
