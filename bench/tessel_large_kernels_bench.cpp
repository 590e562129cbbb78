// The radix-8 ladder, split-radix and Stockham transforms at 256 to 65536
// points, against FFTW (out of place, one thread, the same 64-byte aligned
// buffers). Each tessel run reports ns per transform, 5 N log2 N / ns and its
// ratio to FFTW's time for the same size, precision and direction. FFTW plans
// with FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/codelets/stockham.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
using tessel::bench::FftwPlan;

// The caller prepares the twiddle table, so its cost stays out of the measured time, and the table
// must be built for the size in range(0). FFTW is measured first, ahead of the codelet's own loop.
// When timeCodelet returns no value, the run ends before any counter is set, so no ratio is worked
// out from a missing time.
template <typename C>
void runCodelet(benchmark::State& state, tessel::CodeletFunc<C> fn, std::span<const C> twiddle, bool inverse) {
  const std::int64_t n = state.range(0);
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, 8);
  tessel::bench::CodeletBuffers<C> buffers(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, twiddle, buffers);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
}

// Builds the ladder's own table layout through the cache of the matching precision. The size and
// direction go to the cache beside the signature, which itself carries only the size: n = 1024
// gives "dit1024_radix8ladder_generic" for both directions.
template <typename C>
std::span<const C> radix8Table(std::int64_t n, bool inverse) {
  const std::string signature = "dit" + std::to_string(n) + "_radix8ladder_generic";
  // The two caches hand out different element types, so the choice has to be made at compile time:
  // with a plain if, both returns would have to convert to span<const C>.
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
  // The table is fetched while the arguments are evaluated, before runCodelet starts and so
  // outside the timing.
  runCodelet<C>(state, fn, radix8Table<C>(state.range(0), inverse), inverse);
}

template <typename C>
void BM_PlainTable(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  // This local owns the factors and the span passed on only points into it, so it has to live
  // until runCodelet returns. The table depends on the size alone; inverse only picks FFTW's
  // direction here.
  const auto table = tessel::math::ComputeTwiddleFactors<C>(state.range(0));
  runCodelet<C>(state, fn, std::span<const C>(table.view()), inverse);
}

// The element type comes in as a tag value: C{} of the precision to plan.
template <typename C>
void BM_FFTW(benchmark::State& state, C, bool inverse) {
  // Planning happens before the loop, so only execute() is timed.
  FftwPlan<C> plan(state.range(0), inverse);
  for (auto _ : state) {
    plan.execute();
    benchmark::DoNotOptimize(plan.output());
    // Forces the output writes to count as visible, so the compiler cannot drop or postpone a
    // transform whose result nobody reads.
    benchmark::ClobberMemory();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  // Doubling from 2^8 to 2^16 gives nine sizes.
  for (std::int64_t n = 256; n <= 65536; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

namespace k = tessel::kernels;

// The flag has to agree with the codelet's direction, because it selects both the twiddle table
// and the FFTW plan that the ratio is taken against.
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
