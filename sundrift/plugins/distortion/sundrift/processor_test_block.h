#pragma once
// Test-only: audio blocks to run through a processor, and the effect's
// per-sample path rewritten from its definition as an oracle.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dsp/filter/design/pass/butterworth_cut.h"
#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift::testing {

// Deterministic noise in [-amplitude, amplitude), as 32-bit samples.
inline std::vector<float> noise(std::size_t n, double amplitude = 1.0, std::uint64_t seed = 12345) {
  std::vector<float> x(n);
  std::uint64_t s = seed;
  for (float& v : x) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<float>(amplitude * (static_cast<double>(s >> 11) * 0x1p-52 - 1.0));
  }
  return x;
}

// Input and output channel buffers bound to a context.
struct Block {
  std::vector<std::vector<float>> in;
  std::vector<std::vector<float>> out;
  plexa::process::Context ctx{8192, nullptr};

  Block(std::size_t inputs, std::size_t outputs, std::size_t samples, float outFill = 0)
      : in(inputs, std::vector<float>(samples)), out(outputs, std::vector<float>(samples, outFill)) {
    bind(static_cast<int64_t>(samples));
  }

  void bind(int64_t numSamples) {
    ctx.Input.clear();
    ctx.Output.clear();
    for (auto& c : in) ctx.Input.emplace_back(c);
    for (auto& c : out) ctx.Output.emplace_back(c);
    ctx.SetNumSamples(numSamples);
  }

  void run(processor& p) { p.ProcessAudio(ctx); }
};

// One channel through gain, oversampling by F with order-N filters at `rate`,
// and `curve`, written out step by step from the effect's definition with the
// DSP library's plain filter and the flush done here.
inline std::vector<float> referenceChannel(const std::vector<float>& in, int F, int N, double rate, CurveFn curve,
                                           double g) {
  std::vector<float> out(in.size());
  if (F == 1) {
    for (std::size_t j = 0; j < in.size(); ++j) out[j] = static_cast<float>(curve(g * in[j]));
    return out;
  }
  dsp::pass::ButterworthCut up;
  dsp::pass::ButterworthCut down;
  up.Configure(N, false, (10.0 / 21.0) * rate, F * rate);
  down.Configure(N, false, (10.0 / 21.0) * rate, F * rate);
  auto flush = [](double y) { return std::fabs(y) < 1e-30 ? 0.0 : y; };
  for (std::size_t j = 0; j < in.size(); ++j) {
    for (int k = 0; k < F; ++k) {
      const double upIn = k == 0 ? static_cast<double>(in[j]) * F + 1e-34 : -1e-34;
      const double u = flush(up.ProcessSample64(upIn));
      const double shaped = curve(u * g);
      const double y = flush(down.ProcessSample64(k == 0 ? shaped + 1e-34 : shaped));
      if (k == 0) out[j] = static_cast<float>(y);
    }
  }
  return out;
}

}  // namespace sundrift::testing
