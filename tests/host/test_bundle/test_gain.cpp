/*
 * Provides a small gain plug-in that gives host tests predictable behaviour to check. The base
 * processor scales audio by twice the normalised Gain and can be told to throw. The full variant
 * adds event buses, factory programs, MIDI controller mapping and latency notices. GainClass picks
 * the variant from its `full` flag and reports the matching class information. Both variants share
 * the Gain parameter, whose value also decides the latency, so a program or a controller edit that
 * moves Gain can change the latency too.
 */
#include "tests/host/test_bundle/test_gain.h"

#include <stdexcept>

#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/param/builder.h"

namespace testbundle {

namespace {

using namespace plexa;

class GainProcessor : public framework::BaseProcessor {
 public:
  // Gain defaults to 0.5, which the doubling in ProcessAudio turns into a factor of exactly 1.
  explicit GainProcessor(std::shared_ptr<bus::Configuration> buses) : BaseProcessor(std::move(buses)) {
    gain = param::New(kGainParam, "Gain").Default(0.5).Build();
    fail = param::New(kFailParam, "Fail").Steps(1).Build();
    (void)GetParameters()->Add({gain, fail});
  }

  int32_t GetLatencySamples() override { return gain->GetNormalized() > 0.75 ? kHighGainLatency : 0; }

  void ProcessAudio(process::Context& ctx) override {
    const float g = static_cast<float>(2.0 * gain->GetNormalized());
    const size_t n = static_cast<size_t>(ctx.NumSamples());
    for (size_t c = 0; c < ctx.Output.size(); ++c) {
      std::span<float> out = ctx.Output[c];
      std::span<float> in = c < ctx.Input.size() ? ctx.Input[c] : std::span<float>();
      // Output channels without an input, and samples past the input's end, are written as zeros
      // instead of being left stale.
      for (size_t i = 0; i < n && i < out.size(); ++i) out[i] = i < in.size() ? in[i] * g : 0.0f;
    }
    echoNotes(ctx);
    // Throws only after the audio and notes are written, so the failing block already has its
    // output.
    if (fail->GetNormalized() >= 0.5) throw std::runtime_error("test gain: asked to fail");
  }

 protected:
  virtual void echoNotes(process::Context&) {}

  std::shared_ptr<param::Parameter> gain;
  std::shared_ptr<param::Parameter> fail;
};

std::shared_ptr<bus::Configuration> stereoWithNotes() {
  return std::make_shared<bus::Configuration>(
      std::vector<bus::Info>{bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 2, "Stereo In"),
                             bus::newInfo(bus::MediaType::Audio, bus::Direction::Output, 2, "Stereo Out")},
      std::vector<bus::Info>{bus::newInfo(bus::MediaType::Event, bus::Direction::Input, 16, "Note In"),
                             bus::newInfo(bus::MediaType::Event, bus::Direction::Output, 16, "Note Out")});
}

class FullGainProcessor final : public GainProcessor,
                                public framework::FactoryProgramProvider,
                                public framework::MIDIControllerMapper,
                                public framework::LatencyChangeProcessor,
                                public framework::ControllerParameterProcessor {
 public:
  FullGainProcessor() : GainProcessor(stereoWithNotes()) {}

  framework::FactoryProgramList FactoryPrograms() override {
    return {1, "Gain Programs", kProgramParam, {"Unity", "Half", "Silent"}, 0};
  }
  void ApplyFactoryProgram(int32_t index) override {
    // The order must match the program names above: factors 1, 0.5 and 0. Other indices are
    // ignored.
    static constexpr double kGains[] = {0.5, 0.25, 0.0};
    if (index >= 0 && index < 3) gain->SetNormalized(kGains[index]);
  }

  std::optional<uint32_t> MIDIControllerAssignment(int32_t, int16_t, int16_t controller) override {
    if (controller == 7 || controller == 129) return kGainParam;
    if (controller == 1) return kUnmappedParam;
    return std::nullopt;
  }

  void SetLatencyChangeNotifier(std::function<void()> notify) override { notifier = std::move(notify); }

  // An edit from the host's controller that moves Gain across the latency
  // threshold tells the host through the notifier.
  void ControllerParameterChanged(uint32_t id, double normalized) override {
    if (id != kGainParam) return;
    // The threshold must stay the same as in GetLatencySamples. Going from 0.5 to 0.8 notifies,
    // 0.8 to 0.9 doesn't, and back to exactly 0.75 notifies again.
    bool high = normalized > 0.75;
    if (high != reportedHigh && notifier) notifier();
    reportedHigh = high;
  }

 private:
  void echoNotes(process::Context& ctx) override {
    std::vector<midi::Event>& events = ctx.EventScratch();
    events.clear();
    ctx.Events().Input().AppendAllEvents(events);
    // Each event is a copy, so transposing it leaves the scratch list unchanged.
    for (midi::Event e : events) {
      // 115 + 12 = 127 is the highest MIDI note, so notes from 116 up are dropped; 60 comes out as
      // 72.
      if ((e.Type == midi::EventType::NoteOn || e.Type == midi::EventType::NoteOff) && e.Data1 < 116) {
        e.Data1 = static_cast<uint8_t>(e.Data1 + 12);
        ctx.Events().Output().Add(e);
      }
    }
  }

  std::function<void()> notifier;
  bool reportedHigh = false;
};

}  // namespace

std::unique_ptr<framework::Processor> GainClass::CreateProcessor() {
  if (full) return std::make_unique<FullGainProcessor>();
  return std::make_unique<GainProcessor>(nullptr);
}

framework::Info GainClass::GetInfo() {
  return full ? framework::Info{kFullClassID, kFullClassName, "1.0.0", "Plexa", "Fx"}
              : framework::Info{kPlainClassID, kPlainClassName, "1.0.0", "Plexa", "Fx"};
}

}  // namespace testbundle
