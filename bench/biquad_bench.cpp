// Nanoseconds per sample: one biquad section through each registered block
// kernel, and Butterworth cascades run sample by sample.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dsp/filter/biquad/initialize.h"
#include "dsp/filter/biquad/internal/arch/registry/registry.h"
#include "dsp/filter/design/pass/butterworth_cut.h"

namespace {

using dsp::biquad::arch::registry::Coefficients;
using dsp::biquad::arch::registry::OpEntry;
using dsp::biquad::arch::registry::States;

constexpr std::size_t kBlock = 4096;

std::vector<double> noise(std::size_t n) {
  std::vector<double> x(n);
  std::uint64_t s = 1;
  for (double& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<double>(s >> 11) * 0x1p-52 - 1.0;
  }
  return x;
}

void setPerSample(benchmark::State& state, std::size_t samplesPerIteration) {
  // Reported in seconds per sample, e.g. "3.9ns".
  state.counters["per_sample"] = benchmark::Counter(static_cast<double>(state.iterations() * samplesPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

bool cpuRuns(const OpEntry& e) { return e.SIMDLevel < 3 || __builtin_cpu_supports("avx2"); }

void sectionBlock(benchmark::State& state, OpEntry entry) {
  if (!cpuRuns(entry)) {
    state.SkipWithError("this CPU lacks the kernel's instruction set");
    return;
  }
  dsp::pass::ButterworthCut design;
  design.Configure(2, false, 1000, 48000);
  const dsp::biquad::Coefficients& d = design.pairs[0].Coefficients;
  const Coefficients c{d.B0, d.B1, d.B2, d.A1, d.A2};
  // Filtered in place over and over: the low-pass keeps the block's mean, so
  // the samples never decay into subnormals.
  std::vector<double> block = noise(kBlock);
  States s;
  for (auto _ : state) {
    s = entry.ProcessBlock(c, s.d0, s.d1, block);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  setPerSample(state, kBlock);
}

void cascade(benchmark::State& state) {
  dsp::pass::ButterworthCut f;
  f.Configure(static_cast<int>(state.range(0)), false, 20000, 96000);
  const std::vector<double> x = noise(kBlock);
  for (auto _ : state) {
    double acc = 0;
    for (double v : x) acc += f.ProcessSample64(v);
    benchmark::DoNotOptimize(acc);
  }
  setPerSample(state, kBlock);
}
BENCHMARK(cascade)->Name("ButterworthCut/ProcessSample64/order")->Arg(2)->Arg(8)->Arg(16)->Arg(64);

// Registers one benchmark per kernel in the registry, in registration order.
[[maybe_unused]] const bool registered = [] {
  dsp::biquad::Initialize();
  for (const OpEntry& e : dsp::biquad::arch::registry::Global->Entries()) {
    benchmark::RegisterBenchmark(("Section/ProcessBlock/" + e.Name).c_str(), sectionBlock, e);
  }
  return true;
}();

}  // namespace
