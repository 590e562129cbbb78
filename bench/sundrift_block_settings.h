#pragma once
// What the Sundrift block benchmarks share: edition 1 on stereo 512-sample
// blocks of noise at 48 kHz, one benchmark per oversampling factor, filter
// order and curve, and the per-sample figures each reports.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sundriftbench {

constexpr int kBlock = 512;
constexpr int kChannels = 2;
constexpr double kRate = 48000;

struct CurveChoice {
  const char* label;
  int index;
};

// "Tanh (Math)" and the cheapest curve of the table ("FastTanhOpt3Term").
inline constexpr CurveChoice kCurves[] = {{"tanh", 0}, {"cheapest", 2}};

inline std::vector<float> signal(std::uint64_t seed) {
  std::vector<float> x(kBlock);
  std::uint64_t s = seed;
  for (float& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<float>(static_cast<double>(s >> 11) * 0x1p-52 - 1.0);
  }
  return x;
}

// Runs one block per iteration, into the two output channels given.
template <typename RunBlock>
void timeBlocks(benchmark::State& state, float* left, float* right, RunBlock runBlock) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    runBlock();
    benchmark::DoNotOptimize(left);
    benchmark::DoNotOptimize(right);
    benchmark::ClobberMemory();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto blocks = static_cast<double>(state.iterations());
  // Plain numbers: the library's rate counters would print units that don't fit.
  state.counters["ns_per_sample_channel"] = seconds * 1e9 / (blocks * kBlock * kChannels);
  // Seconds of 48 kHz audio processed per second of work.
  state.counters["realtime_factor"] = blocks * (kBlock / kRate) / seconds;
}

using BlockBenchmark = void (*)(benchmark::State& state, int factor, int order, int curve);

// Registers `run` as "<family>/<curve>/F<factor>[/N<order>]" for every setting.
inline bool registerSettings(const std::string& family, BlockBenchmark run) {
  for (const CurveChoice& c : kCurves) {
    for (const int factor : {1, 2, 4, 8, 16}) {
      for (const int order : {2, 8, 16}) {
        // The order changes nothing without oversampling: one entry for F = 1.
        if (factor == 1 && order != 2) continue;
        const std::string name = family + "/" + std::string(c.label) + "/F" + std::to_string(factor) +
                                 (factor == 1 ? "" : "/N" + std::to_string(order));
        benchmark::RegisterBenchmark(name.c_str(), run, factor, order, c.index);
      }
    }
  }
  return true;
}

}  // namespace sundriftbench
