// Cost of the effect's block processing: edition 1, stereo, 512-sample
// blocks at 48 kHz, by oversampling factor, filter order and curve.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace {

constexpr int kBlock = 512;
constexpr int kChannels = 2;
constexpr double kRate = 48000;

struct CurveChoice {
  const char* label;
  int index;
};

// "Tanh (Math)" and the cheapest curve of the table ("FastTanhOpt3Term").
constexpr CurveChoice kCurves[] = {{"tanh", 0}, {"cheapest", 2}};

std::vector<float> signal(std::uint64_t seed) {
  std::vector<float> x(kBlock);
  std::uint64_t s = seed;
  for (float& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<float>(static_cast<double>(s >> 11) * 0x1p-52 - 1.0);
  }
  return x;
}

void processBlocks(benchmark::State& state, int factor, int order, int curve) {
  auto p = sundrift::newProcessor(1);
  if (p->Initialize(kRate, kBlock).failed()) {
    state.SkipWithError("Initialize failed");
    return;
  }
  p->Controls()[0]->SetPlain(factor);
  p->Controls()[1]->SetPlain(order);
  p->Controls()[3]->SetPlain(curve);

  std::vector<std::vector<float>> in{signal(1), signal(2)};
  std::vector<std::vector<float>> out(kChannels, std::vector<float>(kBlock));
  plexa::process::Context ctx(kBlock, nullptr);
  for (auto& c : in) ctx.Input.emplace_back(c);
  for (auto& c : out) ctx.Output.emplace_back(c);
  ctx.SetNumSamples(kBlock);
  p->ProcessAudio(ctx);  // prepares the filters

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    p->ProcessAudio(ctx);
    benchmark::DoNotOptimize(out[0].data());
    benchmark::DoNotOptimize(out[1].data());
    benchmark::ClobberMemory();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto blocks = static_cast<double>(state.iterations());
  // Plain numbers: the library's rate counters would print units that don't fit.
  state.counters["ns_per_sample_channel"] = seconds * 1e9 / (blocks * kBlock * kChannels);
  // Seconds of 48 kHz audio processed per second of work.
  state.counters["realtime_factor"] = blocks * (kBlock / kRate) / seconds;
}

const bool kRegistered = [] {
  for (const CurveChoice& c : kCurves) {
    for (const int factor : {1, 2, 4, 8, 16}) {
      for (const int order : {2, 8, 16}) {
        // The order changes nothing without oversampling: one entry for F = 1.
        if (factor == 1 && order != 2) continue;
        const std::string name = "SundriftProcess/" + std::string(c.label) + "/F" + std::to_string(factor) +
                                 (factor == 1 ? "" : "/N" + std::to_string(order));
        benchmark::RegisterBenchmark(name.c_str(), processBlocks, factor, order, c.index);
      }
    }
  }
  return true;
}();

}  // namespace
