// The 16- and 32-point codelets and the radix butterflies against FFTW (out of
// place, one thread, the same 64-byte aligned buffers). A codelet run reports
// ns per transform, 5 N log2 N / ns and its ratio to FFTW's time for the same
// size, precision and direction (FFTW's backward transform is unscaled, ours
// scales by 1/N). A butterfly run applies one butterfly to 256 contiguous
// groups of r values and compares with FFTW's batched plan of size r over the
// same groups. FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/dit16.h"
#include "tessel/internal/kernels/dit32.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;

constexpr int kGroups = 256;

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

// `howMany` contiguous transforms of n points, out of place, in FFTW.
template <typename C>
class FftwPlan {
 public:
  FftwPlan(int n, int howMany, bool inverse) : in_(aligned<C>(n * howMany)), out_(aligned<C>(n * howMany)) {
    const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
    if constexpr (std::is_same_v<C, Complex64>) {
      plan_ = fftwf_plan_many_dft(1, &n, howMany, reinterpret_cast<fftwf_complex*>(in_.view().data()), nullptr, 1,
                                  n, reinterpret_cast<fftwf_complex*>(out_.view().data()), nullptr, 1, n, sign,
                                  planFlags());
    } else {
      plan_ = fftw_plan_many_dft(1, &n, howMany, reinterpret_cast<fftw_complex*>(in_.view().data()), nullptr, 1, n,
                                 reinterpret_cast<fftw_complex*>(out_.view().data()), nullptr, 1, n, sign,
                                 planFlags());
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

// FFTW's ns per call, measured once per shape over at least 20 ms.
template <typename C>
double fftwNanoseconds(int n, int howMany, bool inverse) {
  static std::map<std::tuple<int, int, bool>, double> measured;
  const auto key = std::make_tuple(n, howMany, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  FftwPlan<C> plan(n, howMany, inverse);
  plan.execute();
  using Clock = std::chrono::steady_clock;
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 64; ++i) plan.execute();
    benchmark::DoNotOptimize(plan.output());
    runs += 64;
    now = Clock::now();
  }
  const double ns = std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(runs);
  measured.emplace(key, ns);
  return ns;
}

// ns per call, 5 N log2 N / ns per transform, FFTW's ns and ours over FFTW's
// (below 1 is faster).
void report(benchmark::State& state, int n, int howMany, double elapsedNs, double fftwNs) {
  const double ns = elapsedNs / static_cast<double>(state.iterations());
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] =
      5.0 * howMany * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
}

template <typename C>
void BM_Codelet(benchmark::State& state, tessel::CodeletFunc<C> fn, int n, bool inverse) {
  tessel::kernels::InitializePermutationTables();
  const double fftwNs = fftwNanoseconds<C>(n, 1, inverse);
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  const std::span<const C> in(src.view());
  const std::span<const C> table(twiddle.view());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!fn(dst.view(), in, table, scratch.view())) {
      state.SkipWithError("codelet refused its arguments");
      break;
    }
    benchmark::DoNotOptimize(dst.view().data());
    benchmark::ClobberMemory();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  report(state, n, 1, std::chrono::duration<double, std::nano>(elapsed).count(), fftwNs);
}

// One butterfly of radix R over kGroups contiguous groups, out of place.
template <typename C, int R, typename Apply>
void BM_Butterfly(benchmark::State& state, bool inverse, Apply apply) {
  tessel::kernels::InitializeButterflyTables();
  const double fftwNs = fftwNanoseconds<C>(R, kGroups, inverse);
  auto src = aligned<C>(R * kGroups), dst = aligned<C>(R * kGroups);
  fillInput(src.view());
  const C* in = src.view().data();
  C* out = dst.view().data();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int g = 0; g < kGroups; ++g) {
      std::array<C, R> x;
      std::copy_n(in + g * R, R, x.begin());
      const std::array<C, R> y = apply(x);
      std::copy_n(y.begin(), R, out + g * R);
    }
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  report(state, R, kGroups, std::chrono::duration<double, std::nano>(elapsed).count(), fftwNs);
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
