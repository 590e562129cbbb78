// The AVX-512 codelets of the codelet table that take the standard twiddle
// table (the fixed-size codelets of 4 to 256 points and the radix-2
// codelets of 1024 to 16384 points), natively where the processor has
// AVX-512F (otherwise each is skipped), against FFTW (out of place, one
// thread, the same 64-byte aligned buffers) and against the portable
// codelet of the same size. A run reports ns per transform, 5 N log2 N / ns
// and its time over each baseline's (below 1 is faster). FFTW's backward
// transform is unscaled, ours scales by 1/N. FFTW plans with FFTW_MEASURE,
// or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1 (CI's short mode). The
// ladder rows are measured with the AVX2 ladders (tessel_avx2_codelets_bench).

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace {

using tessel::CodeletFunc;
using tessel::Complex128;
using tessel::Complex64;

constexpr int kCallsPerClockRead = 16;

// The portable codelet each AVX-512 row is measured against.
template <typename C>
struct Baseline {
  std::string_view signature;
  CodeletFunc<C> forward, inverse;
};

namespace k = tessel::kernels;
#define TESSEL_PORTABLE(signature, n, strategy, C) \
  { signature, &k::forwardDIT##n##strategy##C, &k::inverseDIT##n##strategy##C }

constexpr Baseline<Complex64> kSingleBaselines[] = {
    TESSEL_PORTABLE("dit1024_radix2_avx512", 1024, Radix4, Complex64),
    TESSEL_PORTABLE("dit4096_radix2_avx512", 4096, Radix4, Complex64),
    TESSEL_PORTABLE("dit8192_radix2_avx512", 8192, Radix4Then2, Complex64),
    TESSEL_PORTABLE("dit16384_radix2_avx512", 16384, Radix4, Complex64),
    TESSEL_PORTABLE("dit8_radix8_avx512", 8, Radix8, Complex64),
    TESSEL_PORTABLE("dit16_radix16_avx512", 16, Radix16, Complex64),
    TESSEL_PORTABLE("dit32_radix4_then2_avx512", 32, Radix4Then2, Complex64),
    TESSEL_PORTABLE("dit64_radix2_avx512", 64, Radix2, Complex64),
    TESSEL_PORTABLE("dit64_radix4_avx512", 64, Radix4, Complex64),
    TESSEL_PORTABLE("dit128_radix8_then2_avx512", 128, Radix4Then2, Complex64),
    TESSEL_PORTABLE("dit256_radix8_then2_avx512", 256, Radix4, Complex64),
};
constexpr Baseline<Complex128> kDoubleBaselines[] = {
    TESSEL_PORTABLE("dit4_radix4_avx512", 4, Radix4, Complex128),
    TESSEL_PORTABLE("dit8_radix8_avx512", 8, Radix8, Complex128),
    TESSEL_PORTABLE("dit16_radix4_avx512", 16, Radix4, Complex128),
    TESSEL_PORTABLE("dit32_radix4_then2_avx512", 32, Radix4Then2, Complex128),
    TESSEL_PORTABLE("dit64_radix4_avx512", 64, Radix4, Complex128),
    TESSEL_PORTABLE("dit128_radix4_then2_avx512", 128, Radix4Then2, Complex128),
};
#undef TESSEL_PORTABLE

template <typename C>
std::span<const Baseline<C>> baselines() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return kSingleBaselines;
  } else {
    return kDoubleBaselines;
  }
}

// A codelet's buffers and its standard twiddle table.
template <typename C>
struct Buffers {
  explicit Buffers(std::int64_t n) : twiddle(tessel::math::ComputeTwiddleFactors<C>(n)), codelet(n) {}
  std::span<const C> table() const { return twiddle.view(); }
  tessel::memory::AlignedArray<C> twiddle;
  tessel::bench::CodeletBuffers<C> codelet;
};

template <typename C>
double portableNanoseconds(CodeletFunc<C> fn, std::int64_t n) {
  Buffers<C> b(n);
  return tessel::bench::nanosecondsPerCall(
      [&] {
        b.codelet.call(fn, b.table());
        benchmark::DoNotOptimize(b.codelet.dst.view().data());
      },
      kCallsPerClockRead);
}

template <typename C>
void BM_AVX512(benchmark::State& state, CodeletFunc<C> fn, std::int64_t n, bool inverse, CodeletFunc<C> portable) {
  if (!tessel::cpu::DetectFeatures().HasAVX512) {
    state.SkipWithError("the processor lacks AVX-512F");
    return;
  }
  if (portable == nullptr) {
    state.SkipWithError("no portable baseline listed for the row");
    return;
  }
  tessel::kernels::InitializePermutationTables();
  tessel::amd64::InitializeAVX512CodeletTables();
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  const double portableNs = portableNanoseconds<C>(portable, n);
  Buffers<C> b(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, b.table(), b.codelet);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
  state.counters["vs_portable"] = *ns / portableNs;
}

template <typename C>
void registerRows(std::string_view precision) {
  using namespace tessel::amd64;
  constexpr auto rows = TESSEL_TABLE_ROWS(C, TESSEL_AVX512_CODELETS);
  for (const tessel::registry::CodeletEntry<C>& row : rows) {
    if (row.TwiddleSize != nullptr) continue;  // a ladder row
    const Baseline<C>* baseline = nullptr;
    for (const Baseline<C>& b : baselines<C>()) {
      if (b.signature == row.Signature) baseline = &b;
    }
    const std::string name = "BM_AVX512/" + std::string(row.Signature) + "/" + std::string(precision);
    benchmark::RegisterBenchmark((name + "/forward").c_str(), BM_AVX512<C>, row.Forward, row.Size, false,
                                 baseline ? baseline->forward : nullptr)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark((name + "/inverse").c_str(), BM_AVX512<C>, row.Inverse, row.Size, true,
                                 baseline ? baseline->inverse : nullptr)
        ->Unit(benchmark::kNanosecond);
  }
}

const bool registered = [] {
  registerRows<Complex64>("Complex64");
  registerRows<Complex128>("Complex128");
  return true;
}();

}  // namespace
