#include "sundrift/plugins/distortion/sundrift/processor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "base/format.h"
#include "base/rounding.h"
#include "plexa/framework/bus/templates.h"
#include "plexa/framework/param/builder.h"
#include "sundrift/plugins/distortion/sundrift/block_kernels.h"
#include "sundrift/plugins/distortion/sundrift/curve_families.h"
#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/parameter_text.h"
#include "sundrift/plugins/distortion/sundrift/reference_block.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {

namespace param = plexa::param;

namespace {

// The double nearest ln(10)/20; log(10)/20 computed at run time is one unit
// in the last place larger.
constexpr double kNepersPerDecibel = 0.11512925464970228;
// 10/21 of the base rate.
constexpr double kCutoffPerRate = 0.47619047619047616;
std::shared_ptr<plexa::bus::Configuration> layoutOf(const EditionFacts& facts) {
  return std::make_shared<plexa::bus::Configuration>(facts.channels == 1 ? plexa::bus::NewEffectMono()
                                                                         : plexa::bus::NewEffectStereo());
}

// The plain value rounded half to even, as an integer within the range.
int roundedPlain(const param::Parameter& p) {
  double r = base::roundHalfEven(p.GetPlain());
  if (!(r >= p.Min)) r = p.Min;
  if (r > p.Max) r = p.Max;
  return static_cast<int>(r);
}

}  // namespace

processor::processor(std::uint8_t requested)
    : BaseProcessor(layoutOf(editionFacts(requested))),
      edition(knownEdition(requested)),
      channels(editionFacts(requested).channels) {
  const EditionFacts& facts = editionFacts(edition);
  const std::uint8_t ed = edition;
  auto add = [this](param::Builder& b) { controls.push_back(b.Build()); };
  auto nextID = [this] { return static_cast<uint32_t>(controls.size()); };

  add(param::New(nextID(), "Oversampling").Range(1, facts.largestFactor).Default(1).Formatter(integerDisplay, nullptr));
  factor = controls.back().get();
  if (facts.hasOrder) {
    add(param::New(nextID(), "OS Order").Range(1, 16).Default(16).Formatter(integerDisplay, nullptr));
    order = controls.back().get();
  }
  add(param::New(nextID(), "Gain").Range(-15, 15).Default(6).Unit("dB"));
  gain = controls.back().get();
  if (facts.hasCurve) {
    const int max = facts.lastCurve;
    add(param::New(nextID(), "Type")
            .Range(0, max)
            .Default(0)
            .Formatter([ed, max](double plain) { return formatMode(ed, max, plain); },
                       [ed, max](std::string_view text) { return parseMode(ed, max, text); }));
    mode = controls.back().get();
  }

  if (base::Error err = GetParameters()->Add(std::span<const std::shared_ptr<param::Parameter>>(controls));
      err.failed()) {
    throw std::logic_error(err.text());
  }
  // A host resets a plug-in by deactivating it: the next block prepares the
  // filters anew, so nothing of the audio before it is heard after it.
  OnReset([this] { preparedFactor = 0; });
}

double gainFactor(double decibels) {
  const double d = base::toFloat32(decibels);
  return base::toFloat32(std::exp(kNepersPerDecibel * d));
}

std::unique_ptr<processor> newProcessor(std::uint8_t edition) { return std::make_unique<processor>(edition); }

base::Error processor::Initialize(double sampleRate, int32_t maxBlockSize) {
  const double r = base::toFloat32(sampleRate);
  if (!(r > 0) || std::isinf(r)) return base::errorf("invalid Sundrift sample rate %g", r);
  rate = r;
  preparedFactor = 0;
  return BaseProcessor::Initialize(r, maxBlockSize);
}

void processor::configure(int F, int N) {
  if (F == preparedFactor && N == preparedOrder) return;
  for (resampler& r : filters) r = resampler{};
  if (F > 1) {
    const double cutoff = kCutoffPerRate * rate;
    const double filterRate = static_cast<double>(F) * rate;
    for (int i = 0; i < channels; ++i) {
      filters[i].up.Configure(N, false, cutoff, filterRate);
      filters[i].down.Configure(N, false, cutoff, filterRate);
    }
  }
  preparedFactor = F;
  preparedOrder = N;
}

namespace {

bool overlap(std::span<const float> a, std::span<const float> b) {
  return !a.empty() && !b.empty() && a.data() < b.data() + b.size() && b.data() < a.data() + a.size();
}

// Whether the kernels, which read a run of inputs before they write its
// outputs and both channels at once, give what channel-by-channel,
// sample-by-sample processing gives: each output (all it covers) starts at
// its own input (in place) or meets no other buffer.
bool kernelsSafeFor(std::span<const std::span<const float>> in, std::span<const std::span<float>> out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (std::size_t k = 0; k < in.size(); ++k) {
      if (overlap(out[i], in[k]) && !(i == k && out[i].data() == in[k].data())) return false;
    }
    for (std::size_t k = i + 1; k < out.size(); ++k) {
      if (overlap(out[i], out[k])) return false;
    }
  }
  return true;
}

}  // namespace

void processor::ProcessAudio(plexa::process::Context& ctx) { process(ctx, blockKernelsRun()); }

void processor::ProcessAudioReference(plexa::process::Context& ctx) { process(ctx, false); }

void processor::process(plexa::process::Context& ctx, bool kernels) {
  const auto expected = static_cast<std::size_t>(channels);
  if (ctx.Input.size() != expected || ctx.Output.size() != expected) {
    ctx.Clear();
    return;
  }

  const int F = roundedPlain(*factor);
  const int N = order != nullptr ? roundedPlain(*order) : kOrderWithoutParameter;
  // Without a "Type" parameter the curve is the plain tanh, which entry 0
  // plays with the same bits.
  std::size_t idx = 0;
  CurveFn curve = tanhCurve;
  if (mode != nullptr) {
    idx = static_cast<std::size_t>(roundedPlain(*mode));
    // The edition's own behaviour, kept as it plays: not a slip to mend.
    if (editionFacts(edition).playsCurve11For12 && idx == 12) idx = 11;
    curve = waveshapers[idx].Fn;
  }
  const double g = gainFactor(gain->GetPlain());

  configure(F, N);

  const auto n = static_cast<std::size_t>(std::max<int64_t>(ctx.NumSamples(), 0));
  // Never past either buffer; output the block covers but the input lacks
  // is silent.
  std::array<std::size_t, 2> count{};
  std::array<std::span<const float>, 2> in{};
  std::array<std::span<float>, 2> out{};
  std::array<std::span<float>, 2> covered{};
  for (int i = 0; i < channels; ++i) {
    covered[i] = ctx.Output[i].first(std::min(n, ctx.Output[i].size()));
    count[i] = std::min(covered[i].size(), ctx.Input[i].size());
    in[i] = std::span<const float>(ctx.Input[i]).first(count[i]);
    out[i] = covered[i].first(count[i]);
  }
  auto finish = [&](int i) {
    if (F > 1) {
      filters[i].up.FlushSubnormalStates();
      filters[i].down.FlushSubnormalStates();
    }
    std::fill(covered[i].begin() + static_cast<std::ptrdiff_t>(count[i]), covered[i].end(), 0.0f);
  };

  const auto used = static_cast<std::size_t>(channels);
  kernels = kernels && kernelsSafeFor(std::span(in).first(used), std::span(covered).first(used)) &&
            (F == 1 || oversamplingKernelsTake(F, std::span(filters).first(used)));
  if (!kernels) {
    for (int i = 0; i < channels; ++i) {
      if (F == 1) shapeChannelReference(curve, g, in[i], out[i]);
      else oversampleChannelReference(curve, F, g, filters[i], in[i], out[i]);
      finish(i);
    }
    return;
  }

  if (F == 1) {
    for (int i = 0; i < channels; ++i) shapeChannel(idx, g, in[i], out[i]);
  } else {
    // Both channels together as far as both go, then the rest of the longer.
    const std::size_t both = channels == 2 ? std::min(count[0], count[1]) : count[0];
    const std::array<const float*, 2> inputs{in[0].data(), in[1].data()};
    const std::array<float*, 2> outputs{out[0].data(), out[1].data()};
    oversampleChannels(idx, F, g, std::span(filters).first(used), std::span(inputs).first(used),
                       std::span(outputs).first(used), both, scratch);
    for (int i = 0; i < channels; ++i) {
      if (count[i] == both) continue;
      const float* rest = in[i].data() + both;
      float* restOut = out[i].data() + both;
      oversampleChannels(idx, F, g, std::span(filters).subspan(static_cast<std::size_t>(i), 1),
                         std::span<const float* const>(&rest, 1), std::span<float* const>(&restOut, 1),
                         count[i] - both, scratch);
    }
  }
  for (int i = 0; i < channels; ++i) finish(i);
}

void processor::hostParameterChanged(uint32_t id, double normalized) {
  // The Program parameter of a wrapping processor shares the registry but is
  // not one of ours.
  if (id >= controls.size()) return;
  param::Parameter& p = *controls[id];
  const double q = base::toFloat32(normalized);
  const double plain = base::toFloat32(p.Min + q * (p.Max - p.Min));
  p.SetPlain(plain);
}

void processor::ControllerParameterChanged(uint32_t id, double normalized) { hostParameterChanged(id, normalized); }

void processor::AutomationParameterChanged(uint32_t id, double normalized) { hostParameterChanged(id, normalized); }

}  // namespace sundrift
