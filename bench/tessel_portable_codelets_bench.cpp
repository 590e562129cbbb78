// The portable codelets from 4 to 65536 points, every member in both
// precisions and directions, against FFTW (out of place, one thread, the same
// 64-byte aligned buffers). Each run reports ns per transform,
// 5 N log2 N / ns, FFTW's ns for the same size, precision and direction, and
// the ratio of the two (below 1 is faster than FFTW). FFTW plans with
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
namespace k = tessel::kernels;

template <typename C>
void runCodelet(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  k::InitializePermutationTables();
  const std::int64_t n = state.range(0);
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, 8);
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
struct Member {
  const char* name;
  tessel::CodeletFunc<C> forward;
  tessel::CodeletFunc<C> inverse;
  std::int64_t n;
};

// A member pair by its name's parts: PAIR(64, Radix4, Complex64).
#define PAIR(size, strategy, precision)                                                                 \
  {                                                                                                     \
    #size #strategy #precision, k::forwardDIT##size##strategy##precision,                              \
        k::inverseDIT##size##strategy##precision, size                                                  \
  }

template <typename C>
void registerMembers(const std::vector<Member<C>>& members) {
  for (const Member<C>& m : members) {
    const std::string name = std::string("DIT") + m.name;
    benchmark::RegisterBenchmark(("forward" + name).c_str(), runCodelet<C>, m.forward, false)->Arg(m.n);
    benchmark::RegisterBenchmark(("inverse" + name).c_str(), runCodelet<C>, m.inverse, true)->Arg(m.n);
  }
}

const bool registered = [] {
  registerMembers<Complex64>({PAIR(4, Radix4, Complex64),         PAIR(8, Radix2, Complex64),
                              PAIR(8, Radix4, Complex64),         PAIR(8, Radix8, Complex64),
                              PAIR(64, Radix2, Complex64),        PAIR(64, Radix4, Complex64),
                              PAIR(128, Radix2, Complex64),       PAIR(128, Radix4Then2, Complex64),
                              PAIR(256, , Complex64),             PAIR(256, Radix4, Complex64),
                              PAIR(512, , Complex64),             PAIR(512, Radix4Then2, Complex64),
                              PAIR(512, Radix8, Complex64),       PAIR(512, Mixed16x32, Complex64),
                              PAIR(1024, Radix4, Complex64),      PAIR(1024, Mixed32x32, Complex64),
                              PAIR(2048, Radix4Then2, Complex64), PAIR(4096, Radix4, Complex64),
                              PAIR(8192, Radix4Then2, Complex64), PAIR(16384, Radix4, Complex64),
                              PAIR(32768, Radix4Then2, Complex64), PAIR(65536, Radix4, Complex64)});
  registerMembers<Complex128>({PAIR(4, Radix4, Complex128),         PAIR(8, Radix2, Complex128),
                               PAIR(8, Radix4, Complex128),         PAIR(8, Radix8, Complex128),
                               PAIR(64, Radix2, Complex128),        PAIR(64, Radix4, Complex128),
                               PAIR(128, Radix2, Complex128),       PAIR(128, Radix4Then2, Complex128),
                               PAIR(256, , Complex128),             PAIR(256, Radix4, Complex128),
                               PAIR(512, , Complex128),             PAIR(512, Radix4Then2, Complex128),
                               PAIR(512, Radix8, Complex128),       PAIR(512, Mixed16x32, Complex128),
                               PAIR(1024, Radix4, Complex128),      PAIR(1024, Mixed32x32, Complex128),
                               PAIR(2048, Radix4Then2, Complex128), PAIR(4096, Radix4, Complex128),
                               PAIR(8192, Radix4Then2, Complex128), PAIR(16384, Radix4, Complex128),
                               PAIR(32768, Radix4Then2, Complex128), PAIR(65536, Radix4, Complex128)});
  return true;
}();

#undef PAIR

}  // namespace
