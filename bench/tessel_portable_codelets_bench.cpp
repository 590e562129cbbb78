// Every fixed-size portable codelet of the codelet table, in both precisions
// and directions, against FFTW (out of place, one thread, the same 64-byte
// aligned buffers). Each run reports ns per transform, 5 N log2 N / ns,
// FFTW's ns for the same size, precision and direction, and the ratio of the
// two (below 1 is faster than FFTW; FFTW's backward transform is unscaled,
// ours scales by 1/N). FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode). The radix-8 ladder and split
// radix, which take their size from src, are in tessel_large_kernels_bench.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
using namespace tessel::kernels;

template <typename C>
void runCodelet(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  InitializePermutationTables();
  InitializePrecomputedTables();
  const std::int64_t n = state.range(0);
  // The smallest calls take tens of ns: the clock is read once per 64 calls.
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, n <= 32 ? 64 : 8);
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  const std::span<const C> table(twiddle.view());
  tessel::bench::CodeletBuffers<C> buffers(n);
  // The first call makes the thread's work arrays of this size.
  if (!buffers.call(fn, table)) {
    state.SkipWithError("codelet refused its arguments");
    return;
  }
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, table, buffers);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
}

template <typename C>
void registerMembers() {
  static constexpr auto members = TESSEL_TABLE_MEMBERS(C, TESSEL_PORTABLE_CODELETS);
  for (const auto& m : members) {
    if (m.size == 0) continue;
    const std::string forward(m.name);
    const std::string inverse = "inverse" + forward.substr(7);
    benchmark::RegisterBenchmark(forward.c_str(), runCodelet<C>, m.forward, false)->Arg(m.size);
    benchmark::RegisterBenchmark(inverse.c_str(), runCodelet<C>, m.inverse, true)->Arg(m.size);
  }
}

const bool registered = [] {
  registerMembers<Complex64>();
  registerMembers<Complex128>();
  return true;
}();

}  // namespace
