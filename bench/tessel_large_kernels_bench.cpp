// The radix-8 ladder, split-radix and Stockham transforms at 256 to 65536
// points, against FFTW (out of place, one thread, the same 64-byte aligned
// buffers). Each tessel run reports ns per transform, 5 N log2 N / ns and its
// ratio to FFTW's time for the same size, precision and direction. FFTW plans
// with FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode).

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>

#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/radix8_ladder.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/kernels/split_radix.h"
#include "tessel/internal/kernels/stockham.h"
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

// One FFTW plan over its own aligned buffers, executed out of place.
template <typename C>
class FftwPlan {
 public:
  FftwPlan(std::int64_t n, bool inverse) : in_(aligned<C>(n)), out_(aligned<C>(n)) {
    const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
    if constexpr (std::is_same_v<C, Complex64>) {
      plan_ = fftwf_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftwf_complex*>(in_.view().data()),
                                reinterpret_cast<fftwf_complex*>(out_.view().data()), sign, planFlags());
    } else {
      plan_ = fftw_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftw_complex*>(in_.view().data()),
                               reinterpret_cast<fftw_complex*>(out_.view().data()), sign, planFlags());
    }
    fillInput(in_.view());
  }
  void execute() {
    if constexpr (std::is_same_v<C, Complex64>) {
      fftwf_execute(static_cast<fftwf_plan>(plan_));
    } else {
      fftw_execute(static_cast<fftw_plan>(plan_));
    }
  }
  C* output() { return out_.view().data(); }

 private:
  tessel::memory::AlignedArray<C> in_, out_;
  std::conditional_t<std::is_same_v<C, Complex64>, fftwf_plan, fftw_plan> plan_;
};

// FFTW's ns per transform, measured once per size, precision and direction
// over at least 20 ms.
template <typename C>
double fftwNanoseconds(std::int64_t n, bool inverse) {
  static std::map<std::tuple<std::int64_t, bool>, double> measured;
  const auto key = std::make_tuple(n, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  FftwPlan<C> plan(n, inverse);
  plan.execute();
  using Clock = std::chrono::steady_clock;
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 8; ++i) plan.execute();
    benchmark::DoNotOptimize(plan.output());
    runs += 8;
    now = Clock::now();
  }
  const double ns = std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(runs);
  measured.emplace(key, ns);
  return ns;
}

// Plain numbers from our own clock over the timed loop: ns per transform,
// 5 N log2 N / ns, FFTW's ns and ours over FFTW's (below 1 is faster).
void report(benchmark::State& state, std::int64_t n, double elapsedNs, double fftwNs) {
  const double ns = elapsedNs / static_cast<double>(state.iterations());
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
}

template <typename C>
void runCodelet(benchmark::State& state, tessel::CodeletFunc<C> fn, std::span<const C> twiddle, bool inverse) {
  const std::int64_t n = state.range(0);
  const double fftwNs = fftwNanoseconds<C>(n, inverse);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  const std::span<const C> in(src.view());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!fn(dst.view(), in, twiddle, scratch.view())) {
      state.SkipWithError("codelet refused its arguments");
      break;
    }
    benchmark::DoNotOptimize(dst.view().data());
    benchmark::ClobberMemory();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  report(state, n, std::chrono::duration<double, std::nano>(elapsed).count(), fftwNs);
}

template <typename C>
std::span<const C> radix8Table(std::int64_t n, bool inverse) {
  const std::string signature = "dit" + std::to_string(n) + "_radix8ladder_generic";
  if constexpr (std::is_same_v<C, Complex64>) {
    return tessel::kernels::preparedTwiddleCache64.get(n, inverse, signature, tessel::kernels::twiddleSizeRadix8,
                                                       tessel::kernels::prepareTwiddleRadix8Complex64,
                                                       tessel::memory::AllocAlignedComplex64);
  } else {
    return tessel::kernels::preparedTwiddleCache128.get(n, inverse, signature, tessel::kernels::twiddleSizeRadix8,
                                                        tessel::kernels::prepareTwiddleRadix8Complex128,
                                                        tessel::memory::AllocAlignedComplex128);
  }
}

template <typename C>
void BM_Radix8Ladder(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  runCodelet<C>(state, fn, radix8Table<C>(state.range(0), inverse), inverse);
}

template <typename C>
void BM_PlainTable(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  const auto table = tessel::math::ComputeTwiddleFactors<C>(state.range(0));
  runCodelet<C>(state, fn, std::span<const C>(table.view()), inverse);
}

// The element type comes in as a tag value: C{} of the precision to plan.
template <typename C>
void BM_FFTW(benchmark::State& state, C, bool inverse) {
  FftwPlan<C> plan(state.range(0), inverse);
  for (auto _ : state) {
    plan.execute();
    benchmark::DoNotOptimize(plan.output());
    benchmark::ClobberMemory();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n = 256; n <= 65536; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

namespace k = tessel::kernels;

BENCHMARK_CAPTURE(BM_Radix8Ladder, forwardRadix8Complex64, &k::forwardRadix8Complex64, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Radix8Ladder, inverseRadix8Complex64, &k::inverseRadix8Complex64, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Radix8Ladder, forwardRadix8Complex128, &k::forwardRadix8Complex128, false)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_Radix8Ladder, inverseRadix8Complex128, &k::inverseRadix8Complex128, true)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, ForwardSplitRadixComplex64, &k::ForwardSplitRadixComplex64, false)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, InverseSplitRadixComplex64, &k::InverseSplitRadixComplex64, true)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, ForwardSplitRadixComplex128, &k::ForwardSplitRadixComplex128, false)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, InverseSplitRadixComplex128, &k::InverseSplitRadixComplex128, true)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, forwardStockhamComplex64, k::ForwardStockhamComplex64, false)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_PlainTable, forwardStockhamComplex128, k::ForwardStockhamComplex128, false)
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_FFTW, fftwf_forward, Complex64{}, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FFTW, fftwf_backward, Complex64{}, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FFTW, fftw_forward, Complex128{}, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FFTW, fftw_backward, Complex128{}, true)->Apply(sizes);

}  // namespace
