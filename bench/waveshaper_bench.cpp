// Cost per sample of every transfer curve over one 4096-sample block.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace {

constexpr std::size_t kBlock = 4096;

// A few periods of a ramp over [-3, 3): the range a driven signal spends most
// of its time in, through both the linear part and the knee.
std::array<double, kBlock> makeInput() {
  std::array<double, kBlock> in{};
  for (std::size_t i = 0; i < kBlock; ++i) in[i] = static_cast<double>(i % 512) * (6.0 / 512) - 3.0;
  return in;
}

void shapeBlock(benchmark::State& state, sundrift::CurveFn fn) {
  static const std::array<double, kBlock> in = makeInput();
  std::array<double, kBlock> out{};
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBlock; ++i) out[i] = fn(in[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBlock));
  state.counters["per_sample"] = benchmark::Counter(static_cast<double>(kBlock),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

const bool kRegistered = [] {
  for (const sundrift::Waveshaper& w : sundrift::waveshapers) {
    benchmark::RegisterBenchmark(("Waveshaper/" + std::string(w.Name)).c_str(), shapeBlock, w.Fn);
  }
  return true;
}();

}  // namespace
