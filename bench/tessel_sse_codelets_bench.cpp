// The SSE2/SSE3 codelets of 4 to 32768 points against FFTW (out of place, one
// thread, the same 64-byte aligned buffers) and against the portable codelet
// of the same size and strategy. Each run reports ns per transform,
// 5 N log2 N / ns, and its ratios to FFTW's and to the portable codelet's
// time for the same size, precision and direction (below 1 is faster;
// FFTW's backward transform is unscaled, ours scales by 1/N). FFTW plans with
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode). Rows whose instruction set the processor lacks are skipped.

#include <benchmark/benchmark.h>

#include <span>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/asm/amd64/dit_32768_radix4_then2_amd64_sse.h"
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::CodeletFunc;
using tessel::Complex128;
using tessel::Complex64;

// The clock is read once per 16 calls.
constexpr int kCallsPerClockRead = 16;

// A codelet's buffers and its standard twiddle table.
template <typename C>
struct Buffers {
  explicit Buffers(int n) : twiddle(tessel::math::ComputeTwiddleFactors<C>(n)), codelet(n) {}
  bool call(CodeletFunc<C> fn) { return codelet.call(fn, std::span<const C>(twiddle.view())); }
  tessel::memory::AlignedArray<C> twiddle;
  tessel::bench::CodeletBuffers<C> codelet;
};

template <typename C>
double portableNanoseconds(CodeletFunc<C> fn, int n) {
  Buffers<C> b(n);
  return tessel::bench::nanosecondsPerCall(
      [&] {
        b.call(fn);
        benchmark::DoNotOptimize(b.codelet.dst.view().data());
      },
      kCallsPerClockRead);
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
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  const double portableNs = portableNanoseconds<C>(portable, n);
  Buffers<C> b(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, sse, std::span<const C>(b.twiddle.view()), b.codelet);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
  state.counters["portable_ns"] = portableNs;
  state.counters["vs_portable"] = *ns / portableNs;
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
