// Codelet lookup per size on a registry shaped like the library's (a dozen
// entries per size over every level), from one thread and from every
// hardware thread at once; the cached feature record; the load-time
// calibration of the cycle counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace {

using tessel::Complex64;
using tessel::SIMDLevel;
using tessel::registry::CodeletEntry;
using tessel::registry::CodeletRegistry;

// Gives each entry a function to point to; the benchmarks here look entries up but do not call
// them.
bool stub(std::span<Complex64>, std::span<const Complex64>, std::span<const Complex64>, std::span<Complex64>) {
  return true;
}

constexpr std::int64_t kSmallestSize = 4;
constexpr std::int64_t kLargestSize = 65536;

// A function-local static is initialised once even when several threads arrive together, and the
// others wait for it. The multi-threaded lookup run relies on this, since each of its threads
// calls this function. Afterwards the registry is only read, through a const reference.
const CodeletRegistry<Complex64>& filledRegistry() {
  static const CodeletRegistry<Complex64>* const registry = [] {
    struct Row {
      SIMDLevel level;
      int priority;
      SIMDLevel rankLevel;
      bool below;
    };
    // The same twelve rows are registered for each of the 15 sizes from 4 to 65536, 180 entries in
    // all, so a lookup meets the same mix of levels and priorities at whichever of these sizes it
    // asks for.
    constexpr Row rows[] = {
        {SIMDLevel::Generic, 0, SIMDLevel::Generic, false}, {SIMDLevel::Generic, 10, SIMDLevel::Generic, false},
        {SIMDLevel::Generic, 5, SIMDLevel::Generic, false}, {SIMDLevel::SSE2, 10, SIMDLevel::Generic, false},
        {SIMDLevel::SSE3, 20, SIMDLevel::Generic, false},   {SIMDLevel::SSE3, 10, SIMDLevel::Generic, false},
        {SIMDLevel::AVX2, 90, SIMDLevel::Generic, false},   {SIMDLevel::AVX2, 50, SIMDLevel::Generic, false},
        {SIMDLevel::AVX512, 10, SIMDLevel::AVX2, false},    {SIMDLevel::AVX512, 80, SIMDLevel::Generic, false},
        {SIMDLevel::AVX512, -1, SIMDLevel::Generic, false}, {SIMDLevel::AVX2, 0, SIMDLevel::Generic, true},
    };
    auto* r = new CodeletRegistry<Complex64>();  // lives for the process, as the real ones do
    for (std::int64_t size = kSmallestSize; size <= kLargestSize; size *= 2) {
      for (const Row& row : rows) {
        CodeletEntry<Complex64> e;
        e.Size = size;
        e.Forward = e.Inverse = stub;
        e.SIMDLevel = row.level;
        e.Priority = row.priority;
        e.RankLevel = row.rankLevel;
        e.RankBelowGeneric = row.below;
        e.Signature = "bench";
        r->Register(e);
      }
    }
    return r;
  }();
  return *registry;
}

// Unscoped, so that the values convert to the integer arguments the benchmark library carries;
// BM_Lookup gets them back through range(1).
enum Profile { Detected, Westmere, GenericOnly };

tessel::cpu::Features profileFeatures(int profile) {
  tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  // Works on a local copy, so the record other callers get is unaffected. The SSE flags stay as
  // detected.
  if (profile == Westmere) f.HasAVX = f.HasAVX2 = f.HasFMA = f.HasAVX512 = false;
  if (profile == GenericOnly) f.ForceGeneric = true;
  return f;
}

// The registry and the feature record are ready before the loop, which leaves Lookup as the only
// work timed.
void BM_Lookup(benchmark::State& state) {
  const CodeletRegistry<Complex64>& registry = filledRegistry();
  const std::int64_t size = state.range(0);
  const tessel::cpu::Features features = profileFeatures(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const CodeletEntry<Complex64>* entry = registry.Lookup(size, features);
    benchmark::DoNotOptimize(entry);
  }
}

// Fifteen sizes under the detected profile and three special cases make 18 argument sets per
// registration.
void lookupArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "profile"});
  for (std::int64_t size = kSmallestSize; size <= kLargestSize; size *= 2) b->Args({size, Detected});
  b->Args({3, Detected});  // a size without entries
  b->Args({1024, Westmere});
  b->Args({1024, GenericOnly});
}

BENCHMARK(BM_Lookup)->Apply(lookupArgs)->Threads(1);
// hardware_concurrency() may return 0 when the count is unknown; the maximum with 1 keeps the
// thread count valid.
BENCHMARK(BM_Lookup)->Apply(lookupArgs)->Threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

void BM_DetectFeatures(benchmark::State& state) {
  benchmark::DoNotOptimize(tessel::cpu::DetectFeatures());  // the first detection, outside the timing
  for (auto _ : state) {
    tessel::cpu::Features f = tessel::cpu::DetectFeatures();
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_DetectFeatures);

// The iteration count is fixed at 20 because one calibration takes about 10 ms: a run then lasts
// about 0.2 s instead of repeating until the library's minimum time is reached.
void BM_CalibrateCycleCounter(benchmark::State& state) {
  for (auto _ : state) tessel::cpu::CalibrateCycleCounter();
  // Read after the loop, once the calibrations have run.
  state.counters["cycles_per_ns"] = static_cast<double>(tessel::cpu::CyclesPerNanosecond());
}
BENCHMARK(BM_CalibrateCycleCounter)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
