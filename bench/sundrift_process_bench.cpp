// Cost of the effect's block processing: edition 1, stereo, 512-sample
// blocks at 48 kHz, by oversampling factor, filter order and curve.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sundrift_block_settings.h"
#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace {

using namespace sundriftbench;

// Calls the processor directly, without the bundle or its interfaces, so the gap to the
// SundriftBundle figures at the same setting shows what the host path adds.
void processBlocks(benchmark::State& state, int factor, int order, int curve) {
  auto p = sundrift::newProcessor(1);
  if (p->Initialize(kRate, kBlock).failed()) {
    state.SkipWithError("Initialize failed");
    return;
  }
  // SetPlain takes the setting's own value, so factor 8 is passed as 8 and needs no scaling to 0
  // to 1.
  p->Controls()[0]->SetPlain(factor);
  p->Controls()[1]->SetPlain(order);
  p->Controls()[3]->SetPlain(curve);

  std::vector<std::vector<float>> in{signal(1), signal(2)};
  std::vector<std::vector<float>> out(kChannels, std::vector<float>(kBlock));
  plexa::process::Context ctx(kBlock, nullptr);
  for (auto& c : in) ctx.Input.emplace_back(c);
  for (auto& c : out) ctx.Output.emplace_back(c);
  ctx.SetNumSamples(kBlock);
  // Kept outside timeBlocks, so that this one-time work doesn't weigh on the average.
  p->ProcessAudio(ctx);  // prepares the filters

  timeBlocks(state, out[0].data(), out[1].data(), [&] { p->ProcessAudio(ctx); });
}

const bool kRegistered = registerSettings("SundriftProcess", processBlocks);

}  // namespace
