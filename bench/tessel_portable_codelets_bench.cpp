// The portable codelets from 4 to 65536 points, every member in both
// precisions and directions, against FFTW (out of place, one thread, the same
// 64-byte aligned buffers). Each run reports ns per transform,
// 5 N log2 N / ns, FFTW's ns for the same size, precision and direction, and
// the ratio of the two (below 1 is faster than FFTW). FFTW plans with
// FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short
// mode).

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
#include <vector>

#include "tessel/internal/kernels/dit1024_mixed32x32.h"
#include "tessel/internal/kernels/dit4.h"
#include "tessel/internal/kernels/dit512_mixed16x32.h"
#include "tessel/internal/kernels/dit512_radix8.h"
#include "tessel/internal/kernels/dit64_radix2.h"
#include "tessel/internal/kernels/dit64_radix4.h"
#include "tessel/internal/kernels/dit8.h"
#include "tessel/internal/kernels/dit_radix2_family.h"
#include "tessel/internal/kernels/dit_radix4_family.h"
#include "tessel/internal/kernels/dit_radix4then2_family.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
namespace k = tessel::kernels;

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

// One FFTW plan over its own aligned buffers, executed out of place.
template <typename C>
class FftwPlan {
 public:
  FftwPlan(std::int64_t n, bool inverse) : in_(aligned<C>(n)), out_(aligned<C>(n)) {
    const int sign = inverse ? FFTW_BACKWARD : FFTW_FORWARD;
    if constexpr (std::is_same_v<C, Complex64>) {
      plan_ = fftwf_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftwf_complex*>(in_.view().data()),
                                reinterpret_cast<fftwf_complex*>(out_.view().data()), sign, planFlags());
    } else {
      plan_ = fftw_plan_dft_1d(static_cast<int>(n), reinterpret_cast<fftw_complex*>(in_.view().data()),
                               reinterpret_cast<fftw_complex*>(out_.view().data()), sign, planFlags());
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
  tessel::memory::AlignedArray<C> in_, out_;
  std::conditional_t<std::is_same_v<C, Complex64>, fftwf_plan, fftw_plan> plan_;
};

// FFTW's ns per transform, measured once per size, precision and direction
// over at least 20 ms.
template <typename C>
double fftwNanoseconds(std::int64_t n, bool inverse) {
  static std::map<std::tuple<std::int64_t, bool>, double> measured;
  const auto key = std::make_tuple(n, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  FftwPlan<C> plan(n, inverse);
  plan.execute();
  using Clock = std::chrono::steady_clock;
  std::int64_t runs = 0;
  const auto start = Clock::now();
  auto now = start;
  while (now - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 8; ++i) plan.execute();
    benchmark::DoNotOptimize(plan.output());
    runs += 8;
    now = Clock::now();
  }
  const double ns = std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(runs);
  measured.emplace(key, ns);
  return ns;
}

template <typename C>
void runCodelet(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  k::InitializePermutationTables();
  const std::int64_t n = state.range(0);
  const double fftwNs = fftwNanoseconds<C>(n, inverse);
  const auto twiddle = tessel::math::ComputeTwiddleFactors<C>(n);
  auto src = aligned<C>(n), dst = aligned<C>(n), scratch = aligned<C>(n);
  fillInput(src.view());
  const std::span<const C> in(src.view());
  const std::span<const C> table(twiddle.view());
  // The first call makes the thread's work arrays of this size.
  if (!fn(dst.view(), in, table, scratch.view())) {
    state.SkipWithError("codelet refused its arguments");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    fn(dst.view(), in, table, scratch.view());
    benchmark::DoNotOptimize(dst.view().data());
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double ns = elapsed / static_cast<double>(state.iterations());
  state.counters["ns"] = ns;
  state.counters["5NlogN/ns"] = 5.0 * static_cast<double>(n) * std::log2(static_cast<double>(n)) / ns;
  state.counters["fftw_ns"] = fftwNs;
  state.counters["vs_fftw"] = ns / fftwNs;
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
