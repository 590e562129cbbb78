// The AVX-512 fixed-size codelets of 4 to 256 points and the AVX-512 radix-2
// codelets of 1024 to 16384 points, natively where the processor has
// AVX-512F (otherwise each is skipped), against FFTW (out of place, one
// thread, the same 64-byte aligned buffers) and against the portable
// codelet of the same size. A run reports ns per transform, 5 N log2 N / ns
// and its time over each baseline's (below 1 is faster). FFTW's backward
// transform is unscaled, ours scales by 1/N. FFTW plans with FFTW_MEASURE,
// or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short mode).

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "tessel/internal/asm/amd64/avx512_codelet_tables.h"
#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/asm/amd64/dit_avx512_amd64.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace {

using tessel::CodeletFunc;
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

void initialize() {
  tessel::kernels::InitializePermutationTables();
  tessel::amd64::InitializeAVX512CodeletTables();
}

// The time of one call of `once`, over at least 20 ms.
template <typename Once>
double timeOf(Once once) {
  using Clock = std::chrono::steady_clock;
  once();
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 16; ++i) once();
    runs += 16;
    now = Clock::now();
  }
  return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(runs);
}

template <typename C>
double fftwNanoseconds(int n, bool inverse) {
  static std::map<std::tuple<int, bool>, double> measured;
  const auto key = std::make_tuple(n, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  auto in = aligned<C>(n), out = aligned<C>(n);
  const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
  double ns = 0;
  if constexpr (std::is_same_v<C, Complex64>) {
    auto* i = reinterpret_cast<fftwf_complex*>(in.view().data());
    auto* o = reinterpret_cast<fftwf_complex*>(out.view().data());
    const fftwf_plan plan = fftwf_plan_dft_1d(n, i, o, sign, planFlags());
    fillInput(in.view());
    ns = timeOf([&] {
      fftwf_execute(plan);
      benchmark::DoNotOptimize(o);
    });
    fftwf_destroy_plan(plan);
  } else {
    auto* i = reinterpret_cast<fftw_complex*>(in.view().data());
    auto* o = reinterpret_cast<fftw_complex*>(out.view().data());
    const fftw_plan plan = fftw_plan_dft_1d(n, i, o, sign, planFlags());
    fillInput(in.view());
    ns = timeOf([&] {
      fftw_execute(plan);
      benchmark::DoNotOptimize(o);
    });
    fftw_destroy_plan(plan);
  }
  measured.emplace(key, ns);
  return ns;
}

template <typename C>
double portableNanoseconds(CodeletFunc<C> fn, int n) {
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  return timeOf([&] {
    fn(dst.view(), src.view(), twiddle.view(), scratch.view());
    benchmark::DoNotOptimize(dst.view().data());
  });
}

template <typename C>
void run(benchmark::State& state, CodeletFunc<C> fn, int n, bool inverse, CodeletFunc<C> portable) {
  if (!tessel::cpu::DetectFeatures().HasAVX512) {
    state.SkipWithError("the processor lacks AVX-512F");
    return;
  }
  initialize();
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  const std::span<const C> in(src.view());
  const std::span<const C> tw(twiddle.view());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!fn(dst.view(), in, tw, scratch.view())) {
      state.SkipWithError("codelet refused its arguments");
      return;
    }
    benchmark::DoNotOptimize(dst.view().data());
    benchmark::ClobberMemory();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
  state.counters["vs_fftw"] = ns / fftwNanoseconds<C>(n, inverse);
  state.counters["vs_portable"] = ns / portableNanoseconds<C>(portable, n);
}

// The benchmark macros take a plain function name: one overload per precision.
void BM_AVX512(benchmark::State& state, CodeletFunc<Complex64> fn, int n, bool inverse,
               CodeletFunc<Complex64> portable) {
  run<Complex64>(state, fn, n, inverse, portable);
}
void BM_AVX512(benchmark::State& state, CodeletFunc<Complex128> fn, int n, bool inverse,
               CodeletFunc<Complex128> portable) {
  run<Complex128>(state, fn, n, inverse, portable);
}

namespace a = tessel::amd64;
namespace k = tessel::kernels;

#define TESSEL_PAIR(C, ours, theirs, n)                                                                              \
  BENCHMARK_CAPTURE(BM_AVX512, ForwardAVX512Size##n##ours##C##Asm, &a::ForwardAVX512Size##n##ours##C##Asm, n, false, \
                    &k::forwardDIT##n##theirs##C)                                                                    \
      ->Unit(benchmark::kNanosecond);                                                                                \
  BENCHMARK_CAPTURE(BM_AVX512, InverseAVX512Size##n##ours##C##Asm, &a::InverseAVX512Size##n##ours##C##Asm, n, true,  \
                    &k::inverseDIT##n##theirs##C)                                                                    \
      ->Unit(benchmark::kNanosecond)

TESSEL_PAIR(Complex64, Radix8, Radix8, 8);
TESSEL_PAIR(Complex64, Radix16, Radix16, 16);
TESSEL_PAIR(Complex64, Radix4Then2, Radix4Then2, 32);
TESSEL_PAIR(Complex64, Radix2, Radix2, 64);
TESSEL_PAIR(Complex64, Radix4, Radix4, 64);
TESSEL_PAIR(Complex64, Radix8Then2, Radix4Then2, 128);
TESSEL_PAIR(Complex64, Radix8Then2, Radix4, 256);
TESSEL_PAIR(Complex128, Radix4, Radix4, 4);
TESSEL_PAIR(Complex128, Radix8, Radix8, 8);
TESSEL_PAIR(Complex128, Radix4, Radix4, 16);
TESSEL_PAIR(Complex128, Radix4Then2, Radix4Then2, 32);
TESSEL_PAIR(Complex128, Radix4, Radix4, 64);
TESSEL_PAIR(Complex128, Radix4Then2, Radix4Then2, 128);

#define TESSEL_RADIX2(n, theirs)                                                                             \
  BENCHMARK_CAPTURE(BM_AVX512, forwardAVX512Radix2Complex64_##n, &a::forwardAVX512Radix2Complex64, n, false, \
                    &k::forwardDIT##n##theirs##Complex64)                                                    \
      ->Unit(benchmark::kNanosecond);                                                                        \
  BENCHMARK_CAPTURE(BM_AVX512, inverseAVX512Radix2Complex64_##n, &a::inverseAVX512Radix2Complex64, n, true,  \
                    &k::inverseDIT##n##theirs##Complex64)                                                    \
      ->Unit(benchmark::kNanosecond)

TESSEL_RADIX2(1024, Radix4);
TESSEL_RADIX2(4096, Radix4);
TESSEL_RADIX2(8192, Radix4Then2);
TESSEL_RADIX2(16384, Radix4);

#undef TESSEL_RADIX2
#undef TESSEL_PAIR

}  // namespace
