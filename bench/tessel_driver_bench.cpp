// The mixed-radix driver on plans of mixed radices, against FFTW (out of
// place, one thread, 64-byte aligned buffers; FFTW's backward transform is
// unnormalised like the driver's inverse). Each run reports ns per transform,
// 5 N log2 N / ns and its ratio to FFTW's time for the same size, precision
// and direction. FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).
//
// The leaf step alone: a one-radix plan whose leaf is the entry the driver
// would pick for the size (mixedRadixCodelet*), against a direct call of the
// same codelet with the same twiddles. leaf_step_ns is what the step adds:
// the least time per call of each, timed in turns, one from the other.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/tessel_bench_support.h"
#include "tessel/initialize.h"
#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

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
void runStep(std::span<C> dst, std::span<const C> src, std::span<C> scratch,
             const tessel::fft::mixedRadixPlanStep<C>& step) {
  if constexpr (std::is_same_v<C, Complex64>) {
    tessel::fft::recursiveStep64(dst, src, scratch, step);
  } else {
    tessel::fft::recursiveStep128(dst, src, scratch, step);
  }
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
  auto run = [&] { runStep<C>(b.dst.view(), in, b.scratch.view(), step); };
  run();
  const double ns = tessel::bench::timeIterations(state, b.dst.view().data(), run);
  state.counters["n"] = static_cast<double>(n);
  tessel::bench::setSpeedCounters(state, n, ns);
  tessel::bench::setFftwCounters(state, ns, fftwNs);
}

// The twiddles the leaf step hands the entry: its prepared table, else the
// forward table of n.
template <typename C>
std::span<const C> leafTwiddles(const tessel::registry::CodeletEntry<C>& entry, std::int64_t n, bool inverse) {
  if constexpr (std::is_same_v<C, Complex64>) {
    const auto prepared = tessel::kernels::preparedTwiddleCache64.get(
        n, inverse, entry.Signature, entry.TwiddleSize, entry.PrepareTwiddle, tessel::memory::AllocAlignedComplex64);
    return prepared.empty() ? tessel::fft::leafTwiddle64(n) : prepared;
  } else {
    const auto prepared = tessel::kernels::preparedTwiddleCache128.get(
        n, inverse, entry.Signature, entry.TwiddleSize, entry.PrepareTwiddle, tessel::memory::AllocAlignedComplex128);
    return prepared.empty() ? tessel::fft::leafTwiddle128(n) : prepared;
  }
}

template <typename C>
void BM_LeafStep(benchmark::State& state, bool inverse) {
  tessel::Initialize();
  const std::int64_t n = state.range(0);
  const tessel::registry::CodeletEntry<C>* entry = nullptr;
  if constexpr (std::is_same_v<C, Complex64>) {
    entry = tessel::fft::mixedRadixCodelet64(n);
  } else {
    entry = tessel::fft::mixedRadixCodelet128(n);
  }
  if (entry == nullptr) {
    state.SkipWithError("no leaf codelet for this size on this processor");
    return;
  }
  state.SetLabel(std::string(entry->Signature));
  const auto twiddles = tessel::math::ComputeTwiddleFactors<C>(n);
  const std::vector<std::int64_t> radices{n};
  const tessel::fft::mixedRadixPlanStep<C> step{n, 1, 1, radices, twiddles.view(), inverse, entry};
  tessel::bench::CodeletBuffers<C> b(n);
  const std::span<const C> in(b.src.view());
  const tessel::CodeletFunc<C> codelet = inverse ? entry->Inverse : entry->Forward;
  const std::span<const C> codeletTwiddles = leafTwiddles(*entry, n, inverse);
  auto direct = [&] {
    codelet(b.dst.view(), in, codeletTwiddles, b.scratch.view());
    benchmark::DoNotOptimize(b.dst.view().data());
    benchmark::ClobberMemory();
  };
  auto throughStep = [&] {
    runStep<C>(b.dst.view(), in, b.scratch.view(), step);
    benchmark::DoNotOptimize(b.dst.view().data());
    benchmark::ClobberMemory();
  };
  double directNs = 1e300;
  double stepNs = 1e300;
  for (int round = 0; round < 3; ++round) {
    directNs = std::min(directNs, tessel::bench::nanosecondsPerCall(direct, 64));
    stepNs = std::min(stepNs, tessel::bench::nanosecondsPerCall(throughStep, 64));
  }
  const double ns = tessel::bench::timeIterations(state, b.dst.view().data(), throughStep);
  tessel::bench::setSpeedCounters(state, n, ns);
  state.counters["direct_ns"] = directNs;
  state.counters["leaf_step_ns"] = stepNs - directNs;
}

void leafSizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t n : {4, 8, 16, 64, 256, 384, 1024}) b->Arg(n);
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
  for (const bool inverse : {false, true}) {
    const std::string direction = inverse ? "inverse" : "forward";
    benchmark::RegisterBenchmark(("BM_LeafStep<Complex64>/" + direction).c_str(), BM_LeafStep<Complex64>, inverse)
        ->Apply(leafSizes);
    benchmark::RegisterBenchmark(("BM_LeafStep<Complex128>/" + direction).c_str(), BM_LeafStep<Complex128>, inverse)
        ->Apply(leafSizes);
  }
  return true;
}();

}  // namespace
