// The SSE2/SSE3 codelets of 4 to 32768 points, every member of the two
// tables, against FFTW (out of place, one thread, the same 64-byte aligned
// buffers) and against the portable codelet of the same size and strategy
// (the registered generic entry of the same signature). Each run reports ns
// per transform, 5 N log2 N / ns, and its ratios to FFTW's and to the
// portable codelet's time for the same size, precision and direction (below
// 1 is faster; FFTW's backward transform is unscaled, ours scales by 1/N).
// FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1
// (CI's short mode). Members whose instruction set the processor lacks are
// skipped.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "bench/tessel_bench_support.h"
#include "tessel/initialize.h"
#include "tessel/internal/asm/amd64/sse2/codelets.h"
#include "tessel/internal/asm/amd64/sse3/codelets.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/registration/codelet_rows.h"
#include "tessel/internal/registry/codelet_registry.h"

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
tessel::registry::CodeletRegistry<C>& registryOf() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return tessel::registry::Registry64;
  } else {
    return tessel::registry::Registry128;
  }
}

// The portable codelet of the member's size and strategy: the generic entry
// of its signature, or the one portable pair the registry does not hold.
template <typename C>
CodeletFunc<C> portableOf(const tessel::registration::TableMember<C>& m, bool inverse) {
  std::string generic(m.signature.substr(0, m.signature.rfind('_')));
  generic += "_generic";
  for (const auto& e : registryOf<C>().Entries(m.size)) {
    if (e.Signature == generic) return inverse ? e.Inverse : e.Forward;
  }
  if constexpr (std::is_same_v<C, Complex128>) {
    if (generic == "dit8_radix4_generic") {
      return inverse ? &tessel::kernels::inverseDIT8Radix4Complex128 : &tessel::kernels::forwardDIT8Radix4Complex128;
    }
  }
  return nullptr;
}

template <typename C>
void BM_Sse(benchmark::State& state, tessel::registration::TableMember<C> m, bool inverse, Level level) {
  const tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  if (!(level == Level::SSE3 ? f.HasSSE3 : f.HasSSE2)) {
    state.SkipWithError("the processor lacks the codelet's instruction set");
    return;
  }
  tessel::InitializeWithoutCalibration();
  const CodeletFunc<C> portable = portableOf(m, inverse);
  if (portable == nullptr) {
    state.SkipWithError("no portable codelet of the same size and strategy");
    return;
  }
  const int n = static_cast<int>(m.size);
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  const double portableNs = portableNanoseconds<C>(portable, n);
  Buffers<C> b(n);
  const auto ns =
      tessel::bench::timeCodelet<C>(state, inverse ? m.inverse : m.forward, std::span<const C>(b.twiddle.view()), b.codelet);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
  state.counters["portable_ns"] = portableNs;
  state.counters["vs_portable"] = *ns / portableNs;
}

// One run per member and direction, named by its entry function.
template <typename C, std::size_t N>
bool registerMembers(const std::array<tessel::registration::TableMember<C>, N>& members, Level level) {
  const char* family = std::is_same_v<C, Complex64> ? "BM_Single/" : "BM_Double/";
  for (const tessel::registration::TableMember<C>& m : members) {
    std::string inverseName(m.name);
    inverseName[0] = inverseName[0] == 'F' ? 'I' : 'i';
    inverseName.replace(1, 6, "nverse");
    benchmark::RegisterBenchmark((family + std::string(m.name)).c_str(), BM_Sse<C>, m, false, level)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark((family + inverseName).c_str(), BM_Sse<C>, m, true, level)
        ->Unit(benchmark::kNanosecond);
  }
  return true;
}

using namespace tessel::amd64;
[[maybe_unused]] const bool registered = registerMembers(TESSEL_TABLE_MEMBERS(Complex64, TESSEL_SSE2_CODELETS), Level::SSE2) &&
                                         registerMembers(TESSEL_TABLE_MEMBERS(Complex64, TESSEL_SSE3_CODELETS), Level::SSE3) &&
                                         registerMembers(TESSEL_TABLE_MEMBERS(Complex128, TESSEL_SSE2_CODELETS), Level::SSE2);

}  // namespace
