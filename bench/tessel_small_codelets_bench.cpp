// The radix butterflies against FFTW (out of place, one thread, the same
// 64-byte aligned buffers): a run applies one butterfly to 256 contiguous
// groups of r values and compares with FFTW's batched plan of size r over the
// same groups (FFTW's backward transform is unscaled, like the butterflies),
// reporting ns, 5 N log2 N / ns and the ratio to FFTW. FFTW plans with
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode). The 16- and 32-point codelets are in tessel_portable_codelets_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/kernels/butterflies.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
using tessel::bench::aligned;

constexpr int kGroups = 256;
// The calls here are short: the clock is read once per 64 calls.
constexpr int kCallsPerClockRead = 64;

// One butterfly of radix R over kGroups contiguous groups, out of place.
template <typename C, int R, typename Apply>
void BM_Butterfly(benchmark::State& state, bool inverse, Apply apply) {
  tessel::kernels::InitializeButterflyTables();
  const double fftwNs = tessel::bench::fftwBatchNanoseconds<C>(R, kGroups, inverse, kCallsPerClockRead);
  auto src = aligned<C>(R * kGroups), dst = aligned<C>(R * kGroups);
  tessel::bench::fillInput(src.view());
  const C* in = src.view().data();
  C* out = dst.view().data();
  const double ns = tessel::bench::timeIterations(state, out, [&] {
    for (int g = 0; g < kGroups; ++g) {
      std::array<C, R> x;
      std::copy_n(in + g * R, R, x.begin());
      const std::array<C, R> y = apply(x);
      std::copy_n(y.begin(), R, out + g * R);
    }
  });
  tessel::bench::setSpeedCounters(state, R, ns, kGroups);
  tessel::bench::setFftwCounters(state, ns, fftwNs);
}

namespace k = tessel::kernels;

template <typename C, bool Inverse>
void BM_Butterfly3(benchmark::State& state) {
  BM_Butterfly<C, 3>(state, Inverse, [](const std::array<C, 3>& x) {
    return k::radix3Butterfly<!Inverse>(x[0], x[1], x[2]);
  });
}
template <typename C, bool Inverse>
void BM_Butterfly4(benchmark::State& state) {
  BM_Butterfly<C, 4>(state, Inverse, [](const std::array<C, 4>& x) {
    return k::radix4Butterfly<!Inverse>(x[0], x[1], x[2], x[3]);
  });
}
template <typename C, bool Inverse>
void BM_Butterfly5(benchmark::State& state) {
  BM_Butterfly<C, 5>(state, Inverse, [](const std::array<C, 5>& x) {
    return k::oddRadixRecombine<!Inverse, 5>(k::oddRadixCore<5>(x));
  });
}
template <typename C, bool Inverse>
void BM_Butterfly7(benchmark::State& state) {
  BM_Butterfly<C, 7>(state, Inverse, [](const std::array<C, 7>& x) {
    return k::oddRadixRecombine<!Inverse, 7>(k::oddRadixCore<7>(x));
  });
}
template <typename C, bool Inverse>
void BM_Butterfly8(benchmark::State& state) {
  BM_Butterfly<C, 8>(state, Inverse, [](const std::array<C, 8>& x) {
    return k::radix8Butterfly<!Inverse>(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
  });
}
template <typename C, bool Inverse>
void BM_Butterfly11(benchmark::State& state) {
  BM_Butterfly<C, 11>(state, Inverse, [](const std::array<C, 11>& x) {
    return k::oddRadixRecombine<!Inverse, 11>(k::oddRadixCore<11>(x));
  });
}

#define TESSEL_BUTTERFLY(bm)               \
  BENCHMARK_TEMPLATE(bm, Complex64, false);  \
  BENCHMARK_TEMPLATE(bm, Complex64, true);   \
  BENCHMARK_TEMPLATE(bm, Complex128, false); \
  BENCHMARK_TEMPLATE(bm, Complex128, true)

TESSEL_BUTTERFLY(BM_Butterfly3);
TESSEL_BUTTERFLY(BM_Butterfly4);
TESSEL_BUTTERFLY(BM_Butterfly5);
TESSEL_BUTTERFLY(BM_Butterfly7);
TESSEL_BUTTERFLY(BM_Butterfly8);
TESSEL_BUTTERFLY(BM_Butterfly11);

#undef TESSEL_BUTTERFLY

}  // namespace
