// The processor's layout and parameters per edition, its sample-rate rule and
// the per-block signal path: gain, the curve and oversampling.

#include "sundrift/plugins/distortion/sundrift/processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/format.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {
namespace {

using testing::Block;
using testing::noise;
using testing::referenceChannel;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The expected registration of one parameter, in plain units. The normalised default is worked out
// from it in the test.
struct ParameterRow {
  const char* name;
  double min;
  double max;
  double plainDefault;
  const char* unit;
};

struct EditionLayout {
  std::uint8_t edition;
  const char* inputName;
  const char* outputName;
  int32_t channels;
  std::vector<ParameterRow> parameters;  // ID = position
};

// Positions matter beyond this table: without "OS Order", edition 0 has "Gain" at 1 and "Type" at
// 2, against 2 and 3 in edition 1. The tests below index Controls() by these numbers, so a
// parameter inserted in the middle shifts them.
const std::vector<EditionLayout> kLayouts = {
    {0, "Stereo In", "Stereo Out", 2,
     {{"Oversampling", 1, 8, 1, ""}, {"Gain", -15, 15, 6, "dB"}, {"Type", 0, 14, 0, ""}}},
    {1, "Stereo In", "Stereo Out", 2,
     {{"Oversampling", 1, 16, 1, ""}, {"OS Order", 1, 16, 16, ""}, {"Gain", -15, 15, 6, "dB"}, {"Type", 0, 24, 0, ""}}},
    {2, "Mono In", "Mono Out", 1,
     {{"Oversampling", 1, 16, 1, ""}, {"OS Order", 1, 16, 16, ""}, {"Gain", -15, 15, 6, "dB"}}},
};

TEST(Processor, BusesAndParametersFollowTheEdition) {
  using plexa::bus::Direction;
  using plexa::bus::MediaType;
  for (const EditionLayout& e : kLayouts) {
    SCOPED_TRACE(static_cast<int>(e.edition));
    auto p = newProcessor(e.edition);
    EXPECT_EQ(p->Edition(), e.edition);
    auto buses = p->GetBuses();
    ASSERT_NE(buses, nullptr);
    EXPECT_EQ(buses->GetBusCount(MediaType::Audio, Direction::Input), 1);
    EXPECT_EQ(buses->GetBusCount(MediaType::Audio, Direction::Output), 1);
    EXPECT_EQ(buses->GetBusCount(MediaType::Event, Direction::Input), 0);
    EXPECT_EQ(buses->GetBusCount(MediaType::Event, Direction::Output), 0);
    auto input = buses->GetBusInfo(MediaType::Audio, Direction::Input, 0);
    auto output = buses->GetBusInfo(MediaType::Audio, Direction::Output, 0);
    ASSERT_TRUE(input && output);
    EXPECT_EQ(input->Name, e.inputName);
    EXPECT_EQ(output->Name, e.outputName);
    EXPECT_EQ(input->ChannelCount, e.channels);
    EXPECT_EQ(output->ChannelCount, e.channels);

    auto registry = p->GetParameters();
    ASSERT_EQ(registry->Count(), static_cast<int32_t>(e.parameters.size()));
    ASSERT_EQ(p->Controls().size(), e.parameters.size());
    for (std::size_t i = 0; i < e.parameters.size(); ++i) {
      const ParameterRow& row = e.parameters[i];
      SCOPED_TRACE(row.name);
      const plexa::param::Parameter* param = registry->GetByIndex(static_cast<int32_t>(i));
      ASSERT_NE(param, nullptr);
      // The registry must hold the very objects in Controls(), not copies: the audio path reads
      // its parameters through pointers into Controls(), and a host's change to a copy would not
      // be heard.
      EXPECT_EQ(param, p->Controls()[i].get());
      EXPECT_EQ(param->ID, i);
      EXPECT_EQ(param->Name, row.name);
      EXPECT_EQ(param->ShortName, row.name);
      EXPECT_EQ(param->Unit, row.unit);
      EXPECT_EQ(param->Min, row.min);
      EXPECT_EQ(param->Max, row.max);
      // The stored default is normalised: "Gain" gives (6 + 15) / 30 = 0.7, and "Oversampling",
      // whose default is its minimum, gives 0.
      EXPECT_EQ(param->DefaultValue, (row.plainDefault - row.min) / (row.max - row.min));
      EXPECT_EQ(param->GetPlain(), row.plainDefault);
      EXPECT_EQ(param->StepCount, 0);
      EXPECT_EQ(param->Flags, 1u);
      EXPECT_EQ(param->UnitID, 0);
    }
    EXPECT_EQ(p->GetLatencySamples(), 0);
    EXPECT_EQ(p->GetTailSamples(), 0);
    EXPECT_TRUE(p->SetActive(true).ok());
    EXPECT_TRUE(p->SetActive(false).ok());
    // Neither Initialize nor a block has run, so the rate and both prepared values still have
    // their starting zeros. Activating and deactivating prepares no filters.
    EXPECT_EQ(p->Rate(), 0);
    EXPECT_EQ(p->PreparedFactor(), 0);
    EXPECT_EQ(p->PreparedOrder(), 0);
  }
}

TEST(Processor, AnUnknownEditionIsMadeAsEditionZero) {
  auto p = newProcessor(7);
  // The number alone would not show that the layout follows it. Three parameters together with a
  // largest factor of 8 are found only in edition 0, as edition 2 also has three but goes up to
  // 16.
  EXPECT_EQ(p->Edition(), 0);
  EXPECT_EQ(p->GetParameters()->Count(), 3);
  EXPECT_EQ(p->Controls()[0]->Max, 8);
}

TEST(Processor, GainFactorOfTheDecibelValue) {
  struct Case {
    double decibels;
    float want;  // 9 significant digits name one 32-bit value
  };
  const Case kCases[] = {{6, 1.99526227f}, {-15, 0.177827939f}, {15, 5.62341309f}, {0, 1.0f}};
  for (const Case& c : kCases) {
    EXPECT_EQ(gainFactor(c.decibels), static_cast<double>(c.want)) << c.decibels;
    // An independent route to the same 32-bit value: 10^(d/20) in long double.
    EXPECT_EQ(gainFactor(c.decibels), static_cast<double>(static_cast<float>(std::pow(10.0L, c.decibels / 20.0L))))
        << c.decibels;
  }
  // 0 dB must be exactly 1, as e^0 is, so that this setting leaves the samples as they are.
  EXPECT_EQ(gainFactor(0), 1.0);
}

TEST(Processor, GainRoundsTheDecibelValueTo32BitFirst) {
  // d = 6.1 is not a 32-bit value; the factor is taken from its 32-bit neighbour.
  const double d32 = static_cast<float>(6.1);
  ASSERT_NE(d32, 6.1);
  EXPECT_EQ(gainFactor(6.1), static_cast<double>(static_cast<float>(std::exp(0.11512925464970228 * d32))));
  int differs = 0;
  for (int i = 0; i <= 1000; ++i) {
    // The steps run from -15 to 15 dB. The added 1e-9 moves the values away from those a 32-bit
    // float holds, so that rounding the argument first can change the result.
    const double d = -15 + 0.03 * i + 1e-9;
    const double want = static_cast<float>(std::exp(0.11512925464970228 * static_cast<float>(d)));
    EXPECT_EQ(gainFactor(d), want) << d;
    // Counts the values where leaving out the first rounding gives another factor. Without at
    // least one, the comparison above would hold for either formula.
    if (want != static_cast<double>(static_cast<float>(std::exp(0.11512925464970228 * d)))) ++differs;
  }
  EXPECT_GT(differs, 0) << "no case tells the two roundings apart";
}

// With F = 1 every output sample is curve(g·x) rounded to 32-bit: no filter,
// no latency.
TEST(Processor, WithoutOversamplingEachSampleIsTheCurveOfTheGainedInput) {
  for (const double decibels : {6.0, -15.0, 15.0, 0.0, -3.7}) {
    for (int idx = 0; idx < 25; ++idx) {
      SCOPED_TRACE(base::format("gain %v, curve %d", decibels, idx));
      auto p = newProcessor(1);
      ASSERT_TRUE(p->Initialize(48000, 512).ok());
      p->Controls()[2]->SetPlain(decibels);
      p->Controls()[3]->SetPlain(idx);
      Block b(2, 2, 256);
      b.in[0] = noise(256, 2.0, 1);
      b.in[1] = noise(256, 0.5, 2);
      b.in[0][0] = 0;
      b.in[0][1] = 1;
      b.bind(256);
      b.run(*p);
      // Taken from the plain value the parameter reports, which is also what the processor reads.
      // Should -3.7 change slightly on its way through the parameter, both sides change alike.
      const double g = gainFactor(p->Controls()[2]->GetPlain());
      const CurveFn curve = waveshapers[idx].Fn;
      for (int ch = 0; ch < 2; ++ch) {
        for (std::size_t j = 0; j < 256; ++j) {
          const float want = static_cast<float>(curve(g * static_cast<double>(b.in[ch][j])));
          ASSERT_EQ(b.out[ch][j], want) << "channel " << ch << " sample " << j;
        }
      }
      // A factor of 1 is recorded as prepared too: configure clears the filters, designs none and
      // stores the 1, so later blocks with the same settings return early.
      EXPECT_EQ(p->PreparedFactor(), 1);
    }
  }
}

TEST(Processor, DefaultGainOfSixDecibelsThroughTanh) {
  auto p = newProcessor(2);
  ASSERT_TRUE(p->Initialize(48000, 512).ok());
  Block b(1, 1, 4);
  b.in[0] = {0.25f, -0.5f, 1.0f, 0.0f};
  b.bind(4);
  b.run(*p);
  for (std::size_t j = 0; j < 4; ++j) {
    // Edition 2 has no "Type" parameter, so the processor falls back to the plain tanh. The
    // product and the curve are worked out in double, and only the result is rounded to 32-bit.
    const float want = static_cast<float>(std::tanh(static_cast<double>(1.99526227f) * b.in[0][j]));
    EXPECT_EQ(b.out[0][j], want) << j;
  }
}

TEST(Processor, EditionZeroPlaysCurveElevenForTwelve) {
  struct Case {
    std::uint8_t edition;
    int type;
    int plays;
  };
  // The first row is the remapped one. The others show what must stay untouched: the neighbours
  // 11, 13 and 14 in edition 0, and 12 in edition 1, whose facts don't ask for the remap.
  const Case kCases[] = {{0, 12, 11}, {0, 11, 11}, {0, 13, 13}, {0, 14, 14}, {0, 1, 1}, {1, 12, 12}, {1, 24, 24}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(base::format("edition %d type %d", c.edition, c.type));
    auto p = newProcessor(c.edition);
    ASSERT_TRUE(p->Initialize(48000, 512).ok());
    const std::size_t typeID = c.edition == 0 ? 2 : 3;
    p->Controls()[typeID]->SetPlain(c.type);
    Block b(2, 2, 128);
    b.in[0] = noise(128, 1.5, 3);
    b.in[1] = noise(128, 1.5, 4);
    b.bind(128);
    b.run(*p);
    const double g = gainFactor(6);
    for (std::size_t j = 0; j < 128; ++j) {
      ASSERT_EQ(b.out[0][j], static_cast<float>(waveshapers[c.plays].Fn(g * b.in[0][j]))) << j;
    }
  }
  // The remap is audible: the two curves differ on this input.
  const double x = gainFactor(6) * 0.7;
  EXPECT_NE(static_cast<float>(waveshapers[11].Fn(x)), static_cast<float>(waveshapers[12].Fn(x)));
}

// A "Type" value halfway between two curves plays the even one; edition 0
// then still plays 11 for 12.
TEST(Processor, TheCurveIndexIsRoundedHalfToEven) {
  struct Case {
    std::uint8_t edition;
    double type;
    int plays;
    int awayFromZero;  // what rounding halves away from zero would play
  };
  // Rounding comes before edition 0's remap: 11.5 and 12.5 both round to 12, which then plays 11.
  // Rounding away from zero would also make 12, and so 11, of 11.5, but 13 of 12.5, so the 12.5
  // row tells the rules apart.
  const Case kCases[] = {
      {1, 2.5, 2, 3},    {1, 3.5, 4, 4},    {1, 22.5, 22, 23}, {1, 11.5, 12, 12},
      {0, 10.5, 10, 11}, {0, 11.5, 11, 11}, {0, 12.5, 11, 13}, {0, 13.5, 14, 14},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(base::format("edition %d type %v", c.edition, c.type));
    auto p = newProcessor(c.edition);
    ASSERT_TRUE(p->Initialize(48000, 512).ok());
    plexa::param::Parameter& type = *p->Controls()[c.edition == 0 ? 2 : 3];
    // Dividing by Max alone is enough because "Type" starts at 0. The check below makes sure the
    // half survives the division and multiplication exactly; a value beside the tie would round
    // the same way under both rules and test nothing.
    type.SetNormalized(c.type / type.Max);
    ASSERT_EQ(type.GetPlain(), c.type);
    Block b(2, 2, 64);
    b.in[0] = noise(64, 1.5, 11);
    b.in[1] = noise(64, 1.5, 12);
    b.bind(64);
    b.run(*p);
    const double g = gainFactor(6);
    // Starts true where both rules choose the same curve, as for 3.5. Otherwise at least one
    // sample has to differ between the two curves, or the row would pass with the wrong rounding.
    bool tellsApart = c.plays == c.awayFromZero;
    for (std::size_t j = 0; j < 64; ++j) {
      const double x = g * b.in[0][j];
      ASSERT_EQ(b.out[0][j], static_cast<float>(waveshapers[c.plays].Fn(x))) << j;
      if (static_cast<float>(waveshapers[c.awayFromZero].Fn(x)) != b.out[0][j]) tellsApart = true;
    }
    EXPECT_TRUE(tellsApart) << "the input does not tell curve " << c.plays << " from " << c.awayFromZero;
  }
}

TEST(Processor, InitializeRefusesUnusableRatesAndKeepsTheLastGoodOne) {
  struct Case {
    double rate;
    const char* message;
  };
  // The message quotes the rate after rounding to 32-bit, so 1e39 is reported as +Inf and 1e-50 as
  // 0. NaN is refused because the check is written as !(r > 0), which holds for NaN where r <= 0
  // would not.
  const Case kCases[] = {
      {0, "invalid Sundrift sample rate 0"},
      {-0.0, "invalid Sundrift sample rate -0"},
      {-44100, "invalid Sundrift sample rate -44100"},
      {kNaN, "invalid Sundrift sample rate NaN"},
      {kInf, "invalid Sundrift sample rate +Inf"},
      {-kInf, "invalid Sundrift sample rate -Inf"},
      {1e39, "invalid Sundrift sample rate +Inf"},  // beyond the 32-bit range
      {-1e39, "invalid Sundrift sample rate -Inf"},
      {1e-50, "invalid Sundrift sample rate 0"},  // below the smallest 32-bit value
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rate);
    auto p = newProcessor(1);
    // A good rate and one oversampled block come first, so that there are prepared filters and a
    // stored rate which the refused call could disturb.
    ASSERT_TRUE(p->Initialize(96000, 512).ok());
    p->Controls()[0]->SetPlain(2);
    Block b(2, 2, 16);
    b.run(*p);
    ASSERT_EQ(p->PreparedFactor(), 2);
    const base::Error err = p->Initialize(c.rate, 512);
    ASSERT_TRUE(err.failed());
    EXPECT_EQ(err.text(), c.message);
    // Initialize returns its error before it stores the rate, clears the prepared factor or calls
    // the base class. Both rates therefore stay at 96000, and the filters go on without being
    // prepared anew.
    EXPECT_EQ(p->Rate(), 96000);
    EXPECT_EQ(p->SampleRate(), 96000);
    EXPECT_EQ(p->PreparedFactor(), 2);
    EXPECT_EQ(p->PreparedOrder(), 16);
  }
}

TEST(Processor, InitializeStoresTheRateRoundedTo32Bit) {
  struct Case {
    double rate;
    double stored;
  };
  // Near 44100 neighbouring 32-bit values are 1/256 apart, so 44100.3 becomes 44100 + 77/256 =
  // 44100.30078125. The last row rounds to the largest finite 32-bit value, not to infinity, and
  // is accepted.
  const Case kCases[] = {
      {44100, 44100},
      {44100.3, 44100.30078125},
      {1e-40, static_cast<double>(static_cast<float>(1e-40))},  // a 32-bit subnormal is still positive
      {3.4028234e38, static_cast<double>(std::numeric_limits<float>::max())},
  };
  for (const Case& c : kCases) {
    auto p = newProcessor(0);
    ASSERT_TRUE(p->Initialize(c.rate, 256).ok()) << c.rate;
    EXPECT_EQ(p->Rate(), c.stored) << c.rate;
    EXPECT_EQ(p->SampleRate(), c.stored) << c.rate;
  }
}

TEST(Processor, MismatchedChannelCountsGiveSilenceOnEveryOutput) {
  struct Case {
    std::uint8_t edition;
    std::size_t inputs;
    std::size_t outputs;
  };
  // Both counts have to equal the edition's channel number: {1, 2, 1} has the right inputs but one
  // output too few and is silenced. {0, 2, 0} has no output to look at and checks just that the
  // filters stay unprepared.
  const Case kCases[] = {{0, 1, 1}, {1, 1, 1}, {1, 2, 1}, {1, 1, 2}, {1, 3, 3}, {1, 0, 2},
                         {2, 2, 2}, {2, 1, 2}, {2, 2, 1}, {2, 0, 1}, {0, 2, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(base::format("edition %d, %d in, %d out", c.edition, c.inputs, c.outputs));
    auto p = newProcessor(c.edition);
    ASSERT_TRUE(p->Initialize(48000, 512).ok());
    // With a factor of 4 a normal block would prepare the filters. The count check returns before
    // configure, so the prepared factor stays 0.
    p->Controls()[0]->SetPlain(4);
    Block b(c.inputs, c.outputs, 64, 7.0f);
    for (auto& ch : b.in) ch = noise(64);
    // The outputs are cleared over their whole length, past the block too.
    b.bind(32);
    b.run(*p);
    for (const auto& ch : b.out) {
      for (float v : ch) ASSERT_EQ(v, 0.0f);
    }
    EXPECT_EQ(p->PreparedFactor(), 0) << "the filters must not be touched";
  }
}

TEST(Processor, ProcessesNoMoreThanTheBuffersHold) {
  struct Case {
    std::size_t inLength;
    std::size_t outLength;
    int64_t numSamples;
    std::size_t processed;  // samples computed from the input
    std::size_t silent;     // further output samples set to 0
  };
  // The block covers min(numSamples, outLength) outputs; as many of them as the input reaches are
  // computed, and the rest are set to 0. For {10, 64, 32} that is 32 covered, 10 computed and 22
  // silent, while the last 32 lie past the block and keep their 7.
  const Case kCases[] = {
      {64, 64, 64, 64, 0},  {64, 64, 32, 32, 0},  {10, 64, 32, 10, 22}, {64, 20, 32, 20, 0},
      {10, 20, 64, 10, 10}, {0, 16, 16, 0, 16},   {64, 64, 0, 0, 0},
  };
  for (const int factor : {1, 3}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(base::format("F %d: in %d, out %d, n %d", factor, c.inLength, c.outLength, c.numSamples));
      auto p = newProcessor(2);
      ASSERT_TRUE(p->Initialize(48000, 512).ok());
      p->Controls()[0]->SetPlain(factor);
      Block b(1, 1, 0);
      b.in[0] = noise(c.inLength, 1.0, 9);
      b.out[0].assign(c.outLength, 7.0f);
      b.bind(c.numSamples);
      b.run(*p);
      const std::vector<float> inPrefix(b.in[0].begin(), b.in[0].begin() + static_cast<std::ptrdiff_t>(c.processed));
      const std::vector<float> want = referenceChannel(inPrefix, factor, 16, 48000, std::tanh, gainFactor(6));
      for (std::size_t j = 0; j < c.outLength; ++j) {
        if (j < c.processed) ASSERT_EQ(b.out[0][j], want[j]) << j;
        else if (j < c.processed + c.silent) ASSERT_EQ(b.out[0][j], 0.0f) << j;
        else ASSERT_EQ(b.out[0][j], 7.0f) << j;
      }
    }
  }
}

TEST(Processor, ProcessesInPlace) {
  auto p = newProcessor(1);
  auto q = newProcessor(1);
  // Both processors get the same settings, so the buffers are the one difference between the two
  // runs.
  for (auto* proc : {p.get(), q.get()}) {
    ASSERT_TRUE(proc->Initialize(44100, 512).ok());
    proc->Controls()[0]->SetPlain(4);
    proc->Controls()[1]->SetPlain(6);
  }
  Block separate(2, 2, 200);
  separate.in[0] = noise(200, 1.0, 5);
  separate.in[1] = noise(200, 1.0, 6);
  separate.bind(200);
  separate.run(*p);
  Block shared(2, 0, 200);
  shared.in = separate.in;
  shared.bind(200);
  // The block has no outputs of its own; here each output is bound to the input of the same
  // channel and starts at the same sample. That is the one overlap with an input for which process
  // may still use the kernels.
  for (auto& ch : shared.in) shared.ctx.Output.emplace_back(ch);
  shared.run(*q);
  // After the run in place, the input buffers hold the output.
  EXPECT_EQ(shared.in, separate.out);
}

struct OversamplingCase {
  std::uint8_t edition;
  int factor;
  int order;  // ignored in edition 0, which always uses 16
  int type;
  double decibels;
  double rate;
  double amplitude = 1.2;
};

// Every sample of an oversampled block against the algorithm written out
// independently, for both channels.
TEST(Processor, OversampledBlocksMatchTheResamplingDefinition) {
  const OversamplingCase kCases[] = {
      {1, 2, 16, 0, 6, 48000},  {1, 2, 1, 0, 6, 48000},   {1, 3, 2, 5, 0, 44100},  {1, 4, 7, 12, -15, 96000},
      {1, 16, 16, 24, 15, 48000}, {1, 8, 3, 18, 9.5, 22050}, {0, 2, 5, 0, 6, 48000},  {0, 8, 1, 12, 12, 48000},
      {2, 5, 9, 0, 6, 48000},   {2, 16, 1, 0, -6, 192000},
      // Signals around the flush threshold, where the resampler's 1e-34
      // offsets decide what is flushed.
      {1, 2, 2, 0, 0, 48000, 3e-30}, {1, 4, 1, 0, 0, 48000, 1e-30}, {2, 3, 3, 0, -15, 48000, 1e-29},
  };
  for (const OversamplingCase& c : kCases) {
    SCOPED_TRACE(base::format("edition %d F %d N %d type %d gain %v rate %v", c.edition, c.factor, c.order, c.type,
                              c.decibels, c.rate));
    auto p = newProcessor(c.edition);
    ASSERT_TRUE(p->Initialize(c.rate, 512).ok());
    // Follows the order in which the parameters were created. An edition without "OS Order" skips
    // that increment, so "Gain" is set at position 1 in edition 0 and at 2 in the others.
    std::size_t id = 0;
    p->Controls()[id++]->SetPlain(c.factor);
    if (c.edition != 0) p->Controls()[id++]->SetPlain(c.order);
    p->Controls()[id++]->SetPlain(c.decibels);
    if (c.edition != 2) p->Controls()[id++]->SetPlain(c.type);
    const std::size_t channels = c.edition == 2 ? 1 : 2;
    Block b(channels, channels, 300);
    for (std::size_t ch = 0; ch < channels; ++ch) b.in[ch] = noise(300, c.amplitude, 20 + ch);
    b.in[0][100] = 0;  // a run of silence after an impulse
    b.bind(300);
    b.run(*p);
    const int order = c.edition == 0 ? 16 : c.order;
    // Mirrors the processor's remap, which must hold with oversampling as well: the row with
    // edition 0 and type 12 is expected to play 11.
    const int curveIndex = c.edition == 0 && c.type == 12 ? 11 : c.type;
    // std::tanh is overloaded, and the cast picks the overload that has the type of a curve
    // function.
    const CurveFn curve = c.edition == 2 ? static_cast<CurveFn>(std::tanh) : waveshapers[curveIndex].Fn;
    EXPECT_EQ(p->PreparedFactor(), c.factor);
    EXPECT_EQ(p->PreparedOrder(), order);
    for (std::size_t ch = 0; ch < channels; ++ch) {
      const std::vector<float> want = referenceChannel(b.in[ch], c.factor, order, c.rate, curve, gainFactor(c.decibels));
      for (std::size_t j = 0; j < 300; ++j) ASSERT_EQ(b.out[ch][j], want[j]) << "channel " << ch << " sample " << j;
    }
  }
}

TEST(Processor, PreparesTheFiltersForTheFactorOrderAndRate) {
  auto p = newProcessor(1);
  ASSERT_TRUE(p->Initialize(44100, 512).ok());
  p->Controls()[0]->SetPlain(4);
  p->Controls()[1]->SetPlain(5);
  Block b(2, 2, 8);
  b.run(*p);
  dsp::pass::ButterworthCut want;
  // The cutoff is 44100 · 10 / 21 = 21000 Hz. The filters run at the raised rate, so their design
  // takes 4 · 44100 = 176400 as sample rate.
  want.Configure(5, false, 44100 * 10.0 / 21.0, 4 * 44100.0);
  for (int ch = 0; ch < 2; ++ch) {
    for (const auto* f : {&p->Filters(ch).up, &p->Filters(ch).down}) {
      EXPECT_EQ(f->order, 5);
      EXPECT_EQ(f->gain, 1);
      // An order of 5 takes (5 + 1) / 2 = 3 sections.
      for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(f->pairs[s].Coefficients.B0, want.pairs[s].Coefficients.B0) << s;
        EXPECT_EQ(f->pairs[s].Coefficients.B1, want.pairs[s].Coefficients.B1) << s;
        EXPECT_EQ(f->pairs[s].Coefficients.B2, want.pairs[s].Coefficients.B2) << s;
        EXPECT_EQ(f->pairs[s].Coefficients.A1, want.pairs[s].Coefficients.A1) << s;
        EXPECT_EQ(f->pairs[s].Coefficients.A2, want.pairs[s].Coefficients.A2) << s;
      }
    }
  }
}

// The cutoff is the product of the rate and the 64-bit value of 10/21, which
// at most rates is not the rate times 10 divided by 21.
TEST(Processor, TheCutoffIsTheRateTimesTenTwentyFirstsIn64Bit) {
  struct Case {
    double rate;
    int factor;
    int order;
    double cutoff;  // 0.47619047619047616 × rate, written out
  };
  // The cutoffs are literals, so the test doesn't repeat the processor's own multiplication. At
  // 44100 the product and the division both give 21000; that row can't tell them apart and relies
  // on the others to do so.
  const Case kCases[] = {
      {48000, 2, 4, 22857.142857142855},
      {96000, 3, 5, 45714.28571428571},
      {8000, 4, 3, 3809.5238095238092},
      {192000, 2, 16, 91428.57142857142},
      {44100, 8, 1, 21000},
  };
  int divisionDiffers = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(base::format("rate %v F %d N %d", c.rate, c.factor, c.order));
    auto p = newProcessor(1);
    ASSERT_TRUE(p->Initialize(c.rate, 512).ok());
    p->Controls()[0]->SetPlain(c.factor);
    p->Controls()[1]->SetPlain(c.order);
    Block b(2, 2, 8);
    b.run(*p);
    dsp::pass::ButterworthCut want;
    want.Configure(c.order, false, c.cutoff, c.factor * c.rate);
    dsp::pass::ButterworthCut divided;
    divided.Configure(c.order, false, c.rate * 10 / 21, c.factor * c.rate);
    // Integer division rounds an odd order up to whole sections: 1 gives 1, 3 gives 2 and 16 gives
    // 8.
    const int sections = (c.order + 1) / 2;
    for (int s = 0; s < sections; ++s) {
      // Counts sections where dividing by 21 leads to other coefficients. If there were none, the
      // equalities below would also hold for a processor that divides.
      if (divided.pairs[s].Coefficients.B0 != want.pairs[s].Coefficients.B0 ||
          divided.pairs[s].Coefficients.A1 != want.pairs[s].Coefficients.A1)
        ++divisionDiffers;
    }
    for (int ch = 0; ch < 2; ++ch) {
      for (const auto* f : {&p->Filters(ch).up, &p->Filters(ch).down}) {
        ASSERT_EQ(f->order, c.order);
        for (int s = 0; s < sections; ++s) {
          EXPECT_EQ(f->pairs[s].Coefficients.B0, want.pairs[s].Coefficients.B0) << s;
          EXPECT_EQ(f->pairs[s].Coefficients.B1, want.pairs[s].Coefficients.B1) << s;
          EXPECT_EQ(f->pairs[s].Coefficients.B2, want.pairs[s].Coefficients.B2) << s;
          EXPECT_EQ(f->pairs[s].Coefficients.A1, want.pairs[s].Coefficients.A1) << s;
          EXPECT_EQ(f->pairs[s].Coefficients.A2, want.pairs[s].Coefficients.A2) << s;
        }
      }
    }
  }
  EXPECT_GT(divisionDiffers, 0) << "no case tells the product from the division";
}

TEST(Processor, EditionTwoPreparesOnlyItsOneChannel) {
  auto p = newProcessor(2);
  ASSERT_TRUE(p->Initialize(48000, 512).ok());
  p->Controls()[0]->SetPlain(2);
  Block b(1, 1, 8);
  b.run(*p);
  EXPECT_EQ(p->Filters(0).up.order, 16);
  // An order and gain of 0 are those of a filter that was never configured. One configured with an
  // unusable rate has a gain of 1 instead, so the gain shows that configure did not reach the
  // second channel.
  EXPECT_EQ(p->Filters(1).up.order, 0);
  EXPECT_EQ(p->Filters(1).up.gain, 0);
}

// One block of a run: its length and the factor and order set before it.
struct Step {
  std::size_t length;
  int factor;
  int order;
};

// Runs consecutive pieces of the input through p, setting factor and order before each, and
// returns the joined output of channel 0. The lengths must not add up to more than the input
// holds, as the iterators are not checked. It needs an edition 1 processor, with two channels and
// "OS Order" at position 1. Both channels get the same signal, so their outputs must agree.
std::vector<float> runSteps(processor& p, const std::vector<float>& input, const std::vector<Step>& steps) {
  std::vector<float> out;
  std::size_t at = 0;
  for (const Step& s : steps) {
    p.Controls()[0]->SetPlain(s.factor);
    p.Controls()[1]->SetPlain(s.order);
    Block b(2, 2, s.length);
    b.in[0].assign(input.begin() + static_cast<std::ptrdiff_t>(at),
                   input.begin() + static_cast<std::ptrdiff_t>(at + s.length));
    b.in[1] = b.in[0];
    b.bind(static_cast<int64_t>(s.length));
    b.run(p);
    EXPECT_EQ(b.out[0], b.out[1]);
    out.insert(out.end(), b.out[0].begin(), b.out[0].end());
    at += s.length;
  }
  return out;
}

// An edition 1 processor, as runSteps needs. EXPECT is used because ASSERT can't be used in a
// function that returns a value.
std::unique_ptr<processor> initialised(double rate) {
  auto p = newProcessor(1);
  EXPECT_TRUE(p->Initialize(rate, 512).ok());
  return p;
}

// The samples from `from` up to but not including `to`.
std::vector<float> slice(const std::vector<float>& v, std::size_t from, std::size_t to) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to)};
}

TEST(Processor, FilterStatesCarryOverWhileFactorAndOrderStay) {
  const std::vector<float> input = noise(600, 1.0, 77);
  auto whole = initialised(48000);
  const std::vector<float> once = runSteps(*whole, input, {{600, 4, 6}});
  // The same signal in uneven blocks, as the chunks of host blocks cut at
  // parameter changes arrive.
  auto split = initialised(48000);
  // The pieces add up to 1 + 250 + 0 + 349 = 600 samples. Setting the same factor and order again
  // must not prepare the filters anew, and the empty block must leave their states as they are.
  const std::vector<float> pieces = runSteps(*split, input, {{1, 4, 6}, {250, 4, 6}, {0, 4, 6}, {349, 4, 6}});
  EXPECT_EQ(pieces, once);
}

TEST(Processor, ChangingFactorOrOrderStartsTheFiltersFromSilence) {
  const std::vector<float> input = noise(400, 1.0, 78);
  struct Case {
    int factor;
    int order;
  };
  // Each run starts at factor 4 and order 6. {2, 6} changes the factor alone, {4, 7} the order
  // alone and {3, 3} both; {1, 6} switches oversampling off.
  const Case kChanges[] = {{2, 6}, {4, 7}, {3, 3}, {1, 6}, {16, 16}};
  for (const Case& c : kChanges) {
    SCOPED_TRACE(base::format("to F %d N %d", c.factor, c.order));
    auto p = initialised(48000);
    const std::vector<float> out = runSteps(*p, input, {{200, 4, 6}, {200, c.factor, c.order}});
    auto fresh = initialised(48000);
    const std::vector<float> second = runSteps(*fresh, slice(input, 200, 400), {{200, c.factor, c.order}});
    // The second half must equal what a new processor makes of that half alone; a state left over
    // from the first 200 samples would show here.
    EXPECT_EQ(slice(out, 200, 400), second);
    EXPECT_EQ(p->PreparedFactor(), c.factor);
    EXPECT_EQ(p->PreparedOrder(), c.order);
  }
}

TEST(Processor, FactorAndOrderAreRoundedHalfToEven) {
  struct Case {
    double factor;
    double order;
    int preparedFactor;
    int preparedOrder;
  };
  // Ties go to the even number: 1.5 and 2.5 give 2, 3.5 gives 4 and 15.5 gives 16. Rounding halves
  // away from zero would prepare factor 3 and order 5 in the first row, so that row tells the
  // rules apart.
  const Case kCases[] = {{2.5, 4.5, 2, 4}, {3.5, 5.5, 4, 6}, {2.49, 1.2, 2, 1}, {15.5, 15.5, 16, 16}, {1.5, 1.5, 2, 2}};
  for (const Case& c : kCases) {
    auto p = initialised(48000);
    // Normalised values that denormalise to the plain value exactly.
    p->Controls()[0]->SetNormalized((c.factor - 1) / 15);
    p->Controls()[1]->SetNormalized((c.order - 1) / 15);
    ASSERT_EQ(p->Controls()[0]->GetPlain(), c.factor);
    ASSERT_EQ(p->Controls()[1]->GetPlain(), c.order);
    Block b(2, 2, 4);
    b.run(*p);
    EXPECT_EQ(p->PreparedFactor(), c.preparedFactor) << c.factor;
    EXPECT_EQ(p->PreparedOrder(), c.preparedOrder) << c.order;
  }
}

TEST(Processor, InitializeMakesTheNextBlockPrepareAnew) {
  const std::vector<float> input = noise(300, 1.0, 79);
  auto p = initialised(48000);
  (void)runSteps(*p, input, {{150, 2, 4}});
  ASSERT_TRUE(p->Initialize(44100, 512).ok());
  // 0 can't equal a block's factor, which is at least 1, so the next configure does not return
  // early although factor 2 and order 4 are the same as before.
  EXPECT_EQ(p->PreparedFactor(), 0);
  const std::vector<float> after = runSteps(*p, slice(input, 150, 300), {{150, 2, 4}});
  auto fresh = initialised(44100);
  EXPECT_EQ(after, runSteps(*fresh, slice(input, 150, 300), {{150, 2, 4}}));
  EXPECT_EQ(p->PreparedFactor(), 2);

  // Also at the same rate: the states start from silence again.
  ASSERT_TRUE(p->Initialize(44100, 512).ok());
  EXPECT_EQ(runSteps(*p, slice(input, 0, 150), {{150, 2, 4}}), runSteps(*initialised(44100), slice(input, 0, 150), {{150, 2, 4}}));
}

TEST(Processor, BeforeAnyInitializeTheFiltersPassThrough) {
  // With rate 0 the design is unusable: each filter passes its input through.
  auto p = newProcessor(1);
  p->Controls()[0]->SetPlain(2);
  Block b(2, 2, 3);
  b.in[0] = {0.25f, 0.0f, -0.5f};
  b.in[1] = b.in[0];
  b.bind(3);
  b.run(*p);
  EXPECT_EQ(p->Filters(0).up.order, 0);
  EXPECT_EQ(p->Filters(0).up.gain, 1);
  const double g = gainFactor(6);
  for (std::size_t j = 0; j < 3; ++j) {
    // With factor 2 the input is doubled, and an offset of 1e-34 is added before the gain and
    // again after the curve. 0.25 gives about tanh(0.5 · 1.995) = 0.76, whereas 0 leaves only
    // about 3e-34, which is below 1e-30 and becomes 0.
    const double shaped = std::tanh(((b.in[0][j] * 2.0 + 1e-34) * g)) + 1e-34;
    EXPECT_EQ(b.out[0][j], static_cast<float>(std::fabs(shaped) < 1e-30 ? 0.0 : shaped)) << j;
  }
}

TEST(Processor, SilenceInGivesExactSilenceOut) {
  for (const int factor : {1, 2, 16}) {
    auto p = initialised(48000);
    p->Controls()[0]->SetPlain(factor);
    Block b(2, 2, 512, 3.0f);
    b.run(*p);
    for (const auto& ch : b.out) {
      for (float v : ch) {
        ASSERT_EQ(v, 0.0f) << factor;
        // -0.0 compares equal to 0.0 and would pass the check above, so the sign is looked at
        // separately.
        ASSERT_FALSE(std::signbit(v)) << factor;
      }
    }
  }
}

// Values the filters can't hold reset them and give 0 for that sample;
// processing goes on.
TEST(Processor, AFilterBlowUpYieldsZeroAndProcessingGoesOn) {
  auto p = initialised(48000);
  p->Controls()[0]->SetPlain(2);
  p->Controls()[1]->SetPlain(2);
  Block b(2, 2, 6);
  // The infinity and the 1e30 are each followed by an ordinary 0.5, so the comparison also covers
  // the samples after a bad value, not just the bad value itself.
  b.in[0] = {0.5f, std::numeric_limits<float>::infinity(), 0.5f, std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.5f};
  b.in[1] = b.in[0];
  b.bind(6);
  b.run(*p);
  EXPECT_EQ(b.out[0], b.out[1]);
  const std::vector<float> want = referenceChannel(b.in[0], 2, 2, 48000, std::tanh, gainFactor(6));
  for (std::size_t j = 0; j < 6; ++j) {
    // A NaN would fail the next comparison too, since it equals nothing; this check names the
    // cause.
    EXPECT_FALSE(std::isnan(b.out[0][j])) << j;
    EXPECT_EQ(b.out[0][j], want[j]) << j;
  }
}

}  // namespace
}  // namespace sundrift
