// Mapping one host block into the model: refusals, transport, channel views
// bus by bus, input notes and parameter points.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "plexa/framework/bus/configuration.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/plugin/core/process_path.h"
#include "plexa/plugin/core/process_test_kit.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"

namespace plexa::plugin {
namespace {

namespace abi = vst3::abi;
using testing::HostBlock;
using testing::RecordingProcessor;
using testing::Rig;
using testing::View;

// The block size also matters for the change buffer: the tests that fill it pass 128 and rely on a
// capacity of 128 changes.
Rig<RecordingProcessor> stereoRig(int32_t maxBlockSize = 512) {
  return testing::startedRig<RecordingProcessor>(maxBlockSize, 48000, testing::effectStereo());
}

// --- refusals

TEST(ProcessRefusal, MissingDataFailsWhateverTheProcessingState) {
  // The null check comes before the processing switch is looked at, so both states must give the
  // same error rather than the quiet success of a switched-off block.
  Rig<RecordingProcessor> rig = stereoRig();
  for (bool on : {true, false}) {
    ASSERT_TRUE(rig.core->SetProcessing(on).ok());
    base::Error err = rig.core->Process(nullptr);
    EXPECT_TRUE(err.is(errNilProcessData)) << on;
    EXPECT_EQ(err.text(), "process: nil process data");
  }
  EXPECT_EQ(rig.processor->processCalls, 0);
}

// A first block leaves changes and notes in the context; a refused or
// skipped block must not touch them.
struct LeftOver {
  // One point of id 7. The later blocks offer id 9 instead, so the id found in the context tells
  // which block wrote it last.
  testhost::FakeParameterChanges changes{{7, {{0, 0.25}}}};
};

// Runs one normal block, switches processing off and offers a second block that differs in its
// points and sample size. Success must come back with no trace, no point read, no sample written
// and the first block's changes still stored.
TEST(ProcessRefusal, ProcessingOffReadsTracesAndWritesNothing) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 64);
  LeftOver left;
  block.data.inputParameterChanges = left.changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  // SetProcessing is recorded as a call too, so the baseline for the skipped block is taken again
  // after the switch.
  const size_t callsBefore = rig.processor->calls.size();

  ASSERT_TRUE(rig.core->SetProcessing(false).ok());
  const size_t afterSwitch = rig.processor->calls.size();
  EXPECT_EQ(afterSwitch, callsBefore + 1);  // the setProcessing call itself
  // A recognisable value in the host's output buffer, so that even clearing it to silence would
  // show.
  std::fill(block.out(0, 0), block.out(0, 0) + 64, 7.0f);
  testhost::FakeParameterChanges other{{9, {{0, 0.5}}}};
  block.data.inputParameterChanges = other.get();
  block.data.symbolicSampleSize = abi::kSample64;  // not even looked at

  EXPECT_TRUE(rig.core->Process(&block.data).ok());
  EXPECT_EQ(rig.processor->processCalls, 1);
  EXPECT_EQ(rig.processor->calls.size(), afterSwitch);
  // The count of getPoint calls shows that the host's list was not walked, which the unchanged
  // context alone would not prove.
  EXPECT_EQ(other.queue(0).getPointCalls, 0);
  EXPECT_EQ(block.out(0, 0)[63], 7.0f);
  ASSERT_EQ(rig.context().GetParameterChanges().size(), 1u);
  EXPECT_EQ(rig.context().GetParameterChanges()[0].ParamID, 7u);
}

// The order inside processBlock is what counts here: the trace comes first, then the sample size
// check, then the context reset. Moving the check below prepareContext would lose the 64 samples
// and id 7 that are expected to remain.
TEST(ProcessRefusal, UnsupportedSampleSizeFailsAfterTheTraceAndLeavesTheContext) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 64);
  LeftOver left;
  block.data.inputParameterChanges = left.changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());

  testhost::FakeParameterChanges other{{9, {{0, 0.5}}}};
  block.data.inputParameterChanges = other.get();
  // Differs from the first block's 64 so that the trace, which must show 32, and the context,
  // which must still show 64, can be told apart.
  block.data.numSamples = 32;
  block.data.symbolicSampleSize = abi::kSample64;
  base::Error err = rig.core->Process(&block.data);
  EXPECT_TRUE(err.is(errSampleSize));
  EXPECT_EQ(err.text(), "process: host requested an unsupported sample size");

  std::vector<testing::ObservedCall> traced = rig.processor->callsNamed(hostcall::kAudioProcess);
  // Two traces but only one processor run: the refused block is traced and goes no further.
  ASSERT_EQ(traced.size(), 2u);
  // The traced numbers are sample count, input bus count and output bus count, in that order.
  EXPECT_EQ(traced[1].Int, (std::array<int64_t, 3>{32, 1, 1}));
  EXPECT_EQ(rig.processor->processCalls, 1);
  EXPECT_EQ(rig.context().NumSamples(), 64);
  ASSERT_EQ(rig.context().GetParameterChanges().size(), 1u);
  EXPECT_EQ(rig.context().GetParameterChanges()[0].ParamID, 7u);
}

// --- transport

struct TransportCase {
  const char* name;
  // When false, the block's processContext is null and the state value below never reaches the
  // core.
  bool withHostContext;
  uint32_t state;
  std::function<void(process::TransportInfo&)> expect;  // applied to an all-zero record
};

// Compares field by field, so a failure names the field that differs, while the scoped trace names
// the case. A field added to the model has to be added here as well, or a wrong value in it goes
// unnoticed.
void expectSameTransport(const process::TransportInfo& got, const process::TransportInfo& want, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(got.IsPlaying, want.IsPlaying);
  EXPECT_EQ(got.IsRecording, want.IsRecording);
  EXPECT_EQ(got.IsCycling, want.IsCycling);
  EXPECT_EQ(got.Tempo, want.Tempo);
  EXPECT_EQ(got.TimeSigNumerator, want.TimeSigNumerator);
  EXPECT_EQ(got.TimeSigDenominator, want.TimeSigDenominator);
  EXPECT_EQ(got.ProjectTimeMusic, want.ProjectTimeMusic);
  EXPECT_EQ(got.BarPositionMusic, want.BarPositionMusic);
  EXPECT_EQ(got.CycleStartMusic, want.CycleStartMusic);
  EXPECT_EQ(got.CycleEndMusic, want.CycleEndMusic);
  EXPECT_EQ(got.ProjectTimeSamples, want.ProjectTimeSamples);
  EXPECT_EQ(got.ContinuousTimeSamples, want.ContinuousTimeSamples);
  EXPECT_EQ(got.SamplesToNextClock, want.SamplesToNextClock);
  EXPECT_EQ(got.HasTempo, want.HasTempo);
  EXPECT_EQ(got.HasTimeSignature, want.HasTimeSignature);
  EXPECT_EQ(got.HasMusicalTime, want.HasMusicalTime);
  EXPECT_EQ(got.HasBarPosition, want.HasBarPosition);
  EXPECT_EQ(got.HasCycle, want.HasCycle);
  EXPECT_EQ(got.HasContinuousTime, want.HasContinuousTime);
}

// The host record holds a non-zero value in its fields while a case sets few bits or none. A value
// copied without its bit therefore shows up against the zeros of the expected record.
TEST(ProcessTransport, CopiesWhatTheStateBitsMarkValid) {
  using T = process::TransportInfo;
  // The project sample position has no validity check in updateTransport, so the cases with a host
  // context expect 1000 even when no bit is set.
  const auto samples = [](T& t) { t.ProjectTimeSamples = 1000; };
  // The first case sets all state bits but passes no host context, so an all-zero record is the
  // only right answer. The others mostly set a single bit, which ties each field to its own flag.
  const TransportCase cases[] = {
      {"no host context", false, 0xFFFFFFFF, [](T&) {}},
      {"no bits", true, 0, samples},
      {"playing", true, abi::kPlaying,
       [&](T& t) {
         samples(t);
         t.IsPlaying = true;
       }},
      {"cycle active", true, abi::kCycleActive,
       [&](T& t) {
         samples(t);
         t.IsCycling = true;
       }},
      {"recording", true, abi::kRecording,
       [&](T& t) {
         samples(t);
         t.IsRecording = true;
       }},
      {"musical time", true, abi::kProjectTimeMusicValid,
       [&](T& t) {
         samples(t);
         t.HasMusicalTime = true;
         t.ProjectTimeMusic = 3.5;
       }},
      {"tempo", true, abi::kTempoValid,
       [&](T& t) {
         samples(t);
         t.HasTempo = true;
         t.Tempo = 133;
       }},
      {"bar position", true, abi::kBarPositionValid,
       [&](T& t) {
         samples(t);
         t.HasBarPosition = true;
         t.BarPositionMusic = 2;
       }},
      {"cycle", true, abi::kCycleValid,
       [&](T& t) {
         samples(t);
         t.HasCycle = true;
         t.CycleStartMusic = 1;
         t.CycleEndMusic = 9;
       }},
      {"time signature", true, abi::kTimeSigValid,
       [&](T& t) {
         samples(t);
         t.HasTimeSignature = true;
         t.TimeSigNumerator = 7;
         t.TimeSigDenominator = 8;
       }},
      {"clock alone", true, abi::kClockValid,
       [&](T& t) {
         samples(t);
         t.SamplesToNextClock = 42;
       }},
      {"continuous time", true, abi::kContTimeValid,
       [&](T& t) {
         samples(t);
         t.HasContinuousTime = true;
         t.ContinuousTimeSamples = 2000;
       }},
      {"system time, SMPTE and chord change nothing", true, abi::kSystemTimeValid | abi::kSmpteValid | abi::kChordValid,
       samples},
  };
  for (const TransportCase& c : cases) {
    // A new rig per case keeps runs at one entry and rules out transport left from the case
    // before.
    Rig<RecordingProcessor> rig = stereoRig();
    HostBlock block({2}, {2}, 16);
    block.transport = abi::ProcessContext{};
    block.transport.state = c.state;
    // This rate differs from the 48000 of the setup and has no place in the expected transport;
    // the same goes for systemTime below.
    block.transport.sampleRate = 96000;
    block.transport.projectTimeSamples = 1000;
    block.transport.systemTime = 77;
    block.transport.continousTimeSamples = 2000;
    block.transport.projectTimeMusic = 3.5;
    block.transport.barPositionMusic = 2;
    block.transport.cycleStartMusic = 1;
    block.transport.cycleEndMusic = 9;
    block.transport.tempo = 133;
    block.transport.timeSigNumerator = 7;
    block.transport.timeSigDenominator = 8;
    block.transport.samplesToNextClock = 42;
    block.data.processContext = c.withHostContext ? &block.transport : nullptr;

    ASSERT_TRUE(rig.core->Process(&block.data).ok()) << c.name;
    ASSERT_EQ(rig.processor->runs.size(), 1u) << c.name;
    T want;
    c.expect(want);
    expectSameTransport(rig.processor->runs[0].transport, want, c.name);
  }
}

// The tempo value stays at 90 in the host record while its bit is cleared. The second run must
// report 0, which holds only because the record is reset before the flags are read.
TEST(ProcessTransport, EachBlockStartsFromACleanRecord) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 16);
  block.transport.state = abi::kPlaying | abi::kTempoValid;
  block.transport.tempo = 90;
  block.data.processContext = &block.transport;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  block.transport.state = 0;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  ASSERT_EQ(rig.processor->runs.size(), 2u);
  EXPECT_FALSE(rig.processor->runs[1].transport.IsPlaying);
  EXPECT_FALSE(rig.processor->runs[1].transport.HasTempo);
  EXPECT_EQ(rig.processor->runs[1].transport.Tempo, 0);
}

// --- audio buffers

std::vector<View> hostViews(std::initializer_list<float*> channels, size_t n) {
  // The expected views carry the host's own pointers, so a match means that the processor works
  // directly on the host's memory and not on a copy.
  std::vector<View> views;
  for (float* c : channels) views.push_back({c, n});
  return views;
}

// Each case spoils one thing about one bus. That bus must then show no channels at all, neither in
// the flat list nor in its own view, while the bus of the other direction stays mapped.
TEST(ProcessBuffers, MapsEachBusWholeOrNotAtAll) {
  constexpr size_t n = 32;
  struct Case {
    const char* name;
    // Receives both the block and the core, because a bus can be refused through the host's record
    // or through its activation state.
    std::function<void(HostBlock&, componentImpl&)> change;
    bool inputMapped;
    bool outputMapped;
  };
  // Too few and too many channels are both refused: a stereo bus accepts neither 1 nor 3. A single
  // null pointer among two also costs the whole bus, and a negative record count is treated like
  // none.
  const Case cases[] = {
      {"both buses", [](HostBlock&, componentImpl&) {}, true, true},
      {"stereo input passed with one channel", [](HostBlock& b, componentImpl&) { b.inputs[0].numChannels = 1; }, false,
       true},
      {"input passed with three channels", [](HostBlock& b, componentImpl&) { b.inputs[0].numChannels = 3; }, false,
       true},
      {"one of two output pointers missing", [](HostBlock& b, componentImpl&) { b.outPointers(0)[1] = nullptr; }, true,
       false},
      {"first input pointer missing", [](HostBlock& b, componentImpl&) { b.inPointers(0)[0] = nullptr; }, false, true},
      {"output pointer array missing", [](HostBlock& b, componentImpl&) { b.outputs[0].channelBuffers32 = nullptr; },
       true, false},
      {"input records missing", [](HostBlock& b, componentImpl&) { b.data.inputs = nullptr; }, false, true},
      {"no input records", [](HostBlock& b, componentImpl&) { b.data.numInputs = 0; }, false, true},
      {"negative output count", [](HostBlock& b, componentImpl&) { b.data.numOutputs = -1; }, true, false},
      {"inactive input bus", [](HostBlock&, componentImpl& c) { ASSERT_TRUE(c.ActivateBus(0, 0, 0, false).ok()); },
       false, true},
      {"inactive output bus", [](HostBlock&, componentImpl& c) { ASSERT_TRUE(c.ActivateBus(0, 1, 0, false).ok()); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig<RecordingProcessor> rig = stereoRig();
    HostBlock block({2}, {2}, n);
    // Taken before the change is applied, so the expectation does not depend on what the case
    // alters in the block.
    float* in0 = block.in(0, 0);
    float* in1 = block.in(0, 1);
    float* out0 = block.out(0, 0);
    float* out1 = block.out(0, 1);
    c.change(block, *rig.core);
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    // An unmapped bus does not stop the block: the processor still runs once and has to cope with
    // missing channels.
    ASSERT_EQ(rig.processor->runs.size(), 1u);
    const testing::Run& run = rig.processor->runs[0];
    const std::vector<View> wantIn = c.inputMapped ? hostViews({in0, in1}, n) : std::vector<View>{};
    const std::vector<View> wantOut = c.outputMapped ? hostViews({out0, out1}, n) : std::vector<View>{};
    EXPECT_EQ(run.input, wantIn);
    EXPECT_EQ(run.output, wantOut);
    // The bus entry stays in place even when its channels are refused, so bus indexes remain valid
    // for the processor.
    ASSERT_EQ(run.inputBuses.size(), 1u);
    ASSERT_EQ(run.outputBuses.size(), 1u);
    EXPECT_EQ(run.inputBuses[0], wantIn);
    EXPECT_EQ(run.outputBuses[0], wantOut);
  }
}

// Two inputs of different width, 2 and 1 channels, make it visible which bus a channel in the flat
// list came from.
std::shared_ptr<bus::Configuration> stereoWithSidechain() {
  return std::make_shared<bus::Configuration>(
      std::vector<bus::Info>{
          bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 2, "Main In"),
          bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 1, "Sidechain"),
          bus::newInfo(bus::MediaType::Audio, bus::Direction::Output, 2, "Main Out"),
      },
      std::vector<bus::Info>{});
}

// With several buses the flat list is the mapped buses joined in order, so a refused one closes up
// in the flat list while it keeps its empty slot in the per-bus views.
TEST(ProcessBuffers, ARefusedBusLeavesTheOthersMappedInOrder) {
  constexpr size_t n = 8;
  {
    SCOPED_TRACE("sidechain refused");
    auto rig = testing::startedRig<RecordingProcessor>(512, 48000, stereoWithSidechain());
    HostBlock block({2, 1}, {2}, n);
    // The configured sidechain has one channel, so a record claiming two does not match and is
    // skipped before its pointers are looked at.
    block.inputs[1].numChannels = 2;
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    const testing::Run& run = rig.processor->runs.at(0);
    EXPECT_EQ(run.input, hostViews({block.in(0, 0), block.in(0, 1)}, n));
    ASSERT_EQ(run.inputBuses.size(), 2u);
    EXPECT_TRUE(run.inputBuses[1].empty());
  }
  {
    SCOPED_TRACE("main refused");
    auto rig = testing::startedRig<RecordingProcessor>(512, 48000, stereoWithSidechain());
    HostBlock block({2, 1}, {2}, n);
    // The first main channel is appended before the missing second one is noticed, so this covers
    // taking back a partly mapped bus.
    block.inPointers(0)[1] = nullptr;
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    const testing::Run& run = rig.processor->runs.at(0);
    // The sidechain channel now sits at flat index 0, where the left main channel would otherwise
    // be. Only the per-bus views below still say which bus it belongs to.
    EXPECT_EQ(run.input, hostViews({block.in(1, 0)}, n));
    ASSERT_EQ(run.inputBuses.size(), 2u);
    EXPECT_TRUE(run.inputBuses[0].empty());
    EXPECT_EQ(run.inputBuses[1], hostViews({block.in(1, 0)}, n));
  }
  {
    SCOPED_TRACE("surplus host records ignored");
    auto rig = testing::startedRig<RecordingProcessor>(512, 48000, stereoWithSidechain());
    // Two output records meet one configured output bus, so the loop runs min(2, 1) = 1 time and
    // the second record is never read.
    HostBlock block({2, 1}, {2, 2}, n);
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    const testing::Run& run = rig.processor->runs.at(0);
    EXPECT_EQ(run.input, hostViews({block.in(0, 0), block.in(0, 1), block.in(1, 0)}, n));
    EXPECT_EQ(run.output, hostViews({block.out(0, 0), block.out(0, 1)}, n));
  }
}

// The input is valid in the first block and refused in the second. Without the clearing in
// prepareContext the second run would still see the pointers of the first.
TEST(ProcessBuffers, EachBlockMapsAfresh) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 16);
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  block.inputs[0].numChannels = 1;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  ASSERT_EQ(rig.processor->runs.size(), 2u);
  EXPECT_EQ(rig.processor->runs[0].input.size(), 2u);
  EXPECT_TRUE(rig.processor->runs[1].input.empty());
  EXPECT_TRUE(rig.processor->runs[1].inputBuses[0].empty());
}

// A negative count is treated as zero samples, not as an error. The buses are still mapped with
// their real pointers but with length 0, so a processor that loops over a view does nothing.
TEST(ProcessBuffers, NegativeSampleCountRunsOnceWithEmptyViews) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 16);
  block.data.numSamples = -5;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  ASSERT_EQ(rig.processor->runs.size(), 1u);
  const testing::Run& run = rig.processor->runs[0];
  EXPECT_EQ(run.numSamples, 0);
  EXPECT_EQ(run.input, hostViews({block.in(0, 0), block.in(0, 1)}, 0));
  EXPECT_EQ(run.output, hostViews({block.out(0, 0), block.out(0, 1)}, 0));
}

// Processing can be switched on before any setup. The block then succeeds with the host's sample
// count, but there are no bus views, so the host's valid buffers are not mapped.
TEST(ProcessBuffers, BeforeAnySetupBlocksSeeNoChannelsAndRateZero) {
  auto owned = std::make_unique<RecordingProcessor>(testing::effectStereo());
  // Kept because ownership moves into the component on the next line; the pointer stays usable
  // only as long as core lives.
  RecordingProcessor* processor = owned.get();
  base::Result<std::unique_ptr<componentImpl>> core = newComponent(std::move(owned));
  ASSERT_TRUE(core.ok());
  ASSERT_TRUE((*core)->SetProcessing(true).ok());
  HostBlock block({2}, {2}, 16);
  ASSERT_TRUE((*core)->Process(&block.data).ok());
  ASSERT_EQ(processor->runs.size(), 1u);
  EXPECT_EQ(processor->runs[0].sampleRate, 0);
  EXPECT_EQ(processor->runs[0].numSamples, 16);
  EXPECT_TRUE(processor->runs[0].input.empty());
  EXPECT_TRUE(processor->runs[0].output.empty());
  // The list of buses itself is empty here, unlike a refused bus, which leaves an empty entry
  // behind.
  EXPECT_TRUE(processor->runs[0].inputBuses.empty());

  // Cut into chunks, the runs still see no channels, only their lengths.
  testhost::FakeParameterChanges changes{{1, {{4, 0.5}}}};
  // One point at offset 4 sends the block through the sample-accurate walk, which cuts the 16
  // samples into runs of 4 and 12.
  block.data.inputParameterChanges = changes.get();
  ASSERT_TRUE((*core)->Process(&block.data).ok());
  // One run from the first block plus two chunks from this one.
  ASSERT_EQ(processor->runs.size(), 3u);
  EXPECT_EQ(processor->runs[1].numSamples, 4);
  EXPECT_EQ(processor->runs[2].numSamples, 12);
  EXPECT_TRUE(processor->runs[2].output.empty());
}

// Uses 44100 rather than the 48000 of stereoRig, so a rate that was fixed somewhere instead of
// taken from the setup would be noticed.
TEST(ProcessBuffers, TheSampleRateIsTheLastSetupsAndTheCoreWritesNoSample) {
  Rig<RecordingProcessor> rig = testing::startedRig<RecordingProcessor>(512, 44100, testing::effectStereo());
  HostBlock block({2}, {2}, 16);
  // Input and output get different values, so copying the input through or clearing the output
  // would change the last sample checked below.
  std::fill(block.in(0, 0), block.in(0, 0) + 16, 0.5f);
  std::fill(block.out(0, 1), block.out(0, 1) + 16, -3.0f);
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  EXPECT_EQ(rig.processor->runs.at(0).sampleRate, 44100);
  EXPECT_EQ(block.in(0, 0)[15], 0.5f);
  EXPECT_EQ(block.out(0, 1)[15], -3.0f);
}

// --- input events

TEST(ProcessVelocity, RoundsHalfAwayAndLimitsTo7Bits) {
  struct Case {
    double v;
    uint8_t midi;
  };
  // The value is scaled by 127 and rounded: 0.5 gives 63.5 and becomes 64, 0.996 gives 126.492 and
  // stays 126, 0.9961 gives 126.5047 and becomes 127. NaN has to be caught on its own, since
  // converting it to an integer is undefined, and infinities end at the limits.
  const Case cases[] = {
      {0.5, 64},
      {1.0, 127},
      {0.5 / 127, 1},
      {0.499 / 127, 0},
      {1.2, 127},
      {-0.1, 0},
      {0.996, 126},
      {0.9961, 127},
      {0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 127},
      {-std::numeric_limits<double>::infinity(), 0},
      {1e300, 127},
  };
  for (const Case& c : cases) EXPECT_EQ(velocityToMIDI(c.v), c.midi) << c.v;
}

// Only the type is changed and the note-on payload stays, so a conversion that ignored the type
// would yield a plausible note and fail the test.
abi::Event hostEventOfType(uint16_t type, int32_t offset) {
  abi::Event e = testhost::noteOnEvent(offset, 0, 60, 1.0f);
  e.type = type;
  return e;
}

// Calls convertEvent directly, without a block. The return value decides whether the event is
// kept, and the output fields are compared only for kept events.
TEST(ProcessInputEvents, ConvertsNotesAndDropsEverythingElse) {
  struct Case {
    const char* name;
    abi::Event host;
    bool kept;
    midi::EventType type;
    uint8_t channel, data1, data2;
  };
  // Channel and pitch are cut to their low 8 bits, not limited to MIDI ranges: pitch -1 becomes
  // 255, pitch 300 becomes 44 and channel 0x1FF becomes 0xFF. Channel 16 passes through as 16.
  // Only the velocity is clamped.
  const Case cases[] = {
      {"note-on", testhost::noteOnEvent(3, 2, 60, 0.5f), true, midi::EventType::NoteOn, 2, 60, 64},
      {"note-off", testhost::noteOffEvent(4, 15, 61, 1.0f), true, midi::EventType::NoteOff, 15, 61, 127},
      {"host channel 16", testhost::noteOnEvent(0, 16, 60, 1.0f), true, midi::EventType::NoteOn, 16, 60, 127},
      {"pitch -1", testhost::noteOnEvent(0, 0, -1, 1.0f), true, midi::EventType::NoteOn, 0, 255, 127},
      {"channel 0x1FF keeps its low bits", testhost::noteOffEvent(0, 0x1FF, 300, 0.0f), true, midi::EventType::NoteOff,
       0xFF, 300 & 0xFF, 0},
      {"NaN velocity", testhost::noteOnEvent(0, 0, 60, std::numeric_limits<float>::quiet_NaN()), true,
       midi::EventType::NoteOn, 0, 60, 0},
      // The nearest floats to 0.5/127 and 1.5/127 lie just below the halves: the
      // velocity is widened before it is scaled, a 32-bit product would round up.
      {"velocity 0.5f/127", testhost::noteOnEvent(0, 0, 60, 0.5f / 127.0f), true, midi::EventType::NoteOn, 0, 60, 0},
      {"velocity 1.5f/127", testhost::noteOffEvent(0, 0, 60, 1.5f / 127.0f), true, midi::EventType::NoteOff, 0, 60,
       1},
      {"data event", hostEventOfType(abi::kDataEvent, 0), false, {}, 0, 0, 0},
      {"poly pressure", hostEventOfType(abi::kPolyPressureEvent, 0), false, {}, 0, 0, 0},
      {"note expression", hostEventOfType(abi::kNoteExpressionValueEvent, 0), false, {}, 0, 0, 0},
      {"legacy MIDI CC", hostEventOfType(abi::kLegacyMIDICCOutEvent, 0), false, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    abi::Event host = c.host;
    midi::Event got;
    // A start value that no case uses as its offset, so an offset the conversion forgot to write
    // would show.
    got.Offset = -99;
    ASSERT_EQ(convertEvent(host, got), c.kept);
    if (!c.kept) continue;
    EXPECT_EQ(got.Type, c.type);
    EXPECT_EQ(got.Channel, c.channel);
    EXPECT_EQ(got.Data1, c.data1);
    EXPECT_EQ(got.Data2, c.data2);
    EXPECT_EQ(got.Offset, host.sampleOffset);
    // Fields that a note does not use must hold neutral values, since they travel with the event.
    EXPECT_EQ(got.Bend, 0);
    EXPECT_EQ(got.SysEx, nullptr);
  }
}

// The block has 512 samples, so offsets 0 to 511 can be published. The list is out of order on
// purpose and holds one event of another type, one past the end and one before the start.
TEST(ProcessInputEvents, PublishesTheBlocksNotesInOffsetOrder) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 512);
  testhost::FakeEventList events({
      testhost::noteOnEvent(30, 0, 62, 1.0f),
      testhost::noteOnEvent(10, 0, 60, 1.0f),
      hostEventOfType(abi::kDataEvent, 5),
      testhost::noteOffEvent(10, 0, 61, 0.0f),  // after the earlier one at 10
      testhost::noteOnEvent(600, 0, 63, 1.0f),  // beyond the block
      testhost::noteOnEvent(-1, 0, 64, 1.0f),
      testhost::noteOnEvent(511, 0, 65, 1.0f),
  });
  block.data.inputEvents = events.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());

  // Seven events go in and the data event is dropped at conversion, leaving six. The offsets -1
  // and 600 are filtered later, when the range of the run is published.
  EXPECT_EQ(rig.core->blockEvents.size(), 6u);  // collected, also those never published
  const std::vector<midi::Event>& seen = rig.processor->runs.at(0).events;
  ASSERT_EQ(seen.size(), 4u);
  // Notes 60 and 61 share offset 10 and must keep the host's order. An unstable sort could swap
  // them, which matters when a note-off and a note-on fall on the same sample.
  const uint8_t notes[] = {60, 61, 62, 65};
  const int32_t offsets[] = {10, 10, 30, 511};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Data1, notes[i]) << i;
    EXPECT_EQ(seen[i].Offset, offsets[i]) << i;
  }
}

TEST(ProcessInputEvents, SkipsWhatTheHostListCannotDeliver) {
  // Copied into a local so that the table lives as long as the cases that point to it; the helper
  // returns a temporary.
  const abi::IEventListVtbl withoutGetEvent = *testhost::TableWithout(testhost::FakeEventList::table(), {4}).get();
  struct Case {
    const char* name;
    std::function<void(testhost::FakeEventList&)> change;
    bool withList;
    size_t published;
  };
  // Each failure costs only what it touches: a failing second event leaves the two around it, and
  // a reported count of 1 limits the walk to the first of three. A negative count or a missing
  // function table yields no events and still no error for the block.
  const Case cases[] = {
      {"all delivered", [](testhost::FakeEventList&) {}, true, 3},
      {"second fails", [](testhost::FakeEventList& l) { l.failEvent[1] = abi::kResultFalse; }, true, 2},
      {"count -1", [](testhost::FakeEventList& l) { l.reportedCount = -1; }, true, 0},
      {"count short", [](testhost::FakeEventList& l) { l.reportedCount = 1; }, true, 1},
      {"no getEvent slot", [&](testhost::FakeEventList& l) { l.useTable(&withoutGetEvent); }, true, 0},
      {"no table", [](testhost::FakeEventList& l) { l.useTable(nullptr); }, true, 0},
      {"no list", [](testhost::FakeEventList&) {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig<RecordingProcessor> rig = stereoRig();
    HostBlock block({2}, {2}, 64);
    testhost::FakeEventList events({
        testhost::noteOnEvent(1, 0, 60, 1.0f),
        testhost::noteOnEvent(2, 0, 61, 1.0f),
        testhost::noteOnEvent(3, 0, 62, 1.0f),
    });
    c.change(events);
    block.data.inputEvents = c.withList ? events.get() : nullptr;
    // The block has to succeed in all these cases, because trouble in the event list must not
    // silence the audio.
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    EXPECT_EQ(rig.processor->runs.at(0).events.size(), c.published);
  }
}

// The second block passes no list at all, so the reset must not depend on there being a list to
// read.
TEST(ProcessInputEvents, EveryBlockStartsWithoutEvents) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 64);
  testhost::FakeEventList events({testhost::noteOnEvent(1, 0, 60, 1.0f)});
  block.data.inputEvents = events.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  block.data.inputEvents = nullptr;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  EXPECT_EQ(rig.processor->runs.at(0).events.size(), 1u);
  EXPECT_TRUE(rig.processor->runs.at(1).events.empty());
  // This vector belongs to the component and not to the context, so clearing the context's events
  // alone would leave the old note here.
  EXPECT_TRUE(rig.core->blockEvents.empty());
}

// --- parameter points

TEST(ProcessParameterPoints, AFullBufferCoalescesIntoTheNewestChangeOfTheIdOrDrops) {
  // Once the buffer is full, a further point either overwrites the newest stored change of the
  // same id or is lost. The counters in the context tell which of the two happened.
  Rig<RecordingProcessor> rig = stereoRig(128);
  ASSERT_EQ(rig.context().ParameterChangeCapacity(), 128);
  HostBlock block({2}, {2}, 128);
  // Builds points at consecutive offsets, so up to the full buffer each offset equals the arrival
  // position.
  const auto points = [](int32_t from, int32_t count) {
    std::vector<testhost::FakePoint> list;
    for (int32_t i = 0; i < count; ++i) list.push_back({from + i, 0.5});
    return list;
  };
  // Arrival positions: 0..4 id 10, 5 id 3, 6..89 id 11, 90 id 3, 91..127 id 12.
  testhost::FakeParameterChanges changes;
  // The first five additions hold 5 + 1 + 84 + 1 + 37 = 128 points, exactly the capacity, so the
  // next point is the first that finds no room.
  changes.add(10, points(0, 5));
  // Id 3 is stored twice, early and late, so the test can tell whether the newer entry was
  // replaced or just the first one found.
  changes.add(3, {{5, 0.1}});
  changes.add(11, points(6, 84));
  changes.add(3, {{90, 0.2}});
  changes.add(12, points(91, 37));
  changes.add(3, {{100, 0.77}});  // full: replaces the one at position 90
  changes.add(4, {{7, 0.9}});     // full and none of id 4 stored: dropped
  block.data.inputParameterChanges = changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());

  const process::Context& ctx = rig.context();
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 1);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 1);
  std::span<const process::ParameterChange> stored = ctx.GetParameterChanges();
  // Coalescing replaces an entry, so the number stored stays at the capacity.
  ASSERT_EQ(stored.size(), 128u);
  std::vector<std::pair<int64_t, double>> ofId3;
  for (const process::ParameterChange& c : stored) {
    if (c.ParamID == 3) ofId3.push_back({c.SampleOffset, c.Value});
    EXPECT_NE(c.ParamID, 4u);
  }
  // The change at offset 5 survives untouched, while the one at 90 has taken over both the offset
  // and the value of the late point.
  EXPECT_EQ(ofId3, (std::vector<std::pair<int64_t, double>>{{5, 0.1}, {100, 0.77}}));
}

// The context keeps the raw points: offsets outside the 64-sample block and values outside 0 to 1
// are neither clamped nor dropped. Code that reads them has to expect this.
TEST(ProcessParameterPoints, StoresValuesAndOffsetsAsTheHostGivesThem) {
  Rig<RecordingProcessor> rig = stereoRig();
  HostBlock block({2}, {2}, 64);
  testhost::FakeParameterChanges changes{{1, {{9999, 1.7}, {-3, -0.5}}},
                                         {2, {{0, std::numeric_limits<double>::quiet_NaN()}}}};
  block.data.inputParameterChanges = changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  std::span<const process::ParameterChange> stored = rig.context().GetParameterChanges();
  ASSERT_EQ(stored.size(), 3u);
  // The host gave 9999 before -3. The order -3, 0, 9999 comes from the sort that runs before the
  // sample-accurate walk.
  EXPECT_EQ(stored[0].SampleOffset, -3);
  EXPECT_EQ(stored[0].Value, -0.5);
  EXPECT_EQ(stored[1].ParamID, 2u);
  // NaN compares unequal to itself, so EXPECT_EQ could not confirm it.
  EXPECT_TRUE(std::isnan(stored[1].Value));
  EXPECT_EQ(stored[2].SampleOffset, 9999);
  EXPECT_EQ(stored[2].Value, 1.7);
}

TEST(ProcessParameterPoints, SkipsWhatTheHostListCannotDeliver) {
  const abi::IParameterChangesVtbl withoutData =
      *testhost::TableWithout(testhost::FakeParameterChanges::table(), {4}).get();
  // Lacks only getPoint, so the queue still reports its id and count and the failure appears at
  // each single point.
  const abi::IParamValueQueueVtbl withoutGetPoint =
      *testhost::TableWithout(testhost::FakeParamValueQueue::table(), {5}).get();
  struct Case {
    const char* name;
    std::function<void(testhost::FakeParameterChanges&)> change;
    bool withList;
    std::vector<uint32_t> ids;  // in sorted order
  };
  // The ids follow the offsets: id 1 at 0, id 2 at 10, id 1 at 20 give 1, 2, 1. A refused first
  // point leaves 2, 1, a missing second queue leaves 1, 1, and a first queue that delivers nothing
  // leaves just 2. A point count of 5 on a queue with one point adds nothing, since the extra
  // reads fail and are skipped.
  const Case cases[] = {
      {"all delivered", [](testhost::FakeParameterChanges&) {}, true, {1, 2, 1}},
      {"a point the host refuses",
       [](testhost::FakeParameterChanges& c) { c.queue(0).points[0].result = abi::kResultFalse; },
       true,
       {2, 1}},
      {"a missing queue", [](testhost::FakeParameterChanges& c) { c.missingQueues.insert(1); }, true, {1, 1}},
      {"queue count -1", [](testhost::FakeParameterChanges& c) { c.reportedCount = -1; }, true, {}},
      {"point count -1", [](testhost::FakeParameterChanges& c) { c.queue(0).reportedCount = -1; }, true, {2}},
      {"point count beyond the points",
       [](testhost::FakeParameterChanges& c) { c.queue(1).reportedCount = 5; },
       true,
       {1, 2, 1}},
      {"no getParameterData slot", [&](testhost::FakeParameterChanges& c) { c.useTable(&withoutData); }, true, {}},
      {"no getPoint slot",
       [&](testhost::FakeParameterChanges& c) { c.queue(0).useTable(&withoutGetPoint); },
       true,
       {2}},
      {"no list", [](testhost::FakeParameterChanges&) {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig<RecordingProcessor> rig = stereoRig();
    HostBlock block({2}, {2}, 64);
    testhost::FakeParameterChanges changes{{1, {{0, 0.1}, {20, 0.3}}}, {2, {{10, 0.2}}}};
    // Applied before the list is handed to the block; the cases break the list or one of its
    // queues, never the block itself.
    c.change(changes);
    block.data.inputParameterChanges = c.withList ? changes.get() : nullptr;
    ASSERT_TRUE(rig.core->Process(&block.data).ok());
    std::vector<uint32_t> ids;
    for (const process::ParameterChange& change : rig.context().GetParameterChanges()) ids.push_back(change.ParamID);
    EXPECT_EQ(ids, c.ids);
  }
}

// Overfills the buffer in one block and sends no list in the next. The changes and both counters
// must start again at zero, so the numbers describe a single block and do not add up over time.
TEST(ProcessParameterPoints, EveryBlockStartsWithEmptyChangesAndCounters) {
  Rig<RecordingProcessor> rig = stereoRig(128);
  HostBlock block({2}, {2}, 64);
  testhost::FakeParameterChanges changes;
  std::vector<testhost::FakePoint> many;
  // 130 points of one id against room for 128: the last two coalesce. The offsets wrap at 64 to
  // stay inside the block, which does not affect how many are stored.
  for (int32_t i = 0; i < 130; ++i) many.push_back({i % 64, 0.5});
  changes.add(1, many);
  // Arrives at a full buffer that holds no change of id 2, so there is nothing to overwrite and it
  // is the one dropped.
  changes.add(2, {{0, 0.5}});
  block.data.inputParameterChanges = changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  EXPECT_EQ(rig.context().CoalescedParameterChanges(), 2);
  EXPECT_EQ(rig.context().DroppedParameterChanges(), 1);

  // Without a list collectParameterChanges returns at once, so the reset has to come from
  // prepareContext.
  block.data.inputParameterChanges = nullptr;
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  EXPECT_FALSE(rig.context().HasParameterChanges());
  EXPECT_EQ(rig.context().CoalescedParameterChanges(), 0);
  EXPECT_EQ(rig.context().DroppedParameterChanges(), 0);
}

}  // namespace
}  // namespace plexa::plugin
