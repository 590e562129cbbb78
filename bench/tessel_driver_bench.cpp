// The mixed-radix driver on plans of mixed radices, against FFTW (out of
// place, one thread, 64-byte aligned buffers; FFTW's backward transform is
// unnormalised like the driver's inverse). Each run reports ns per transform,
// 5 N log2 N / ns and its ratio to FFTW's time for the same size, precision
// and direction. FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/split_radix.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;

unsigned planFlags() {
  const char* estimate = std::getenv("TESSEL_BENCH_ESTIMATE");
  return estimate != nullptr && std::string(estimate) == "1" ? FFTW_ESTIMATE : FFTW_MEASURE;
}

template <typename C>
tessel::memory::AlignedArray<C> aligned(std::int64_t n) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return tessel::memory::AllocAlignedComplex64(n);
  } else {
    return tessel::memory::AllocAlignedComplex128(n);
  }
}

template <typename C>
void fillInput(std::span<C> x) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = C{static_cast<tessel::RealOfT<C>>(std::sin(0.1 * static_cast<double>(i))),
             static_cast<tessel::RealOfT<C>>(std::cos(0.37 * static_cast<double>(i)))};
  }
}

// FFTW's ns per transform, measured once per size, precision and direction
// over at least 20 ms.
template <typename C>
double fftwNanoseconds(std::int64_t n, bool inverse) {
  static std::map<std::tuple<std::int64_t, bool>, double> measured;
  const auto key = std::make_tuple(n, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  auto in = aligned<C>(n), out = aligned<C>(n);
  const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
  std::function<void()> execute;
  std::function<void()> destroy;
  if constexpr (std::is_same_v<C, Complex64>) {
    fftwf_plan plan = fftwf_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftwf_complex*>(in.view().data()),
                                        reinterpret_cast<fftwf_complex*>(out.view().data()), sign, planFlags());
    execute = [plan] { fftwf_execute(plan); };
    destroy = [plan] { fftwf_destroy_plan(plan); };
  } else {
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftw_complex*>(in.view().data()),
                                      reinterpret_cast<fftw_complex*>(out.view().data()), sign, planFlags());
    execute = [plan] { fftw_execute(plan); };
    destroy = [plan] { fftw_destroy_plan(plan); };
  }
  fillInput(in.view());
  execute();
  using Clock = std::chrono::steady_clock;
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 8; ++i) execute();
    benchmark::DoNotOptimize(out.view().data());
    runs += 8;
    now = Clock::now();
  }
  destroy();
  const double ns = std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(runs);
  measured.emplace(key, ns);
  return ns;
}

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
  const double fftwNs = fftwNanoseconds<C>(n, inverse);
  const auto twiddles = tessel::math::ComputeTwiddleFactors<C>(n);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  const tessel::fft::mixedRadixPlanStep<C> step{
      n, 1, 1, radices, twiddles.view(), inverse, leaf ? splitRadixLeaf<C>() : nullptr};
  const std::span<const C> in(src.view());
  auto run = [&] {
    if constexpr (std::is_same_v<C, Complex64>) {
      tessel::fft::recursiveStep64(dst.view(), in, scratch.view(), step);
    } else {
      tessel::fft::recursiveStep128(dst.view(), in, scratch.view(), step);
    }
  };
  run();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(dst.view().data());
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double ns = elapsed / static_cast<double>(state.iterations());
  state.counters["n"] = static_cast<double>(n);
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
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
