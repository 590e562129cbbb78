// Cost of the effect's silent blocks after a loud passage, beside the same
// setting with a signal: editions "Sundrift" (0) and "2011 Stereo" (1),
// order 16, stereo 512-sample blocks at 48 kHz, oversampling 2 and 3.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/sundrift_block_settings.h"
#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"

namespace {

using namespace sundriftbench;

// Long enough for every filter state to have settled in the silence.
constexpr int kSettlingBlocks = 200;

void processAfterALoudPassage(benchmark::State& state, std::uint8_t edition, int factor, bool silent) {
  auto p = sundrift::newProcessor(edition);
  if (p->Initialize(kRate, kBlock).failed()) {
    state.SkipWithError("Initialize failed");
    return;
  }
  p->Controls()[0]->SetPlain(factor);
  if (edition == 1) p->Controls()[1]->SetPlain(16);

  std::vector<std::vector<float>> in{signal(1), signal(2)};
  std::vector<std::vector<float>> out(kChannels, std::vector<float>(kBlock));
  plexa::process::Context ctx(kBlock, nullptr);
  for (auto& c : in) ctx.Input.emplace_back(c);
  for (auto& c : out) ctx.Output.emplace_back(c);
  ctx.SetNumSamples(kBlock);
  for (int i = 0; i < 4; ++i) p->ProcessAudio(ctx);
  if (silent) {
    for (auto& c : in) c.assign(c.size(), 0.0f);
    for (int i = 0; i < kSettlingBlocks; ++i) p->ProcessAudio(ctx);
  }

  timeBlocks(state, out[0].data(), out[1].data(), [&] { p->ProcessAudio(ctx); });
}

const bool kRegistered = [] {
  for (const std::uint8_t edition : {0, 1}) {
    for (const int factor : {2, 3}) {
      for (const bool silent : {true, false}) {
        const std::string name = std::string("SundriftSilence/") + (edition == 0 ? "Sundrift" : "2011Stereo") + "/F" +
                                 std::to_string(factor) + "/N16/" + (silent ? "silent" : "signal");
        benchmark::RegisterBenchmark(name.c_str(), processAfterALoudPassage, edition, factor, silent);
      }
    }
  }
  return true;
}();

}  // namespace
