#pragma once
// What the FFT benchmarks share: 64-byte aligned buffers with a fixed input,
// the FFTW baseline (out of place, one thread, its own aligned buffers;
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1, CI's short
// mode), timing on our own clock and the counters every run reports.
//
//   tessel::bench::CodeletBuffers<C> b(n);
//   const auto ns = tessel::bench::timeCodelet<C>(state, fn, twiddle, b);
//   if (!ns) return;  // the codelet refused its arguments: the run is skipped
//   tessel::bench::setSpeedCounters(state, n, *ns);
//   tessel::bench::setFftwCounters(state, *ns, tessel::bench::fftwNanoseconds<C>(n, inverse, 8));

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::bench {

// FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1, FFTW_MEASURE otherwise.
inline unsigned fftwPlanFlags() {
  const char* estimate = std::getenv("TESSEL_BENCH_ESTIMATE");
  return estimate != nullptr && std::string(estimate) == "1" ? FFTW_ESTIMATE : FFTW_MEASURE;
}

template <typename C>
memory::AlignedArray<C> aligned(std::int64_t n) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return memory::AllocAlignedComplex64(n);
  } else {
    return memory::AllocAlignedComplex128(n);
  }
}

// The input every benchmark transforms: sin(0.1 i) + i cos(0.37 i).
template <typename C>
void fillInput(std::span<C> x) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = C{static_cast<RealOfT<C>>(std::sin(0.1 * static_cast<double>(i))),
             static_cast<RealOfT<C>>(std::cos(0.37 * static_cast<double>(i)))};
  }
}

// `howMany` contiguous transforms of n points in one FFTW plan over its own
// aligned buffers (input filled by fillInput), executed out of place.
template <typename C>
class FftwPlan {
 public:
  FftwPlan(std::int64_t n, bool inverse) : FftwPlan(n, 1, inverse) {}
  FftwPlan(std::int64_t n, int howMany, bool inverse) : in_(aligned<C>(n * howMany)), out_(aligned<C>(n * howMany)) {
    const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
    int size = static_cast<int>(n);
    if constexpr (std::is_same_v<C, Complex64>) {
      auto* in = reinterpret_cast<fftwf_complex*>(in_.view().data());
      auto* out = reinterpret_cast<fftwf_complex*>(out_.view().data());
      plan_ = howMany == 1 ? fftwf_plan_dft_1d(size, in, out, sign, fftwPlanFlags())
                           : fftwf_plan_many_dft(1, &size, howMany, in, nullptr, 1, size, out, nullptr, 1, size, sign,
                                                 fftwPlanFlags());
    } else {
      auto* in = reinterpret_cast<fftw_complex*>(in_.view().data());
      auto* out = reinterpret_cast<fftw_complex*>(out_.view().data());
      plan_ = howMany == 1 ? fftw_plan_dft_1d(size, in, out, sign, fftwPlanFlags())
                           : fftw_plan_many_dft(1, &size, howMany, in, nullptr, 1, size, out, nullptr, 1, size, sign,
                                                fftwPlanFlags());
    }
    fillInput(in_.view());
  }
  FftwPlan(const FftwPlan&) = delete;
  FftwPlan& operator=(const FftwPlan&) = delete;
  ~FftwPlan() {
    if constexpr (std::is_same_v<C, Complex64>) {
      fftwf_destroy_plan(plan_);
    } else {
      fftw_destroy_plan(plan_);
    }
  }
  void execute() {
    if constexpr (std::is_same_v<C, Complex64>) {
      fftwf_execute(plan_);
    } else {
      fftw_execute(plan_);
    }
  }
  C* output() { return out_.view().data(); }

 private:
  memory::AlignedArray<C> in_, out_;
  std::conditional_t<std::is_same_v<C, Complex64>, fftwf_plan, fftw_plan> plan_;
};

// ns per call of `run`: one warm-up call, then calls in groups of
// `callsPerClockRead` (more for shorter calls, so reading the clock costs
// little) over at least 20 ms.
template <typename Run>
double nanosecondsPerCall(Run&& run, int callsPerClockRead) {
  using Clock = std::chrono::steady_clock;
  run();
  std::int64_t calls = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < callsPerClockRead; ++i) run();
    calls += callsPerClockRead;
    now = Clock::now();
  }
  return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}

// FFTW's ns per call of `howMany` transforms of n points. The plan is made
// once per shape, precision and direction; the timing runs on every call, so
// each run (each repetition) compares with FFTW under the machine's load of
// the moment.
template <typename C>
double fftwBatchNanoseconds(std::int64_t n, int howMany, bool inverse, int callsPerClockRead) {
  static std::map<std::tuple<std::int64_t, int, bool>, std::unique_ptr<FftwPlan<C>>> plans;
  std::unique_ptr<FftwPlan<C>>& plan = plans[std::make_tuple(n, howMany, inverse)];
  if (plan == nullptr) plan = std::make_unique<FftwPlan<C>>(n, howMany, inverse);
  return nanosecondsPerCall(
      [&] {
        plan->execute();
        benchmark::DoNotOptimize(plan->output());
      },
      callsPerClockRead);
}

// FFTW's ns per transform of n points.
template <typename C>
double fftwNanoseconds(std::int64_t n, bool inverse, int callsPerClockRead) {
  return fftwBatchNanoseconds<C>(n, 1, inverse, callsPerClockRead);
}

// A codelet's src (filled by fillInput), dst and scratch of n elements each.
template <typename C>
struct CodeletBuffers {
  explicit CodeletBuffers(std::int64_t n) : src(aligned<C>(n)), dst(aligned<C>(n)), scratch(aligned<C>(n)) {
    fillInput(src.view());
  }
  // One call out of place; false when the codelet refuses its arguments.
  bool call(CodeletFunc<C> fn, std::span<const C> twiddle) {
    return fn(dst.view(), std::span<const C>(src.view()), twiddle, scratch.view());
  }
  memory::AlignedArray<C> src, dst, scratch;
};

// Runs the state's timed loop, one `run()` per iteration writing `output`, and
// returns ns per iteration on our own clock.
template <typename Run>
double timeIterations(benchmark::State& state, const void* output, Run&& run) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(output);
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  return elapsed / static_cast<double>(state.iterations());
}

// The timed loop over one codelet call out of place per iteration: ns per
// iteration, or nothing when the codelet refuses its arguments (the run is
// then skipped with an error).
template <typename C>
std::optional<double> timeCodelet(benchmark::State& state, CodeletFunc<C> fn, std::span<const C> twiddle,
                                  CodeletBuffers<C>& b) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!b.call(fn, twiddle)) {
      state.SkipWithError("codelet refused its arguments");
      return std::nullopt;
    }
    benchmark::DoNotOptimize(b.dst.view().data());
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  return elapsed / static_cast<double>(state.iterations());
}

// "ns" per iteration and "5NlogN/ns" for `howMany` transforms of n points.
inline void setSpeedCounters(benchmark::State& state, std::int64_t n, double ns, int howMany = 1) {
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * howMany * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
}

// "fftw_ns" and "vs_fftw", ours over FFTW's (below 1 is faster).
inline void setFftwCounters(benchmark::State& state, double ns, double fftwNs) {
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
}

}  // namespace tessel::bench
