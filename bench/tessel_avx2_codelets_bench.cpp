// The AVX2 codelets of 4 to 64 points and the radix-8 ladders (AVX2 and, where
// the processor has it, AVX-512) at 256 to 65536 points, against FFTW (out of
// place, one thread, the same 64-byte aligned buffers) and against our own
// alternatives: the portable codelet of the same size and strategy, the
// portable radix-8 ladder and the AVX2 radix-4 codelet. A run reports ns per
// transform, 5 N log2 N / ns and its time over each baseline's (below 1 is
// faster). FFTW's backward transform is unscaled, ours scales by 1/N. FFTW
// plans with FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1
// (CI's short mode). A member the processor cannot run is skipped.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace {

using tessel::CodeletFunc;
using tessel::Complex128;
using tessel::Complex64;
using tessel::bench::aligned;

// The clock is read once per 16 calls.
constexpr int kCallsPerClockRead = 16;

// The twiddle view each kind of codelet takes.
enum class Table { Standard, Radix8, Radix4 };

template <typename C>
tessel::memory::AlignedArray<C> tableFor(Table kind, std::int64_t n, bool inverse) {
  if (kind == Table::Standard) return tessel::math::ComputeTwiddleFactors<C>(n);
  namespace k = tessel::kernels;
  const bool single = std::is_same_v<C, Complex64>;
  const std::int64_t size = kind == Table::Radix8 ? k::twiddleSizeRadix8(n)
                            : single              ? k::twiddleSizeRadix4AVX2(n)
                                                  : k::twiddleSizeRadix4AVX2Complex128(n);
  auto table = aligned<C>(size);
  if constexpr (std::is_same_v<C, Complex64>) {
    kind == Table::Radix8 ? k::prepareTwiddleRadix8Complex64(n, inverse, table.view())
                          : k::prepareTwiddleRadix4AVX2(n, inverse, table.view());
  } else {
    kind == Table::Radix8 ? k::prepareTwiddleRadix8Complex128(n, inverse, table.view())
                          : k::prepareTwiddleRadix4AVX2Complex128(n, inverse, table.view());
  }
  return table;
}

// What a codelet needs of the processor.
enum class Needs { Nothing, AVX2FMA, AVX512 };

bool runsHere(Needs needs) {
  const tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  switch (needs) {
    case Needs::Nothing:
      return true;
    case Needs::AVX2FMA:
      return f.HasAVX2 && f.HasFMA;
    case Needs::AVX512:
      return f.HasAVX512;
  }
  return false;
}

// One codelet's ns per call out of place, measured once per codelet and size.
template <typename C>
double codeletNanoseconds(CodeletFunc<C> fn, Table kind, int n, bool inverse) {
  static std::map<std::tuple<CodeletFunc<C>, int>, double> measured;
  const auto key = std::make_tuple(fn, n);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  const auto twiddle = tableFor<C>(kind, n, inverse);
  tessel::bench::CodeletBuffers<C> b(n);
  const double ns = tessel::bench::nanosecondsPerCall(
      [&] {
        b.call(fn, twiddle.view());
        benchmark::DoNotOptimize(b.dst.view().data());
      },
      kCallsPerClockRead);
  measured.emplace(key, ns);
  return ns;
}

// A baseline of our own: its codelet, table and processor needs.
template <typename C>
struct Baseline {
  const char* name;
  CodeletFunc<C> fn;
  Table table;
  Needs needs;
};

template <typename C>
void runCodelet(benchmark::State& state, CodeletFunc<C> fn, Table table, Needs needs, int n, bool inverse,
                const std::vector<Baseline<C>>& baselines) {
  if (!runsHere(needs)) {
    state.SkipWithError("the processor lacks the instruction sets");
    return;
  }
  tessel::kernels::InitializePermutationTables();
  const auto twiddle = tableFor<C>(table, n, inverse);
  tessel::bench::CodeletBuffers<C> buffers(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, std::span<const C>(twiddle.view()), buffers);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  state.counters["vs_fftw"] = *ns / tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  for (const Baseline<C>& b : baselines) {
    if (runsHere(b.needs))
      state.counters[std::string("vs_") + b.name] = *ns / codeletNanoseconds<C>(b.fn, b.table, n, inverse);
  }
}

// n from the benchmark's argument.
template <typename C>
void ladder(benchmark::State& state, CodeletFunc<C> fn, Needs needs, bool inverse, CodeletFunc<C> portableLadder,
            CodeletFunc<C> radix4, CodeletFunc<C> radix4Fused) {
  runCodelet<C>(state, fn, Table::Radix8, needs, static_cast<int>(state.range(0)), inverse,
                {{"portable_ladder", portableLadder, Table::Radix8, Needs::Nothing},
                 {"avx2_radix4", radix4, Table::Radix4, Needs::AVX2FMA},
                 {"avx2_radix4_fused", radix4Fused, Table::Radix4, Needs::AVX2FMA}});
}

template <typename... Args>
void BM_Ladder(benchmark::State& state, CodeletFunc<Complex64> fn, Args... args) {
  ladder<Complex64>(state, fn, args...);
}
template <typename... Args>
void BM_Ladder(benchmark::State& state, CodeletFunc<Complex128> fn, Args... args) {
  ladder<Complex128>(state, fn, args...);
}

namespace a = tessel::amd64;
namespace k = tessel::kernels;

// The portable codelet of a fixed-size member's size and strategy (the
// strategy as its signature names it), its baseline where there is one.
template <typename C>
struct Portable {
  std::int64_t n;
  std::string_view strategy;
  CodeletFunc<C> forward;
  CodeletFunc<C> inverse;
};
#define TESSEL_PORTABLE(C, n, Strategy, strategy) \
  Portable<C> { n, #strategy, &k::forwardDIT##n##Strategy##C, &k::inverseDIT##n##Strategy##C }
constexpr Portable<Complex64> kPortable64[] = {
    TESSEL_PORTABLE(Complex64, 4, Radix4, radix4),    TESSEL_PORTABLE(Complex64, 8, Radix2, radix2),
    TESSEL_PORTABLE(Complex64, 8, Radix4, radix4),    TESSEL_PORTABLE(Complex64, 8, Radix8, radix8),
    TESSEL_PORTABLE(Complex64, 16, Radix2, radix2),   TESSEL_PORTABLE(Complex64, 16, Radix16, radix16),
    TESSEL_PORTABLE(Complex64, 32, Radix2, radix2),   TESSEL_PORTABLE(Complex64, 32, Radix32, radix32),
    TESSEL_PORTABLE(Complex64, 64, Radix2, radix2)};
constexpr Portable<Complex128> kPortable128[] = {TESSEL_PORTABLE(Complex128, 8, Radix2, radix2),
                                                 TESSEL_PORTABLE(Complex128, 8, Radix4, radix4),
                                                 TESSEL_PORTABLE(Complex128, 8, Radix8, radix8)};
#undef TESSEL_PORTABLE

template <typename C>
std::span<const Portable<C>> portables() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return kPortable64;
  } else {
    return kPortable128;
  }
}

// Every fixed-size member of the AVX2 table (named Forward...Asm), both
// directions, against FFTW and its portable twin.
template <typename C>
void registerFixed() {
  using namespace tessel::amd64;
  static constexpr auto members = TESSEL_TABLE_MEMBERS(C, TESSEL_AVX2_CODELETS);
  for (const tessel::registration::TableMember<C>& m : members) {
    if (!m.name.starts_with("Forward") || !m.name.ends_with("Asm")) continue;
    const std::size_t first = m.signature.find('_');
    const std::string_view strategy = m.signature.substr(first + 1, m.signature.rfind('_') - first - 1);
    std::vector<Baseline<C>> forward, inverse;
    for (const Portable<C>& p : portables<C>()) {
      if (p.n != m.size || p.strategy != strategy) continue;
      forward.push_back({"portable", p.forward, Table::Standard, Needs::Nothing});
      inverse.push_back({"portable", p.inverse, Table::Standard, Needs::Nothing});
    }
    const std::string name(m.name.substr(std::string_view("Forward").size()));
    const int n = static_cast<int>(m.size);
    benchmark::RegisterBenchmark(("BM_Fixed/Forward" + name).c_str(), runCodelet<C>, m.forward, Table::Standard,
                                 Needs::AVX2FMA, n, false, forward)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("BM_Fixed/Inverse" + name).c_str(), runCodelet<C>, m.inverse, Table::Standard,
                                 Needs::AVX2FMA, n, true, inverse)
        ->Unit(benchmark::kNanosecond);
  }
}

const bool registered = [] {
  registerFixed<Complex64>();
  registerFixed<Complex128>();
  return true;
}();

#define TESSEL_LADDER(C, direction, level, needs, inverse)                                                     \
  BENCHMARK_CAPTURE(BM_Ladder, direction##Radix8##level##C, &a::direction##Radix8##level##C, needs, inverse,   \
                    &k::direction##Radix8##C, &a::direction##Radix4AVX2##C, &a::direction##Radix4AVX2Fused##C) \
      ->Unit(benchmark::kNanosecond)                                                                           \
      ->RangeMultiplier(2)                                                                                     \
      ->Range(256, 65536)

TESSEL_LADDER(Complex64, forward, AVX2, Needs::AVX2FMA, false);
TESSEL_LADDER(Complex64, inverse, AVX2, Needs::AVX2FMA, true);
TESSEL_LADDER(Complex64, forward, AVX512, Needs::AVX512, false);
TESSEL_LADDER(Complex64, inverse, AVX512, Needs::AVX512, true);
TESSEL_LADDER(Complex128, forward, AVX2, Needs::AVX2FMA, false);
TESSEL_LADDER(Complex128, inverse, AVX2, Needs::AVX2FMA, true);
TESSEL_LADDER(Complex128, forward, AVX512, Needs::AVX512, false);
TESSEL_LADDER(Complex128, inverse, AVX512, Needs::AVX512, true);

#undef TESSEL_LADDER

}  // namespace
