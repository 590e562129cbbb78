// The 16- and 32-point codelets and the radix butterflies against FFTW (out of
// place, one thread, the same 64-byte aligned buffers). A codelet run reports
// ns per transform, 5 N log2 N / ns and its ratio to FFTW's time for the same
// size, precision and direction (FFTW's backward transform is unscaled, ours
// scales by 1/N). A butterfly run applies one butterfly to 256 contiguous
// groups of r values and compares with FFTW's batched plan of size r over the
// same groups. FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <span>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
using tessel::bench::aligned;

constexpr int kGroups = 256;
// The calls here take tens of ns: the clock is read once per 64 calls.
constexpr int kCallsPerClockRead = 64;

template <typename C>
void BM_Codelet(benchmark::State& state, tessel::CodeletFunc<C> fn, int n, bool inverse) {
  tessel::kernels::InitializePermutationTables();
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  tessel::bench::CodeletBuffers<C> buffers(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, std::span<const C>(twiddle.view()), buffers);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
}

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

#define TESSEL_CODELET(fn, n, inverse) \
  BENCHMARK_CAPTURE(BM_Codelet, fn, &k::fn, n, inverse)->Unit(benchmark::kNanosecond)

TESSEL_CODELET(forwardDIT16Radix16Complex64, 16, false);
TESSEL_CODELET(inverseDIT16Radix16Complex64, 16, true);
TESSEL_CODELET(forwardDIT16Radix2Complex64, 16, false);
TESSEL_CODELET(inverseDIT16Radix2Complex64, 16, true);
TESSEL_CODELET(forwardDIT16Radix4Complex64, 16, false);
TESSEL_CODELET(inverseDIT16Radix4Complex64, 16, true);
TESSEL_CODELET(forwardDIT16Radix16Complex128, 16, false);
TESSEL_CODELET(inverseDIT16Radix16Complex128, 16, true);
TESSEL_CODELET(forwardDIT16Radix2Complex128, 16, false);
TESSEL_CODELET(inverseDIT16Radix2Complex128, 16, true);
TESSEL_CODELET(forwardDIT16Radix4Complex128, 16, false);
TESSEL_CODELET(inverseDIT16Radix4Complex128, 16, true);
TESSEL_CODELET(forwardDIT32Radix2Complex64, 32, false);
TESSEL_CODELET(inverseDIT32Radix2Complex64, 32, true);
TESSEL_CODELET(forwardDIT32Radix4Then2Complex64, 32, false);
TESSEL_CODELET(inverseDIT32Radix4Then2Complex64, 32, true);
TESSEL_CODELET(forwardDIT32Radix32Complex64, 32, false);
TESSEL_CODELET(inverseDIT32Radix32Complex64, 32, true);
TESSEL_CODELET(forwardDIT32Radix2Complex128, 32, false);
TESSEL_CODELET(inverseDIT32Radix2Complex128, 32, true);
TESSEL_CODELET(forwardDIT32Radix4Then2Complex128, 32, false);
TESSEL_CODELET(inverseDIT32Radix4Then2Complex128, 32, true);
TESSEL_CODELET(forwardDIT32Radix32Complex128, 32, false);
TESSEL_CODELET(inverseDIT32Radix32Complex128, 32, true);

#undef TESSEL_CODELET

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
