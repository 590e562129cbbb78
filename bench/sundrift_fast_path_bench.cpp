// The effect's block kernels beside its per-sample path in one run: edition
// 1, stereo 512-sample blocks at 48 kHz, by oversampling factor, filter
// order and curve. The two paths alternate block by block, each timed on its
// own, so a load on the machine weighs on both alike; at oversampling 1 a
// bare loop of the same curve over the block runs with them.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

#include "bench/sundrift_block_settings.h"
#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/curve_list.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"

namespace {

using namespace sundriftbench;
using Clock = std::chrono::steady_clock;

struct Run {
  std::unique_ptr<sundrift::processor> p;
  std::vector<std::vector<float>> out;
  plexa::process::Context ctx{kBlock, nullptr};
};

bool prepare(Run& r, std::vector<std::vector<float>>& in, int factor, int order, int curve) {
  r.p = sundrift::newProcessor(1);
  if (r.p->Initialize(kRate, kBlock).failed()) return false;
  r.p->Controls()[0]->SetPlain(factor);
  r.p->Controls()[1]->SetPlain(order);
  r.p->Controls()[3]->SetPlain(curve);
  r.out.assign(kChannels, std::vector<float>(kBlock));
  for (auto& c : in) r.ctx.Input.emplace_back(c);
  for (auto& c : r.out) r.ctx.Output.emplace_back(c);
  r.ctx.SetNumSamples(kBlock);
  return true;
}

// Both channels through the curve as the table defines it, inlined, each
// result narrowed by a plain conversion.
template <class Curve>
void bareLoop(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, double g) {
  for (std::size_t c = 0; c < in.size(); ++c) {
    const float* x = in[c].data();
    float* y = out[c].data();
    for (int j = 0; j < kBlock; ++j)
      y[j] = static_cast<float>(sundrift::curves::played<Curve>(g * static_cast<double>(x[j])));
  }
}

using BareLoop = void (*)(const std::vector<std::vector<float>>&, std::vector<std::vector<float>>&, double);

template <std::size_t... I>
constexpr std::array<BareLoop, sizeof...(I)> bareLoops(std::index_sequence<I...>) {
  return {&bareLoop<sundrift::curves::At<I>>...};
}

constexpr auto kBareLoops = bareLoops(std::make_index_sequence<sundrift::curves::kCount>{});

template <typename Fn>
double timed(Fn fn) {
  const auto start = Clock::now();
  fn();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void compareThePaths(benchmark::State& state, int factor, int order, int curve) {
  std::vector<std::vector<float>> in{signal(1), signal(2)};
  Run reference, kernels;
  if (!prepare(reference, in, factor, order, curve) || !prepare(kernels, in, factor, order, curve)) {
    state.SkipWithError("Initialize failed");
    return;
  }
  std::vector<std::vector<float>> bare(kChannels, std::vector<float>(kBlock));
  const double g = sundrift::gainFactor(kernels.p->Controls()[2]->GetPlain());
  auto runBare = [&] { kBareLoops[static_cast<std::size_t>(curve)](in, bare, g); };
  // The first blocks prepare the filters.
  reference.p->ProcessAudioReference(reference.ctx);
  kernels.p->ProcessAudio(kernels.ctx);

  double referenceSeconds = 0, kernelSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    referenceSeconds += timed([&] { reference.p->ProcessAudioReference(reference.ctx); });
    kernelSeconds += timed([&] { kernels.p->ProcessAudio(kernels.ctx); });
    if (factor == 1) bareSeconds += timed(runBare);
    benchmark::DoNotOptimize(reference.out[0].data());
    benchmark::DoNotOptimize(kernels.out[0].data());
    benchmark::DoNotOptimize(bare[0].data());
    benchmark::ClobberMemory();
  }
  if (reference.out != kernels.out) state.SkipWithError("the two paths gave different samples");
  const double perSampleChannel = 1e9 / (static_cast<double>(state.iterations()) * kBlock * kChannels);
  state.counters["reference_ns"] = referenceSeconds * perSampleChannel;
  state.counters["kernels_ns"] = kernelSeconds * perSampleChannel;
  state.counters["speedup"] = referenceSeconds / kernelSeconds;
  if (factor == 1) {
    state.counters["bare_loop_ns"] = bareSeconds * perSampleChannel;
    state.counters["kernels_over_bare"] = kernelSeconds / bareSeconds;
  }
}

const bool kRegistered = registerSettings("SundriftPaths", compareThePaths);

}  // namespace
