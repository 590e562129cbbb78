#include "sundrift/plugins/distortion/sundrift/processor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "base/format.h"
#include "base/rounding.h"
#include "plexa/framework/bus/templates.h"
#include "plexa/framework/param/builder.h"
#include "sundrift/plugins/distortion/sundrift/curve_families.h"
#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/parameter_text.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {

namespace param = plexa::param;

namespace {

// The double nearest ln(10)/20; log(10)/20 computed at run time is one unit
// in the last place larger.
constexpr double kNepersPerDecibel = 0.11512925464970228;
// 10/21 of the base rate.
constexpr double kCutoffPerRate = 0.47619047619047616;
// Added to the first sub-sample of each group on both filters, and fed
// negated to the interpolation filter for the others.
constexpr double kOffset = 1e-34;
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

void processor::ProcessAudio(plexa::process::Context& ctx) {
  const auto expected = static_cast<std::size_t>(channels);
  if (ctx.Input.size() != expected || ctx.Output.size() != expected) {
    ctx.Clear();
    return;
  }

  const int F = roundedPlain(*factor);
  const int N = order != nullptr ? roundedPlain(*order) : kOrderWithoutParameter;
  CurveFn curve = tanhCurve;
  if (mode != nullptr) {
    int idx = roundedPlain(*mode);
    // The edition's own behaviour, kept as it plays: not a slip to mend.
    if (editionFacts(edition).playsCurve11For12 && idx == 12) idx = 11;
    curve = waveshapers[static_cast<std::size_t>(idx)].Fn;
  }
  const double g = gainFactor(gain->GetPlain());

  configure(F, N);

  const auto n = static_cast<std::size_t>(std::max<int64_t>(ctx.NumSamples(), 0));
  for (int i = 0; i < channels; ++i) {
    const std::span<const float> in = ctx.Input[i];
    const std::span<float> out = ctx.Output[i];
    // Never past either buffer; output the block covers but the input lacks
    // is silent.
    const std::size_t covered = std::min(n, out.size());
    const std::size_t count = std::min(covered, in.size());
    if (F == 1) {
      for (std::size_t j = 0; j < count; ++j) out[j] = base::toFloat32(curve(g * static_cast<double>(in[j])));
    } else {
      quillonpass::ButterworthCut& up = filters[i].up;
      quillonpass::ButterworthCut& down = filters[i].down;
      const auto scale = static_cast<double>(F);
      for (std::size_t j = 0; j < count; ++j) {
        double u = up.ProcessSample64(static_cast<double>(in[j]) * scale + kOffset);
        const double y = down.ProcessSample64(curve(u * g) + kOffset);
        out[j] = base::toFloat32(y);
        for (int k = 1; k < F; ++k) {
          u = up.ProcessSample64(-kOffset);
          (void)down.ProcessSample64(curve(u * g));
        }
      }
      up.FlushSubnormalStates();
      down.FlushSubnormalStates();
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.begin() + static_cast<std::ptrdiff_t>(covered),
              0.0f);
  }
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
