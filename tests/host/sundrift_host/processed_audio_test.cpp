// Audio through the bundle's process call, compared with the documented
// arithmetic computed here: out = float(curve(g·x)) at oversampling 1.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/abi_host/process_block.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/host/sundrift_host/reference_curves.h"
#include "tests/host/sundrift_host/sundrift_editions.h"

namespace sundrifthost {
namespace {

using abihost::Instance;
using testhost::FakeParameterChanges;

// A speaker arrangement is a bit set with one bit per speaker, so the channel count is the number
// of set bits: 0x3 has two, the mono value just bit 19.
constexpr abi::SpeakerArrangement kStereo = 0x3;
constexpr abi::SpeakerArrangement kMono = 1ull << 19;
// Session announces this as the largest block in its setup, so no test may pass a longer one.
constexpr int32_t kMaxBlock = 512;

// Stale contents in the outputs, so that samples left unwritten show.
struct Block : abihost::ProcessBlock {
  Block(int32_t channels, int32_t samples) : Block(channels, channels, samples) {}
  Block(int32_t inputs, int32_t outputs, int32_t samples) : ProcessBlock(inputs, outputs, samples, 0.5f) {}
};

// The phase is in radians, and 48000 must match the rate Session sets up. Samples are rounded to
// float here, and the expected values are later computed from those floats, so this rounding
// causes no mismatch.
std::vector<float> sine(int32_t n, double amplitude, double hz, double phase = 0) {
  std::vector<float> x(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / 48000.0 + phase));
  }
  return x;
}

// An instance set up and processing at 48 kHz, as a host runs it.
class Session {
 public:
  // A constructor can't return a failure, so the outcome goes into `ready`, which a test asserts
  // before it processes. The parameter hides the member of the same name, hence `this->edition`;
  // the member must be declared before `instance`, which is built from it.
  explicit Session(int edition)
      : edition(editions()[static_cast<size_t>(edition)]), instance(this->edition.classIdentifier) {
    if (!instance.ok()) {
      ADD_FAILURE() << "no instance";
      return;
    }
    abi::IComponent* c = instance.component;
    abi::IAudioProcessor* a = instance.audio;
    abi::SpeakerArrangement in = channels() == 2 ? kStereo : kMono, out = in;
    // The order is the host's: initialise, agree the buses and the setup while still inactive,
    // then activate, then start processing. The && chains stop at the first refusal, so later
    // calls never run on a half-prepared instance.
    ready = c->vtbl->initialize(c, nullptr) == abi::kResultOk &&
            a->vtbl->setBusArrangements(a, &in, 1, &out, 1) == abi::kResultOk;
    abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, kMaxBlock, 48000.0};
    ready = ready && a->vtbl->setupProcessing(a, &setup) == abi::kResultOk &&
            c->vtbl->setActive(c, 1) == abi::kResultOk && a->vtbl->setProcessing(a, 1) == abi::kResultOk;
    if (!ready) ADD_FAILURE() << "set-up refused";
  }

  // Undoes the set-up in reverse order. The results are checked too, so a test that uses a Session
  // also tests the shutdown.
  ~Session() {
    if (!instance.ok()) return;
    EXPECT_EQ(instance.audio->vtbl->setProcessing(instance.audio, 0), abi::kResultOk);
    EXPECT_EQ(instance.component->vtbl->setActive(instance.component, 0), abi::kResultOk);
    EXPECT_EQ(instance.component->vtbl->terminate(instance.component), abi::kResultOk);
  }

  int32_t channels() const { return edition.channels; }

  // The edit goes through the controller, not through the block's parameter queue. The tests count
  // on the next process call playing it from its first sample.
  void set(uint32_t id, double normalized) {
    EXPECT_EQ(instance.controller->vtbl->setParamNormalized(instance.controller, id, normalized), abi::kResultOk);
  }

  // Binding happens at the call because tests replace whole channel vectors in `b.in` after
  // building the block, which can move their storage.
  abi::tresult process(Block& b) { return instance.audio->vtbl->process(instance.audio, b.bind()); }

  // What a host does to reset a plug-in: processing off, deactivate,
  // activate, processing on, with no setup in between.
  bool reset() {
    abi::IComponent* c = instance.component;
    abi::IAudioProcessor* a = instance.audio;
    return a->vtbl->setProcessing(a, 0) == abi::kResultOk && c->vtbl->setActive(c, 0) == abi::kResultOk &&
           c->vtbl->setActive(c, 1) == abi::kResultOk && a->vtbl->setProcessing(a, 1) == abi::kResultOk;
  }

  // A pause: processing off and on again, the plug-in staying active.
  bool pause() {
    abi::IAudioProcessor* a = instance.audio;
    return a->vtbl->setProcessing(a, 0) == abi::kResultOk && a->vtbl->setProcessing(a, 1) == abi::kResultOk;
  }

  const Edition& edition;
  Instance instance;
  bool ready = false;
};

using Curve = std::function<double(double)>;

// A plain function of one signature, since the overloaded std::tanh can't be passed as a Curve
// without a cast.
double tanhCurve(double x) { return std::tanh(x); }

// Compares for exact float equality, sample against sample at the same index, so it fits only
// oversampling 1, where no filter mixes neighbours or adds delay. A failed ASSERT leaves this
// helper but not the calling test.
void expectShaped(const Block& b, double g, const Curve& curve) {
  for (size_t c = 0; c < b.in.size(); ++c) {
    for (size_t i = 0; i < b.in[c].size(); ++i) {
      // The input is widened before the multiplication and only the result is rounded. At the
      // default gain, 0.25 becomes tanh(1.99526227 * 0.25), about 0.461.
      const float expected = static_cast<float>(curve(g * static_cast<double>(b.in[c][i])));
      ASSERT_EQ(b.out[c][i], expected) << "channel " << c << " sample " << i << " input " << b.in[c][i];
    }
  }
}

// The parameter is the index into editions().
class DefaultSettings : public ::testing::TestWithParam<int> {};

TEST_P(DefaultSettings, ShapeDCAndASineWithTanhAtSixDecibels) {
  Session s(GetParam());
  ASSERT_TRUE(s.ready);
  // The default gain is 0.7 normalised on -15 to 15 dB: -15 + 0.7 * 30 = 6.
  const double g = gainOf(6);
  // Neighbouring floats just below 2 lie about 1.2e-7 apart, so this tolerance pins gainOf to a
  // single float value.
  EXPECT_NEAR(g, 1.99526227, 5e-9);
  for (int round = 0; round < 2; ++round) {
    Block b(s.channels(), 300);
    // DC first, a sine next; each channel of the stereo editions both.
    for (int32_t c = 0; c < s.channels(); ++c) {
      const bool dc = (c + round) % 2 == 0;
      b.in[c] = dc ? std::vector<float>(300, 0.25f) : sine(300, 0.9, 440.0 + 110 * c);
    }
    ASSERT_EQ(s.process(b), abi::kResultOk);
    expectShaped(b, g, tanhCurve);
  }
}

TEST_P(DefaultSettings, SilenceGivesExactZeros) {
  Session s(GetParam());
  ASSERT_TRUE(s.ready);
  // The inputs are left as the block made them, which is the silence under test, while the outputs
  // start at 0.5.
  Block b(s.channels(), kMaxBlock);
  ASSERT_EQ(s.process(b), abi::kResultOk);
  for (const auto& channel : b.out) {
    for (float y : channel) {
      // Compares bit patterns because -0.0f == 0.0f holds; only positive zero has all bits clear.
      uint32_t bits;
      std::memcpy(&bits, &y, sizeof bits);
      ASSERT_EQ(bits, 0u);
    }
  }
}

TEST_P(DefaultSettings, TakesOnly32BitSamplesAndReportsNoLatencyOrTail) {
  Session s(GetParam());
  ASSERT_TRUE(s.ready);
  abi::IAudioProcessor* a = s.instance.audio;
  EXPECT_EQ(a->vtbl->canProcessSampleSize(a, abi::kSample32), abi::kResultOk);
  EXPECT_EQ(a->vtbl->canProcessSampleSize(a, abi::kSample64), abi::kResultFalse);
  s.set(0, 1.0);  // the most oversampling changes neither
  EXPECT_EQ(a->vtbl->getLatencySamples(a), 0u);
  EXPECT_EQ(a->vtbl->getTailSamples(a), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sundrift, DefaultSettings, ::testing::Values(0, 1, 2));

struct CurveCase {
  const char* name;
  int edition;
  double type;  // plain "Type" value
  double decibels;
  Curve curve;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const CurveCase& k, std::ostream* os) { *os << k.name; }

class CurveThroughTheHost : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveThroughTheHost, MatchesTheCurveSampleBySample) {
  const CurveCase& k = GetParam();
  Session s(k.edition);
  ASSERT_TRUE(s.ready);
  // Edition 0 has no "OS Order" parameter, so its Gain and Type sit one ID lower. Edition 2 has no
  // Type at all and can't be used in a CurveCase.
  const uint32_t typeID = k.edition == 0 ? 2 : 3;
  const uint32_t gainID = k.edition == 0 ? 1 : 2;
  const double typeMax = k.edition == 0 ? 14 : 24;
  // Type starts at 0, so dividing by the maximum normalises it: entry 12 is 12/14 in edition 0 but
  // 0.5 in edition 1.
  s.set(typeID, k.type / typeMax);
  const double gainNormalized = (k.decibels + 15) / 30;
  s.set(gainID, gainNormalized);
  // Takes the gain through the same 32-bit rounding as the host's value. Using k.decibels directly
  // could give a neighbouring float and break the exact comparison.
  const double g = gainOf(playedPlain(gainNormalized, -15, 15));

  Block b(2, 256);
  b.in[0] = sine(256, 1.0, 997);
  // A ramp over the whole input range, past the curves' knees.
  for (int i = 0; i < 256; ++i) b.in[1][i] = static_cast<float>(-4.0 + 8.0 * i / 255.0);
  ASSERT_EQ(s.process(b), abi::kResultOk);
  expectShaped(b, g, k.curve);
}

// The last argument turns CurveCase::name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sundrift, CurveThroughTheHost,
    ::testing::Values(
        CurveCase{"TanhEdition1", 1, 1, 0, tanhCurve}, CurveCase{"UnityGain", 0, 0, 0, tanhCurve},
        CurveCase{"FullGain", 1, 0, 15, tanhCurve}, CurveCase{"LeastGain", 0, 0, -15, tanhCurve},
        CurveCase{"Rational", 1, 2, 3, [](double x) { return rationalCurve(kOpt3Term, x); }},
        CurveCase{"Power", 1, 7, 6, [](double x) { return powerCurve(kContinousError2, x); }},
        CurveCase{"PowerEdition0", 0, 7, -3.5, [](double x) { return powerCurve(kContinousError2, x); }},
        // Edition 0 plays its entry 12 as entry 11; edition 1 plays it as is.
        CurveCase{"Edition0TwelveSoundsLikeEleven", 0, 12, 6, [](double x) { return powerCurve(kMinError2, x); }},
        CurveCase{"Edition1TwelveIsTwelve", 1, 12, 6, [](double x) { return powerCurve(kMinError3, x); }},
        CurveCase{"TanhLike", 1, 17, 9, [](double x) { return tanhLikeCurve(kTanhLike3, 12, x); }},
        CurveCase{"Brask", 1, 24, -6, braskCurve}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(SundriftProcess, AParameterPointChangesTheOutputAtItsSample) {
  Session s(1);
  ASSERT_TRUE(s.ready);
  constexpr int32_t kOffset = 100;
  // In edition 1, ID 2 is Gain and ID 3 is Type. Gain jumps to its maximum at sample 100 and Type
  // to entry 24 at sample 150, so the block splits into three stretches.
  FakeParameterChanges changes{{2, {{kOffset, 1.0}}}, {3, {{kOffset + 50, 24.0 / 24}}}};
  Block b(2, 256);
  b.in[0] = sine(256, 0.6, 300);
  b.in[1] = std::vector<float>(256, -0.4f);
  b.data.inputParameterChanges = changes.get();
  ASSERT_EQ(s.process(b), abi::kResultOk);
  const double before = gainOf(6), after = gainOf(15);
  for (size_t c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < 256; ++i) {
      const double x = b.in[c][i];
      // The sample at the offset already plays the new value: 99 is the last with the old gain,
      // 100 the first with the new. The change is a step, without smoothing.
      double expected = i < kOffset ? std::tanh(before * x) : std::tanh(after * x);
      if (i >= kOffset + 50) expected = braskCurve(after * x);
      ASSERT_EQ(b.out[c][i], static_cast<float>(expected)) << "channel " << c << " sample " << i;
    }
  }
  // A value that arrives in the block's queue must also show on the controller.
  EXPECT_EQ(s.instance.controller->vtbl->getParamNormalized(s.instance.controller, 2), 1.0);

  // The next block plays the new values throughout.
  Block next(2, 64);
  next.in[0] = sine(64, 0.3, 1000);
  next.in[1] = sine(64, 0.3, 1500);
  ASSERT_EQ(s.process(next), abi::kResultOk);
  expectShaped(next, after, braskCurve);
}

TEST(SundriftProcess, AnInputOfAnotherChannelCountGivesSilence) {
  // The host passes the input bus with a channel count the edition doesn't
  // have: the bus goes unmapped, and the effect, short of inputs, writes
  // silence to the outputs it has.
  for (int edition : {0, 1, 2}) {
    SCOPED_TRACE(edition);
    Session s(edition);
    ASSERT_TRUE(s.ready);
    // Stereo editions get one input channel and the mono edition two; the outputs keep the
    // edition's own count.
    Block b(s.channels() == 2 ? 1 : 2, s.channels(), 128);
    for (auto& channel : b.in) channel = sine(128, 0.5, 440);
    ASSERT_EQ(s.process(b), abi::kResultOk);
    for (const auto& channel : b.out) {
      for (float y : channel) ASSERT_EQ(y, 0.0f);
    }
  }
}

struct OversamplingCase {
  int edition;
  int factor;
  int order;  // edition 0 has none: 16
};

void PrintTo(const OversamplingCase& k, std::ostream* os) {
  *os << "edition " << k.edition << ", factor " << k.factor << ", order " << k.order;
}

class Oversampled : public ::testing::TestWithParam<OversamplingCase> {
 protected:
  void configure(Session& s) {
    const OversamplingCase& k = GetParam();
    const double factorMax = k.edition == 0 ? 8 : 16;
    // Inverts the plain range that starts at 1: factor 4 of 16 gives 3/15 = 0.2, and factor 8 of 8
    // gives 1.
    s.set(0, (k.factor - 1) / (factorMax - 1));
    // The guard matters because ID 1 is Gain in edition 0, so setting an order there would change
    // the level.
    if (k.edition != 0) s.set(1, (k.order - 1) / 15.0);
  }
};

// Filters steep enough that the interpolated signal is flat: a constant
// input then settles on the curve's value for it, as the resampling filters
// pass DC at unity.
class OversampledSteeply : public Oversampled {};

TEST_P(OversampledSteeply, DCSettlesOnTheShapedLevel) {
  Session s(GetParam().edition);
  ASSERT_TRUE(s.ready);
  configure(s);
  const double g = gainOf(6);
  // The first seven blocks, 3584 samples or about 75 ms, only let the filters settle; the eighth
  // is measured.
  for (int block = 0; block < 8; ++block) {
    Block b(s.channels(), kMaxBlock);
    for (int32_t c = 0; c < s.channels(); ++c) b.in[c].assign(kMaxBlock, c == 0 ? 0.3f : -0.1f);
    ASSERT_EQ(s.process(b), abi::kResultOk);
    if (block < 7) continue;
    for (int32_t c = 0; c < s.channels(); ++c) {
      // At the default 6 dB the levels are about 0.536 for 0.3 and -0.197 for -0.1. The filters
      // only approach them, hence a tolerance instead of equality.
      const double level = std::tanh(g * (c == 0 ? 0.3f : -0.1f));
      for (int32_t i = 0; i < kMaxBlock; ++i) ASSERT_NEAR(b.out[c][i], level, 1e-4) << c << " " << i;
    }
  }
}

TEST_P(Oversampled, SineStaysFiniteAndBounded) {
  Session s(GetParam().edition);
  ASSERT_TRUE(s.ready);
  configure(s);
  s.set(GetParam().edition == 0 ? 1 : 2, 1.0);  // +15 dB: hard into the curve
  double energy = 0;
  for (int block = 0; block < 4; ++block) {
    Block b(s.channels(), kMaxBlock);
    // The phase moves 0.37 radians per block and doesn't continue the previous block's sine, so
    // the input also jumps at the block borders.
    for (int32_t c = 0; c < s.channels(); ++c) b.in[c] = sine(kMaxBlock, 1.0, 5000 + 7000 * c, block * 0.37);
    ASSERT_EQ(s.process(b), abi::kResultOk);
    for (const auto& channel : b.out) {
      for (float y : channel) {
        ASSERT_TRUE(std::isfinite(y));
        // The default tanh stays within 1, but the filters after it can overshoot, so the bound
        // leaves room.
        ASSERT_LT(std::fabs(y), 2.0f);
        energy += static_cast<double>(y) * y;
      }
    }
  }
  // The mono edition sums 2048 samples, so 100 asks for a mean square of about 0.05; near-silent
  // output would pass the checks above but not this one.
  EXPECT_GT(energy, 100.0);  // the signal came through
}

INSTANTIATE_TEST_SUITE_P(Sundrift, Oversampled,
                         ::testing::Values(OversamplingCase{0, 2, 16}, OversamplingCase{0, 8, 16},
                                           OversamplingCase{1, 2, 2}, OversamplingCase{1, 4, 8},
                                           OversamplingCase{1, 16, 16}, OversamplingCase{2, 3, 1},
                                           OversamplingCase{2, 8, 4}));

// The order-1 case of the list above is replaced by order 12, because a shallow filter leaves
// ripple that a constant input wouldn't settle through.
INSTANTIATE_TEST_SUITE_P(Sundrift, OversampledSteeply,
                         ::testing::Values(OversamplingCase{0, 2, 16}, OversamplingCase{0, 8, 16},
                                           OversamplingCase{1, 2, 2}, OversamplingCase{1, 4, 8},
                                           OversamplingCase{1, 16, 16}, OversamplingCase{2, 3, 12}));

// A loud passage, then a host's reset, then silence: nothing of the passage
// is heard after the reset, and the next loud block plays as on a fresh
// instance. A pause in place of the reset keeps the passage's tail.
class ResetAfterALoudPassage : public Oversampled {
 protected:
  // Channel 0 carries DC, so whatever the filters still hold when silence starts is large and easy
  // to detect. The block number serves as the sine's phase in radians.
  static void loud(Block& b, int block) {
    for (size_t c = 0; c < b.in.size(); ++c)
      b.in[c] = c == 0 ? std::vector<float>(b.in[c].size(), 0.5f) : sine(kMaxBlock, 0.9, 3000, block);
  }

  // Two loud blocks, `between` (a reset or a pause), then one silent block,
  // whose output is returned.
  std::vector<std::vector<float>> silenceAfter(Session& s, const std::function<bool(Session&)>& between) {
    // Configures the session itself, so callers pass one with default settings.
    configure(s);
    for (int block = 0; block < 2; ++block) {
      Block b(s.channels(), kMaxBlock);
      loud(b, block);
      // EXPECT is used because this function returns a value, which GoogleTest's fatal ASSERT
      // macros don't allow.
      EXPECT_EQ(s.process(b), abi::kResultOk);
    }
    EXPECT_TRUE(between(s));
    Block quiet(s.channels(), kMaxBlock);
    EXPECT_EQ(s.process(quiet), abi::kResultOk);
    return quiet.out;
  }
};

TEST_P(ResetAfterALoudPassage, SilenceAfterTheResetIsPositiveZero) {
  Session s(GetParam().edition);
  ASSERT_TRUE(s.ready);
  const std::vector<std::vector<float>> out = silenceAfter(s, [](Session& x) { return x.reset(); });
  for (size_t c = 0; c < out.size(); ++c) {
    for (int32_t i = 0; i < kMaxBlock; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &out[c][i], sizeof bits);
      // A filter state that had merely decayed would leave tiny values or negative zeros here, and
      // both fail the bit test.
      ASSERT_EQ(bits, 0u) << "channel " << c << " sample " << i;
    }
  }

  // The filters start from silence: the next loud block is a fresh instance's first.
  Block again(s.channels(), kMaxBlock);
  // Uses block number 0, as for the fresh instance below, so both get the same phase. The session
  // isn't configured again: its parameters must survive the reset.
  loud(again, 0);
  ASSERT_EQ(s.process(again), abi::kResultOk);
  Session fresh(GetParam().edition);
  ASSERT_TRUE(fresh.ready);
  configure(fresh);
  Block first(s.channels(), kMaxBlock);
  loud(first, 0);
  ASSERT_EQ(fresh.process(first), abi::kResultOk);
  EXPECT_EQ(again.out, first.out);
}

TEST_P(ResetAfterALoudPassage, APauseKeepsTheTail) {
  Session paused(GetParam().edition);
  ASSERT_TRUE(paused.ready);
  const std::vector<std::vector<float>> tail = silenceAfter(paused, [](Session& x) { return x.pause(); });
  EXPECT_GT(std::fabs(tail[0][0]), 0.1f) << "the DC passage rings on";
  // The same blocks straight through, without a pause, give the same tail.
  Session straight(GetParam().edition);
  ASSERT_TRUE(straight.ready);
  // Does nothing between the blocks, so equality shows that a pause neither clears nor alters the
  // filter state.
  EXPECT_EQ(silenceAfter(straight, [](Session&) { return true; }), tail);
}

// Takes the lowest and highest filter order at several factors, as the amount of state to clear
// may depend on both.
INSTANTIATE_TEST_SUITE_P(
    Sundrift, ResetAfterALoudPassage,
    ::testing::Values(OversamplingCase{0, 2, 16}, OversamplingCase{0, 8, 16}, OversamplingCase{1, 2, 1},
                      OversamplingCase{1, 2, 16}, OversamplingCase{1, 8, 1}, OversamplingCase{1, 8, 16},
                      OversamplingCase{1, 16, 1}, OversamplingCase{1, 16, 16}, OversamplingCase{2, 2, 1},
                      OversamplingCase{2, 2, 16}, OversamplingCase{2, 8, 1}, OversamplingCase{2, 8, 16},
                      OversamplingCase{2, 16, 1}, OversamplingCase{2, 16, 16}));

TEST(SundriftProcess, OversamplingOneIsExactAgainAfterOversampledBlocks) {
  Session s(1);
  ASSERT_TRUE(s.ready);
  // 1 + 3/15 * 15 = 4.
  s.set(0, 3.0 / 15);  // factor 4
  Block warm(2, 128);
  warm.in[0] = sine(128, 0.8, 700);
  warm.in[1] = sine(128, 0.8, 900);
  ASSERT_EQ(s.process(warm), abi::kResultOk);
  s.set(0, 0.0);  // back to 1: no filter, no latency
  Block b(2, 128);
  b.in[0] = sine(128, 0.8, 700);
  b.in[1] = sine(128, 0.8, 900);
  ASSERT_EQ(s.process(b), abi::kResultOk);
  // Exact equality would fail if filter state or delay from the oversampled block leaked into this
  // one.
  expectShaped(b, gainOf(6), tanhCurve);
}

}  // namespace
}  // namespace sundrifthost
