// The SSE2/SSE3 codelets of 4 to 32768 points against FFTW (out of place, one
// thread, the same 64-byte aligned buffers) and against the portable codelet
// of the same size and strategy. Each run reports ns per transform,
// 5 N log2 N / ns, and its ratios to FFTW's and to the portable codelet's
// time for the same size, precision and direction (below 1 is faster;
// FFTW's backward transform is unscaled, ours scales by 1/N). FFTW plans with
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode). Rows whose instruction set the processor lacks are skipped.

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

#include "tessel/internal/asm/amd64/dit_32768_radix4_then2_amd64_sse.h"
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/dit16.h"
#include "tessel/internal/kernels/dit32.h"
#include "tessel/internal/kernels/dit4.h"
#include "tessel/internal/kernels/dit64_radix2.h"
#include "tessel/internal/kernels/dit64_radix4.h"
#include "tessel/internal/kernels/dit8.h"
#include "tessel/internal/kernels/dit_radix2_family.h"
#include "tessel/internal/kernels/dit_radix4_family.h"
#include "tessel/internal/kernels/dit_radix4then2_family.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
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

template <typename C>
class FftwPlan {
 public:
  FftwPlan(int n, bool inverse) : in_(aligned<C>(n)), out_(aligned<C>(n)) {
    const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
    if constexpr (std::is_same_v<C, Complex64>) {
      plan_ = fftwf_plan_dft_1d(n, reinterpret_cast<fftwf_complex*>(in_.view().data()),
                                reinterpret_cast<fftwf_complex*>(out_.view().data()), sign, planFlags());
    } else {
      plan_ = fftw_plan_dft_1d(n, reinterpret_cast<fftw_complex*>(in_.view().data()),
                               reinterpret_cast<fftw_complex*>(out_.view().data()), sign, planFlags());
    }
    fillInput(in_.view());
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
  tessel::memory::AlignedArray<C> in_, out_;
  std::conditional_t<std::is_same_v<C, Complex64>, fftwf_plan, fftw_plan> plan_;
};

// ns per call of `run`, over at least 20 ms.
template <typename Run>
double measure(Run run) {
  using Clock = std::chrono::steady_clock;
  run();
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 16; ++i) run();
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
  FftwPlan<C> plan(n, inverse);
  const double ns = measure([&] {
    plan.execute();
    benchmark::DoNotOptimize(plan.output());
  });
  measured.emplace(key, ns);
  return ns;
}

template <typename C>
struct Buffers {
  explicit Buffers(int n)
      : twiddle(tessel::math::ComputeTwiddleFactors<C>(n)),
        src(aligned<C>(n)),
        dst(aligned<C>(n)),
        scratch(aligned<C>(n)) {
    fillInput(src.view());
  }
  bool call(CodeletFunc<C> fn) {
    return fn(dst.view(), std::span<const C>(src.view()), std::span<const C>(twiddle.view()), scratch.view());
  }
  tessel::memory::AlignedArray<C> twiddle, src, dst, scratch;
};

template <typename C>
double portableNanoseconds(CodeletFunc<C> fn, int n) {
  Buffers<C> b(n);
  return measure([&] {
    b.call(fn);
    benchmark::DoNotOptimize(b.dst.view().data());
  });
}

enum class Level { SSE2, SSE3 };

template <typename C>
void BM_Sse(benchmark::State& state, CodeletFunc<C> sse, CodeletFunc<C> portable, int n, bool inverse, Level level) {
  const tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  if (!(level == Level::SSE3 ? f.HasSSE3 : f.HasSSE2)) {
    state.SkipWithError("the processor lacks the codelet's instruction set");
    return;
  }
  tessel::kernels::InitializePermutationTables();
  tessel::kernels::InitializePrecomputedTables();
  tessel::kernels::InitializeButterflyTables();
  tessel::amd64::InitializeSSEIndexTables();
  const double fftwNs = fftwNanoseconds<C>(n, inverse);
  const double portableNs = portableNanoseconds<C>(portable, n);
  Buffers<C> b(n);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!b.call(sse)) {
      state.SkipWithError("codelet refused its arguments");
      break;
    }
    benchmark::DoNotOptimize(b.dst.view().data());
    benchmark::ClobberMemory();
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * n * std::log2(static_cast<double>(n)) / ns;
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
  state.counters["portable_ns"] = portableNs;
  state.counters["vs_portable"] = ns / portableNs;
}

void BM_Single(benchmark::State& state, CodeletFunc<Complex64> sse, CodeletFunc<Complex64> portable, int n,
               bool inverse, Level level) {
  BM_Sse<Complex64>(state, sse, portable, n, inverse, level);
}
void BM_Double(benchmark::State& state, CodeletFunc<Complex128> sse, CodeletFunc<Complex128> portable, int n,
               bool inverse, Level level) {
  BM_Sse<Complex128>(state, sse, portable, n, inverse, level);
}

namespace a = tessel::amd64;
namespace k = tessel::kernels;

// One row per direction: the SSE pair, its portable counterpart, the size.
#define TESSEL_SSE_PAIR(bm, level, n, sseForward, sseInverse, portableForward, portableInverse)  \
  BENCHMARK_CAPTURE(bm, sseForward, &a::sseForward, &k::portableForward, n, false, Level::level) \
      ->Unit(benchmark::kNanosecond);                                                            \
  BENCHMARK_CAPTURE(bm, sseInverse, &a::sseInverse, &k::portableInverse, n, true, Level::level)  \
      ->Unit(benchmark::kNanosecond)

#define TESSEL_SSE_SINGLE(n, strategy, portable)                                                  \
  TESSEL_SSE_PAIR(BM_Single, SSE3, n, ForwardSSE3Size##n##strategy##Complex64Asm,                 \
                  InverseSSE3Size##n##strategy##Complex64Asm, forwardDIT##n##portable##Complex64, \
                  inverseDIT##n##portable##Complex64)
#define TESSEL_SSE_DOUBLE(n, strategy, portable)                                                    \
  TESSEL_SSE_PAIR(BM_Double, SSE2, n, ForwardSSE2Size##n##strategy##Complex128Asm,                  \
                  InverseSSE2Size##n##strategy##Complex128Asm, forwardDIT##n##portable##Complex128, \
                  inverseDIT##n##portable##Complex128)
#define TESSEL_SSE_BOTH(n, strategy, portable) \
  TESSEL_SSE_SINGLE(n, strategy, portable);    \
  TESSEL_SSE_DOUBLE(n, strategy, portable)

// Radix-2 family.
TESSEL_SSE_BOTH(8, Radix2, Radix2);
TESSEL_SSE_BOTH(16, Radix2, Radix2);
TESSEL_SSE_BOTH(32, Radix2, Radix2);
TESSEL_SSE_BOTH(64, Radix2, Radix2);
TESSEL_SSE_BOTH(128, Radix2, Radix2);
TESSEL_SSE_BOTH(256, Radix2, );
TESSEL_SSE_BOTH(512, Radix2, );

// Radix-4 family.
TESSEL_SSE_PAIR(BM_Single, SSE2, 4, ForwardSSE2Size4Radix4Complex64Asm, InverseSSE2Size4Radix4Complex64Asm,
                forwardDIT4Radix4Complex64, inverseDIT4Radix4Complex64);
TESSEL_SSE_DOUBLE(4, Radix4, Radix4);
TESSEL_SSE_DOUBLE(8, Radix4, Radix4);
TESSEL_SSE_BOTH(16, Radix4, Radix4);
TESSEL_SSE_BOTH(64, Radix4, Radix4);
TESSEL_SSE_BOTH(256, Radix4, Radix4);
TESSEL_SSE_BOTH(1024, Radix4, Radix4);
TESSEL_SSE_BOTH(4096, Radix4, Radix4);
TESSEL_SSE_BOTH(16384, Radix4, Radix4);

// Radix-4-then-2 family (32768 points through its adapters).
TESSEL_SSE_BOTH(32, Radix4Then2, Radix4Then2);
TESSEL_SSE_BOTH(128, Radix4Then2, Radix4Then2);
TESSEL_SSE_BOTH(512, Radix4Then2, Radix4Then2);
TESSEL_SSE_BOTH(2048, Radix4Then2, Radix4Then2);
TESSEL_SSE_BOTH(8192, Radix4Then2, Radix4Then2);
TESSEL_SSE_PAIR(BM_Single, SSE3, 32768, forwardDIT32768Radix4Then2SSE3Complex64,
                inverseDIT32768Radix4Then2SSE3Complex64, forwardDIT32768Radix4Then2Complex64,
                inverseDIT32768Radix4Then2Complex64);
TESSEL_SSE_PAIR(BM_Double, SSE2, 32768, forwardDIT32768Radix4Then2SSE2Complex128,
                inverseDIT32768Radix4Then2SSE2Complex128, forwardDIT32768Radix4Then2Complex128,
                inverseDIT32768Radix4Then2Complex128);

// Radix-8 and radix-16 members.
TESSEL_SSE_BOTH(8, Radix8, Radix8);
TESSEL_SSE_SINGLE(16, Radix16, Radix16);

#undef TESSEL_SSE_BOTH
#undef TESSEL_SSE_DOUBLE
#undef TESSEL_SSE_SINGLE
#undef TESSEL_SSE_PAIR

}  // namespace
