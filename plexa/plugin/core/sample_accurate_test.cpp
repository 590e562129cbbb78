// Sample-accurate processing: chunk boundaries, what each chunk sees, the
// context put back after every chunk (also when the processor throws),
// parameter changes between chunks, and output notes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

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
using Timeline = std::vector<std::string>;

// NaN compares unequal to everything, itself included, so a test that feeds it in checks with
// isnan or looks for the text NaN in the timeline.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One scripted automation point. The offset counts samples from the block's start and may be
// negative or past its end; the value is passed on raw, so it may also lie outside 0..1 or be
// non-finite.
struct Point {
  uint32_t id;
  int32_t offset;
  double value;
};

// Each point in a queue of its own, in the given order.
void addPoints(testhost::FakeParameterChanges& changes, const std::vector<Point>& points) {
  // One queue per point lets the same id appear several times and keeps the arrival order
  // independent of the offsets.
  for (const Point& p : points) changes.add(p.id, {{p.offset, p.value}});
}

// A stereo component whose processor has parameters 1 to 4 (default 0) and
// names its runs by their range in the block.
struct StereoBlock {
  // Members are built in declaration order, so rig and block exist before the body wires them
  // together. A block longer than 8192 samples needs a larger maxBlockSize as well.
  explicit StereoBlock(int32_t samples, std::shared_ptr<bus::Configuration> buses = testing::effectStereo(),
                       int32_t maxBlockSize = 8192)
      : rig(testing::startedRig<RecordingProcessor>(maxBlockSize, 48000, std::move(buses))), block({2}, {2}, samples) {
    for (uint32_t id = 1; id <= 4; ++id) rig.processor->addParameter(id, base::format("P%d", id));
    // Run names count from the first output sample, so a chunk whose output starts 100 samples
    // further on is named from 100.
    rig.processor->origin = block.out(0, 0);
    // The list is attached while still empty and filled later by addPoints. Processing does not
    // use it up: a second process() on the same object plays the same points again.
    block.data.inputParameterChanges = changes.get();
  }

  base::Error process() { return rig.core->Process(&block.data); }
  RecordingProcessor& proc() { return *rig.processor; }
  // Reads the parameter itself, not the processor's reports, so it shows a value even when nothing
  // was reported as automation.
  double value(uint32_t id) { return rig.processor->GetParameters()->Get(id)->GetNormalized(); }

  Rig<RecordingProcessor> rig;
  HostBlock block;
  testhost::FakeParameterChanges changes;
};

// Changes are ordered by offset, and those with equal offsets stay in arrival order. An offset
// inside the block starts a new chunk, one at or below 0 is applied before the first run, and one
// at or past the length after the last. Points at 50, 200 and 50 in 256 samples thus give the runs
// 0-50, 50-200 and 200-256, with both changes at 50 applied between the first two.
TEST(SampleAccurate, CutsTheBlockAtEveryDistinctChangeOffset) {
  struct Case {
    const char* name;
    int32_t samples;
    std::vector<Point> points;
    Timeline timeline;
  };
  // The two empty blocks at the end differ on purpose: with changes the values are applied and the
  // processor is not run, without changes it gets a single run of length 0.
  const Case cases[] = {
      {"no changes: one run", 256, {}, {"run 0-256"}},
      {"two at 0", 256, {{1, 0, 0.25}, {2, 0, 0.5}}, {"auto 1 0.25", "auto 2 0.5", "run 0-256"}},
      {"negative, then inside",
       256,
       {{1, -3, 0.25}, {2, 100, 0.5}},
       {"auto 1 0.25", "run 0-100", "auto 2 0.5", "run 100-256"}},
      {"two negative offsets add no chunk",
       256,
       {{1, -5, 0.25}, {2, -1, 0.5}},
       {"auto 1 0.25", "auto 2 0.5", "run 0-256"}},
      {"past the end: applied after the block", 256, {{1, 300, 0.25}}, {"run 0-256", "auto 1 0.25"}},
      {"at the end", 256, {{1, 256, 0.25}}, {"run 0-256", "auto 1 0.25"}},
      {"two past the end, in offset order",
       512,
       {{1, 700, 0.5}, {2, 600, 0.25}},
       {"run 0-512", "auto 2 0.25", "auto 1 0.5"}},
      {"several at one offset keep their arrival order",
       256,
       {{1, 50, 0.25}, {2, 200, 0.5}, {3, 50, 0.75}},
       {"run 0-50", "auto 1 0.25", "auto 3 0.75", "run 50-200", "auto 2 0.5", "run 200-256"}},
      {"arrival out of offset order",
       256,
       {{1, 10, 0.25}, {2, 5, 0.5}},
       {"run 0-5", "auto 2 0.5", "run 5-10", "auto 1 0.25", "run 10-256"}},
      {"one-sample chunks",
       256,
       {{1, 1, 0.25}, {2, 2, 0.5}},
       {"run 0-1", "auto 1 0.25", "run 1-2", "auto 2 0.5", "run 2-256"}},
      {"the last sample", 256, {{1, 255, 0.25}}, {"run 0-255", "auto 1 0.25", "run 255-256"}},
      {"inside, at and past the end",
       256,
       {{1, 300, 0.125}, {2, 128, 0.25}, {3, 256, 0.5}},
       {"run 0-128", "auto 2 0.25", "run 128-256", "auto 3 0.5", "auto 1 0.125"}},
      {"empty block with changes: no run", 0, {{1, 5, 0.25}, {2, -1, 0.5}}, {"auto 2 0.5", "auto 1 0.25"}},
      {"empty block without changes: one empty run", 0, {}, {"run 0-0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new block for each case, so the parameters start at 0 and the timeline starts empty.
    StereoBlock b(c.samples);
    addPoints(b.changes, c.points);
    ASSERT_TRUE(b.process().ok());
    EXPECT_EQ(b.proc().timeline, c.timeline);
    // No case uses an id twice, so each point's value must be the final one, also for offsets
    // outside the block.
    for (const Point& p : c.points) EXPECT_EQ(b.value(p.id), p.value) << p.id;
  }
}

// A group is traced in full before any of it is applied: at offset 100 both traces come before
// both reports. The NaN at 300 is traced too but has no report after it, because non-finite values
// are not applied.
TEST(SampleAccurate, EachChangeIsTracedJustBeforeItsGroupIsApplied) {
  StereoBlock b(256);
  // Puts the observed host calls into the same list as runs and reports, so that their relative
  // order can be checked.
  b.proc().traceInTimeline = true;
  addPoints(b.changes, {{2, 300, kNaN}, {1, 100, 0.25}, {3, -7, 0.5}, {4, 100, 0.75}});
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(b.proc().timeline,
            (Timeline{"trace 3 -7 0.5", "auto 3 0.5", "run 0-100", "trace 1 100 0.25", "trace 4 100 0.75",
                      "auto 1 0.25", "auto 4 0.75", "run 100-256", "trace 2 300 NaN"}));
}

TEST(SampleAccurate, AChangeReachesItsParameterBeforeTheNextChunkRuns) {
  StereoBlock b(256);
  std::vector<double> seen;
  // The parameter is read from inside the run, so a value applied too late would show up as the
  // previous one.
  b.proc().onProcess = [&](process::Context&, size_t) { seen.push_back(b.value(2)); };
  addPoints(b.changes, {{2, 100, 0.5}, {2, 200, 0.75}});
  ASSERT_TRUE(b.process().ok());
  // The runs are 0-100, 100-200 and 200-256: the first still sees the default 0, the others the
  // value set at their start.
  EXPECT_EQ(seen, (std::vector<double>{0, 0.5, 0.75}));
}

// A chunk takes the events from its start up to, but not including, its end. The event at 100
// therefore belongs to the second chunk with offset 0, and the one at 255 becomes 255 - 100 = 155.
// The events at -1 and 256 lie outside the block and reach neither run.
TEST(SampleAccurate, EachChunkSeesItsOwnEventsShiftedToItsStart) {
  StereoBlock b(256);
  testhost::FakeEventList events({
      testhost::noteOnEvent(0, 0, 60, 1.0f),
      testhost::noteOnEvent(50, 0, 61, 1.0f),
      testhost::noteOnEvent(99, 0, 62, 1.0f),
      testhost::noteOnEvent(100, 0, 63, 1.0f),
      testhost::noteOnEvent(255, 0, 64, 1.0f),
      testhost::noteOnEvent(256, 0, 65, 1.0f),
      testhost::noteOnEvent(-1, 0, 66, 1.0f),
  });
  b.block.data.inputEvents = events.get();
  addPoints(b.changes, {{1, 100, 0.5}});
  ASSERT_TRUE(b.process().ok());
  ASSERT_EQ(b.proc().runs.size(), 2u);
  const auto notesAndOffsets = [](const std::vector<midi::Event>& list) {
    std::vector<std::pair<int, int32_t>> out;
    for (const midi::Event& e : list) out.push_back({e.Data1, e.Offset});
    return out;
  };
  using Seen = std::vector<std::pair<int, int32_t>>;
  EXPECT_EQ(notesAndOffsets(b.proc().runs[0].events), (Seen{{60, 0}, {61, 50}, {62, 99}}));
  EXPECT_EQ(notesAndOffsets(b.proc().runs[1].events), (Seen{{63, 0}, {64, 155}}));
}

// Expected views are built from the host's own pointers, so comparing them shows that a chunk
// looks into the block's buffers instead of a copy.
std::vector<View> slices(std::initializer_list<float*> channels, size_t from, size_t to) {
  std::vector<View> views;
  for (float* c : channels) views.push_back({c + from, to - from});
  return views;
}

TEST(SampleAccurate, EachChunkSeesSlicesOfTheBlocksChannelsAndBuses) {
  StereoBlock b(256);
  addPoints(b.changes, {{1, 100, 0.5}});
  ASSERT_TRUE(b.process().ok());
  ASSERT_EQ(b.proc().runs.size(), 2u);
  float* in0 = b.block.in(0, 0);
  float* in1 = b.block.in(0, 1);
  float* out0 = b.block.out(0, 0);
  float* out1 = b.block.out(0, 1);
  // Start and end of the two chunks that the change at 100 produces; the end is exclusive, so
  // their lengths are 100 and 156.
  const size_t bounds[][2] = {{0, 100}, {100, 256}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const testing::Run& run = b.proc().runs[i];
    EXPECT_EQ(run.numSamples, static_cast<int64_t>(bounds[i][1] - bounds[i][0]));
    EXPECT_EQ(run.input, slices({in0, in1}, bounds[i][0], bounds[i][1]));
    EXPECT_EQ(run.output, slices({out0, out1}, bounds[i][0], bounds[i][1]));
    ASSERT_EQ(run.inputBuses.size(), 1u);
    // With a single stereo bus on each side, the bus's channel list and the flat channel list must
    // be the same views.
    EXPECT_EQ(run.inputBuses[0], run.input);
    EXPECT_EQ(run.outputBuses[0], run.output);
  }

  // Afterwards the context holds the block again.
  process::Context& ctx = b.rig.context();
  // The context outlives the call, so slices left in it would still describe only the last chunk,
  // 100-256.
  EXPECT_EQ(ctx.NumSamples(), 256);
  EXPECT_EQ(testing::viewsOf(ctx.Input), slices({in0, in1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Output), slices({out0, out1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Buses->InputBuses[0].Channels), slices({in0, in1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Buses->OutputBuses[0].Channels), slices({out0, out1}, 0, 256));
}

TEST(SampleAccurate, ABusWithoutChannelsStaysWithoutInEveryChunk) {
  StereoBlock b(256);
  // The host now offers one channel for an input bus configured with two. Both runs see no input
  // channels at all, while the output keeps its two.
  b.block.inputs[0].numChannels = 1;
  addPoints(b.changes, {{1, 100, 0.5}});
  ASSERT_TRUE(b.process().ok());
  ASSERT_EQ(b.proc().runs.size(), 2u);
  for (const testing::Run& run : b.proc().runs) {
    EXPECT_TRUE(run.input.empty());
    // The bus entry itself must still exist, or at(0) would throw; only its channel list is empty.
    EXPECT_TRUE(run.inputBuses.at(0).empty());
    EXPECT_EQ(run.output.size(), 2u);
  }
}

// A view is cut to the part of start..end that it covers and dropped when it ends at or before
// start, so the result may hold fewer views than the input. For 290..400 the 300-sample channel
// gives 10 samples from 290 and the 50-sample one gives nothing.
TEST(SampleAccurate, SlicesOnlyViewsThatReachIntoTheChunk) {
  std::vector<float> shortChannel(50), longChannel(300);
  const std::vector<std::span<float>> views = {shortChannel, longChannel};
  struct Case {
    int64_t start, end;
    std::vector<View> want;
  };
  // 50..60 and 300..400 test the exact edge: a view whose length equals the start has no sample
  // left and is dropped, not kept as an empty view.
  const Case cases[] = {
      {0, 100, {{shortChannel.data(), 50}, {longChannel.data(), 100}}},
      {100, 200, {{longChannel.data() + 100, 100}}},
      {50, 60, {{longChannel.data() + 50, 10}}},
      {290, 400, {{longChannel.data() + 290, 10}}},
      {300, 400, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::span<float>> out;
    sliceChannels(out, views, c.start, c.end);
    EXPECT_EQ(testing::viewsOf(out), c.want) << c.start << ".." << c.end;

    // The same two views again, now in a bus each, so the flat list must gather channels across
    // buses. Only the second bus has a BusInfo; the first stays null.
    std::vector<process::BusBuffers> block(2), chunk(2);
    block[0].Channels = {views[0]};
    block[1].Channels = {views[1]};
    block[1].BusInfo = std::make_shared<const bus::Info>();
    std::vector<std::span<float>> all;
    std::vector<std::span<float>>& returned = sliceBusBuffers(chunk, block, all, c.start, c.end);
    // The result is the caller's own vector, handed back by reference rather than a new one.
    EXPECT_EQ(&returned, &all);
    EXPECT_EQ(testing::viewsOf(all), c.want);
    EXPECT_EQ(chunk[1].BusInfo, block[1].BusInfo);
    // Counts over both buses, because a dropped view leaves its bus in place with no channels.
    EXPECT_EQ(chunk[0].Channels.size() + chunk[1].Channels.size(), c.want.size());
  }
}

// --- transport

struct TransportCase {
  const char* name;
  uint32_t state;
  double tempo;
  // The three flags say which of the positions move on for the second chunk; one that does not
  // must equal the first chunk's.
  bool advancesSamples;
  bool advancesContinuous;
  bool advancesMusic;
};

// The second chunk starts 24000 samples in. At 120 bpm and 48000 Hz a beat lasts 60 / 120 × 48000
// = 24000 samples, so musical time goes from 4.0 to 5.0 and the sample positions grow by 24000.
// Nothing moves while stopped, and musical time also needs its own valid flag, a valid tempo and a
// tempo other than 0.
TEST(SampleAccurate, AdvancesAPlayingTransportToTheChunkStartAndPutsItBack) {
  constexpr uint32_t kAll = abi::kPlaying | abi::kProjectTimeMusicValid | abi::kTempoValid | abi::kBarPositionValid |
                            abi::kCycleValid | abi::kTimeSigValid | abi::kClockValid | abi::kContTimeValid;
  const TransportCase cases[] = {
      {"playing at 120 bpm", kAll, 120, true, true, true},
      {"stopped", kAll & ~abi::kPlaying, 120, false, false, false},
      {"musical time without a valid tempo", kAll & ~abi::kTempoValid, 120, true, true, false},
      {"tempo 0", kAll, 0, true, true, false},
      {"no continuous time", kAll & ~abi::kContTimeValid, 120, true, false, true},
      {"no musical time", kAll & ~abi::kProjectTimeMusicValid, 120, true, true, false},
  };
  for (const TransportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 48000 samples exceed the default maximum block size, so the maximum is raised along with the
    // length.
    StereoBlock b(48000, testing::effectStereo(), 48000);
    abi::ProcessContext& t = b.block.transport;
    t.state = c.state;
    t.projectTimeSamples = 96000;
    t.continousTimeSamples = 500000;
    t.projectTimeMusic = 4.0;
    t.barPositionMusic = 4.0;
    t.cycleStartMusic = 0;
    t.cycleEndMusic = 16;
    t.tempo = c.tempo;
    t.timeSigNumerator = 3;
    t.timeSigDenominator = 4;
    t.samplesToNextClock = 17;
    b.block.data.processContext = &t;
    addPoints(b.changes, {{1, 24000, 0.5}});
    ASSERT_TRUE(b.process().ok());
    ASSERT_EQ(b.proc().runs.size(), 2u);

    const process::TransportInfo& first = b.proc().runs[0].transport;
    const process::TransportInfo& second = b.proc().runs[1].transport;
    const process::TransportInfo& after = b.rig.context().Transport;
    // The first chunk starts at sample 0, so it must show the host's values unchanged, and so must
    // the context once the block is done.
    for (const process::TransportInfo* unmoved : {&first, &after}) {
      EXPECT_EQ(unmoved->ProjectTimeSamples, 96000);
      // A position whose valid flag is missing reads as 0, although the host struct still holds a
      // number for it.
      EXPECT_EQ(unmoved->ContinuousTimeSamples, c.state & abi::kContTimeValid ? 500000 : 0);
      EXPECT_EQ(unmoved->ProjectTimeMusic, c.state & abi::kProjectTimeMusicValid ? 4.0 : 0.0);
    }
    EXPECT_EQ(second.ProjectTimeSamples, c.advancesSamples ? 120000 : 96000);
    EXPECT_EQ(second.ContinuousTimeSamples, c.advancesContinuous ? 524000 : first.ContinuousTimeSamples);
    EXPECT_EQ(second.ProjectTimeMusic, c.advancesMusic ? 5.0 : first.ProjectTimeMusic);
    // The rest is not touched.
    EXPECT_EQ(second.BarPositionMusic, first.BarPositionMusic);
    EXPECT_EQ(second.CycleEndMusic, first.CycleEndMusic);
    EXPECT_EQ(second.Tempo, first.Tempo);
    EXPECT_EQ(second.TimeSigNumerator, first.TimeSigNumerator);
    EXPECT_EQ(second.SamplesToNextClock, 17);
    EXPECT_EQ(second.IsPlaying, first.IsPlaying);
  }
}

TEST(SampleAccurate, MusicalTimeAdvancesByTheStartOverSamplesPerBeatInDoubles) {
  // 4 + 2484 / (60 / 133 × 48000), each step rounded to a double; scaling the
  // start by the tempo first, or any 32-bit step, gives another last bit.
  StereoBlock b(4096, testing::effectStereo(), 4096);
  abi::ProcessContext& t = b.block.transport;
  t.state = abi::kPlaying | abi::kProjectTimeMusicValid | abi::kTempoValid;
  t.tempo = 133;
  t.projectTimeMusic = 4.0;
  b.block.data.processContext = &t;
  addPoints(b.changes, {{1, 2484, 0.5}});
  ASSERT_TRUE(b.process().ok());
  ASSERT_EQ(b.proc().runs.size(), 2u);
  // The hexadecimal literal spells out one exact double, about 4.1147, and EXPECT_EQ compares
  // without tolerance, so even a change in the order of the operations shows.
  EXPECT_EQ(b.proc().runs[1].transport.ProjectTimeMusic, 0x1.07577318fc505p+2);
  EXPECT_EQ(b.rig.context().Transport.ProjectTimeMusic, 4.0);
}

// The expected sums wrap modulo 2^64: max - 10 + 100 is 90 past the maximum, and since max + 1 is
// min this gives min + 89; max + 100 gives min + 99. Plain int64_t addition would be undefined
// behaviour here.
TEST(SampleAccurate, SamplePositionsNearTheTopOfTheRangeWrap) {
  StereoBlock b(256);
  b.block.transport.state = abi::kPlaying | abi::kContTimeValid;
  b.block.transport.projectTimeSamples = std::numeric_limits<int64_t>::max() - 10;
  b.block.transport.continousTimeSamples = std::numeric_limits<int64_t>::max();
  b.block.data.processContext = &b.block.transport;
  addPoints(b.changes, {{1, 100, 0.5}});
  ASSERT_TRUE(b.process().ok());
  ASSERT_EQ(b.proc().runs.size(), 2u);
  EXPECT_EQ(b.proc().runs[1].transport.ProjectTimeSamples, std::numeric_limits<int64_t>::min() + 89);
  EXPECT_EQ(b.proc().runs[1].transport.ContinuousTimeSamples, std::numeric_limits<int64_t>::min() + 99);
}

// --- a processor that throws

TEST(SampleAccurate, AThrowingProcessorStillGetsTheBlockPutBack) {
  StereoBlock b(256);
  b.block.transport.state = abi::kPlaying;
  b.block.transport.projectTimeSamples = 1000;
  b.block.data.processContext = &b.block.transport;
  // The run index starts at 0, so the failure comes in the middle chunk, 100-200, with the context
  // cut to that chunk and the transport moved on.
  b.proc().onProcess = [](process::Context&, size_t run) {
    if (run == 1) throw std::runtime_error("processor failed");
  };
  addPoints(b.changes, {{1, 100, 0.25}, {2, 200, 0.5}});
  // The exception passes through Process to the caller; it is not turned into an error result.
  EXPECT_THROW((void)b.process(), std::runtime_error);
  // The failing run is recorded before it throws. The change at 200 is not applied, because the
  // rest of the block is abandoned.
  EXPECT_EQ(b.proc().timeline, (Timeline{"run 0-100", "auto 1 0.25", "run 100-200"}));
  // 1000 + 100 shows that the transport really had been advanced when the exception came, so the
  // checks below test a real restore.
  ASSERT_EQ(b.proc().runs.at(1).transport.ProjectTimeSamples, 1100);

  process::Context& ctx = b.rig.context();
  float* in0 = b.block.in(0, 0);
  float* in1 = b.block.in(0, 1);
  float* out0 = b.block.out(0, 0);
  float* out1 = b.block.out(0, 1);
  EXPECT_EQ(ctx.NumSamples(), 256);
  EXPECT_EQ(ctx.Transport.ProjectTimeSamples, 1000);
  EXPECT_EQ(testing::viewsOf(ctx.Input), slices({in0, in1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Output), slices({out0, out1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Buses->InputBuses[0].Channels), slices({in0, in1}, 0, 256));
  EXPECT_EQ(testing::viewsOf(ctx.Buses->OutputBuses[0].Channels), slices({out0, out1}, 0, 256));

  // The next block runs as if nothing had happened.
  b.proc().onProcess = nullptr;
  // Only the timeline is cleared. The recorded runs keep growing, which is why the last checks use
  // back().
  b.proc().timeline.clear();
  // The change list is still attached, so both points are applied again and the block is cut into
  // three.
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(b.proc().timeline, (Timeline{"run 0-100", "auto 1 0.25", "run 100-200", "auto 2 0.5", "run 200-256"}));
  EXPECT_EQ(b.proc().runs.back().input, slices({in0, in1}, 200, 256));
  EXPECT_EQ(b.proc().runs.back().transport.ProjectTimeSamples, 1200);
}

// --- applying changes

TEST(SampleAccurate, AutomationIsClampedAndNonFiniteValuesAreIgnored) {
  struct Case {
    const char* name;
    uint32_t id;
    double value;
    double stored;  // parameter 1 afterwards (it starts at 0.5)
    bool reported;
    // Compared only when reported is true; the zeros in the other rows are placeholders.
    double reportedValue;
  };
  const Case cases[] = {
      {"inside", 1, 0.3, 0.3, true, 0.3},
      {"above 1", 1, 1.7, 1.0, true, 1.0},
      {"below 0", 1, -0.5, 0.0, true, 0.0},
      {"NaN", 1, kNaN, 0.5, false, 0},
      {"+Inf", 1, std::numeric_limits<double>::infinity(), 0.5, false, 0},
      {"-Inf", 1, -std::numeric_limits<double>::infinity(), 0.5, false, 0},
      {"unregistered id", 99, 0.3, 0.5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StereoBlock b(64);
    // Starting at 0.5 keeps the outcomes apart: an ignored value leaves 0.5, while one clamped or
    // reset would leave 0 or 1.
    b.rig.processor->GetParameters()->Get(1)->SetNormalized(0.5);
    addPoints(b.changes, {{c.id, 10, c.value}});
    ASSERT_TRUE(b.process().ok());
    EXPECT_EQ(b.value(1), c.stored);
    // An ignored value and an unknown id give no report at all, not a report with a corrected
    // value.
    ASSERT_EQ(b.proc().automation.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(b.proc().automation[0].id, c.id);
      EXPECT_EQ(b.proc().automation[0].value, c.reportedValue);
    }
    // The observer sees every change as collected.
    std::vector<testing::ObservedCall> traced = b.proc().callsNamed(hostcall::kAudioProcessParameter);
    // Tracing comes before clamping and filtering, so even the NaN and the change for the
    // unregistered id 99 are seen, with their raw values.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].Int, (std::array<int64_t, 3>{c.id, 10, 0}));
    // NaN needs the second half of the condition, since it never equals itself.
    EXPECT_TRUE(traced[0].Float == c.value || (std::isnan(c.value) && std::isnan(traced[0].Float)));
  }
}

// Without the automation capability the values still reach the parameters.
class PlainProcessor : public testing::TestProcessor {
 public:
  using TestProcessor::TestProcessor;
};

TEST(SampleAccurate, ProcessorsWithoutTheAutomationCapabilityStillSeeTheValues) {
  // StereoBlock is tied to RecordingProcessor, so the setup is done by hand here.
  auto rig = testing::startedRig<PlainProcessor>(512, 48000, testing::effectStereo());
  std::shared_ptr<param::Parameter> p = rig.processor->addParameter(1, "Gain");
  HostBlock block({2}, {2}, 64);
  testhost::FakeParameterChanges changes{{1, {{10, 1.5}}}};
  block.data.inputParameterChanges = changes.get();
  ASSERT_TRUE(rig.core->Process(&block.data).ok());
  // The raw 1.5 is clamped to 1.0 on this path too.
  EXPECT_EQ(p->GetNormalized(), 1.0);
  // The change at 10 still cuts the 64 samples into 0-10 and 10-64, hence two calls.
  EXPECT_EQ(rig.processor->processCalls, 2);
}

// The counterpart of StereoBlock for a processor with factory programs. Parameter 100 selects the
// program, and parameter 5 is an ordinary one to set beside it.
struct ProgramBlock {
  ProgramBlock()
      : rig(testing::startedRig<testing::RecordingProgramProcessor>(8192, 48000, testing::effectStereo())),
        block({2}, {2}, 256) {
    rig.processor->addParameter(5, "Drive");
    rig.processor->origin = block.out(0, 0);
    block.data.inputParameterChanges = changes.get();
  }
  // The plain value of the program parameter is the program's index.
  double program() { return rig.core->factoryProgramState()->parameter().GetPlain(); }

  Rig<testing::RecordingProgramProcessor> rig;
  HostBlock block;
  testhost::FakeParameterChanges changes;
};

// Within the group at offset 10 the program is applied first although it arrived second, so a
// parameter change at the same offset lands on top of it. The NaN at 200 selects nothing, yet its
// offset still splits the block into 10-200 and 200-256.
TEST(SampleAccurate, ProgramChangesOfAGroupComeFirstAndAreNotReportedAsAutomation) {
  ProgramBlock b;
  // Program 2 of 5 is 0.5 normalised; it arrives after the other change.
  addPoints(b.changes, {{5, 10, 0.25}, {100, 10, 0.5}, {100, 200, kNaN}});
  ASSERT_TRUE(b.rig.core->Process(&b.block.data).ok());
  EXPECT_EQ(b.rig.processor->timeline, (Timeline{"run 0-10", "program 2", "auto 5 0.25", "run 10-200", "run 200-256"}));
  EXPECT_EQ(b.program(), 2);
}

// 0.75 of the range 0..4 is program 3. It is held back until the next Process call and applied
// there before the first run.
TEST(SampleAccurate, APendingProgramIsAppliedBeforeTheBlockRuns) {
  ProgramBlock b;
  ASSERT_TRUE(b.rig.core->SetParamNormalized(100, 0.75).ok());  // processing is on: it waits
  EXPECT_TRUE(b.rig.processor->timeline.empty());
  ASSERT_TRUE(b.rig.core->Process(&b.block.data).ok());
  EXPECT_EQ(b.rig.processor->timeline, (Timeline{"program 3", "run 0-256"}));
  EXPECT_EQ(b.program(), 3);
}

// --- output notes

midi::Event outEvent(midi::EventType type, int32_t offset, uint8_t channel, uint8_t data1, uint8_t data2) {
  midi::Event e;
  e.Type = type;
  e.Offset = offset;
  e.Channel = channel;
  e.Data1 = data1;
  e.Data2 = data2;
  return e;
}

// Note-ons and note-offs in one flat shape, so a whole list can be compared at once.
struct SentNote {
  int32_t offset;
  uint16_t type;
  int16_t channel, pitch;
  float velocity;
  // Velocities are compared exactly, so expected values are written as the division by 127.0f
  // instead of a rounded decimal.
  bool operator==(const SentNote&) const = default;
};

std::vector<SentNote> sentNotes(const testhost::FakeEventList& list) {
  std::vector<SentNote> notes;
  for (const abi::Event& e : list.added) {
    // The note data is read from the member that matches the type; anything but a note-on is taken
    // as a note-off.
    if (e.type == abi::kNoteOnEvent)
      notes.push_back({e.sampleOffset, e.type, e.noteOn.channel, e.noteOn.pitch, e.noteOn.velocity});
    else
      notes.push_back({e.sampleOffset, e.type, e.noteOff.channel, e.noteOff.pitch, e.noteOff.velocity});
  }
  return notes;
}

// Adds an event output bus and a host list to StereoBlock, so that notes queued by the processor
// have somewhere to go.
struct NoteBlock : StereoBlock {
  NoteBlock() : StereoBlock(256, testing::stereoWithNoteOutput()) { block.data.outputEvents = hostNotes.get(); }
  // Every run queues the events that `queue` lists for it.
  void queueOnRun(std::vector<std::vector<midi::Event>> perRun) {
    // The list is moved into the callback, which outlives this call. Runs beyond the end of the
    // list queue nothing.
    proc().onProcess = [perRun = std::move(perRun)](process::Context& ctx, size_t run) {
      if (run < perRun.size())
        for (const midi::Event& e : perRun[run]) ctx.Events().Output().Add(e);
    };
  }
  // Shows what is still in the processor's output queue after a block: empty once the core has
  // drained it, whether or not the host took the notes.
  std::vector<midi::Event> queuedOutput() {
    std::vector<midi::Event> list;
    rig.context().AppendOutputEvents(list);
    return list;
  }

  testhost::FakeEventList hostNotes;
};

TEST(OutputNotes, SendsTheChunksNoteOnsAndNoteOffsShiftedToTheBlock) {
  using T = midi::EventType;
  NoteBlock b;
  addPoints(b.changes, {{1, 100, 0.5}, {2, 200, 0.5}});
  // The second run covers 100-200, so its offsets 0, 10 and 99 become 100, 110 and 199. Its other
  // events are dropped: offsets -1 and 100 lie outside the chunk, pitch 128, velocities 128 and
  // 200 and channel 16 are out of range, and the last three are not notes.
  b.queueOnRun({
      {outEvent(T::NoteOn, 5, 0, 60, 100)},
      {
          outEvent(T::NoteOn, 10, 1, 61, 64),
          outEvent(T::NoteOff, 0, 15, 127, 127),
          outEvent(T::NoteOn, 99, 2, 62, 0),
          outEvent(T::NoteOn, 100, 0, 63, 1),  // at the chunk's length
          outEvent(T::NoteOn, -1, 0, 64, 1),
          outEvent(T::NoteOn, 20, 0, 128, 1),
          outEvent(T::NoteOn, 20, 0, 65, 200),
          outEvent(T::NoteOff, 20, 0, 66, 128),
          outEvent(T::NoteOn, 20, 16, 67, 1),
          outEvent(T::ControlChange, 20, 0, 7, 100),
          outEvent(T::PolyPressure, 20, 0, 68, 10),
          outEvent(T::ProgramChange, 20, 0, 3, 0),
      },
  });
  ASSERT_TRUE(b.process().ok());
  // Notes go out in offset order, so the note-off queued second comes before the note-on at 110. A
  // note-on with velocity 0 stays a note-on.
  EXPECT_EQ(sentNotes(b.hostNotes), (std::vector<SentNote>{
                                        {5, abi::kNoteOnEvent, 0, 60, 100 / 127.0f},
                                        {100, abi::kNoteOffEvent, 15, 127, 1.0f},
                                        {110, abi::kNoteOnEvent, 1, 61, 64 / 127.0f},
                                        {199, abi::kNoteOnEvent, 2, 62, 0.0f},
                                    }));
  // The dropped events leave the queue as well, so none can turn up in a later block.
  EXPECT_TRUE(b.queuedOutput().empty());
}

// Offsets at the ends of the host's 32-bit range, on the way in and out of
// a chunk that does not start at 0.
TEST(OutputNotes, OffsetsAtTheEndsOfThe32BitRangeStayOutsideEveryChunk) {
  using T = midi::EventType;
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  NoteBlock b;
  // The extreme offsets act like any others outside the block: one change before the first run,
  // one after the last, and only the 100 cuts.
  addPoints(b.changes, {{1, kMin, 0.25}, {2, 100, 0.5}, {3, kMax, 0.75}});
  testhost::FakeEventList events({
      testhost::noteOnEvent(kMin, 0, 60, 1.0f),
      testhost::noteOnEvent(kMax, 0, 61, 1.0f),
      testhost::noteOnEvent(kMin + 99, 0, 62, 1.0f),
      testhost::noteOnEvent(100, 0, 63, 1.0f),
      testhost::noteOnEvent(255, 0, 64, 1.0f),
  });
  b.block.data.inputEvents = events.get();
  // In the second run, which starts at 100 and is 156 long, kMax - 99 + 100 is one more than 32
  // bits can hold, so a wrapped sum would turn negative. 155 is the last valid offset and 156 is
  // already outside.
  b.queueOnRun({
      {outEvent(T::NoteOn, kMax, 0, 70, 1), outEvent(T::NoteOn, kMin, 0, 71, 1)},
      {
          outEvent(T::NoteOn, kMin, 0, 72, 1),
          outEvent(T::NoteOn, kMax, 0, 73, 1),
          outEvent(T::NoteOn, kMax - 99, 0, 74, 1),
          outEvent(T::NoteOff, 155, 0, 75, 1),
          outEvent(T::NoteOff, 156, 0, 76, 1),
      },
  });
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(b.proc().timeline, (Timeline{"auto 1 0.25", "run 0-100", "auto 2 0.5", "run 100-256", "auto 3 0.75"}));
  ASSERT_EQ(b.proc().runs.size(), 2u);
  // kMin + 99 is the risky input: less the second chunk's start of 100 it would wrap to kMax in 32
  // bits. It must reach neither chunk.
  EXPECT_TRUE(b.proc().runs[0].events.empty());
  ASSERT_EQ(b.proc().runs[1].events.size(), 2u);
  EXPECT_EQ(b.proc().runs[1].events[0].Offset, 0);
  EXPECT_EQ(b.proc().runs[1].events[1].Offset, 155);
  EXPECT_EQ(sentNotes(b.hostNotes), (std::vector<SentNote>{{255, abi::kNoteOffEvent, 0, 75, 1 / 127.0f}}));
}

TEST(OutputNotes, AWholeBlockRunSendsFromOffsetZero) {
  NoteBlock b;
  // In a run over all 256 samples, 255 is the last offset sent and 256 is dropped.
  b.queueOnRun({{outEvent(midi::EventType::NoteOff, 255, 3, 40, 0), outEvent(midi::EventType::NoteOn, 256, 3, 41, 1)}});
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(sentNotes(b.hostNotes), (std::vector<SentNote>{{255, abi::kNoteOffEvent, 3, 40, 0.0f}}));
}

TEST(OutputNotes, NothingIsSentWithoutAListOrAnActiveNoteBusAndTheQueueWaits) {
  struct Case {
    const char* name;
    std::function<void(NoteBlock&)> change;
  };
  // ActivateBus takes media type 1 (event), direction 1 (output) and index 0, which is the note
  // bus. An ASSERT inside the lambda ends only the lambda, not the test.
  const Case cases[] = {
      {"note bus inactive", [](NoteBlock& b) { ASSERT_TRUE(b.rig.core->ActivateBus(1, 1, 0, false).ok()); }},
      {"no host list", [](NoteBlock& b) { b.block.data.outputEvents = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoteBlock b;
    c.change(b);
    b.queueOnRun({{outEvent(midi::EventType::NoteOn, 5, 0, 60, 100)}});
    ASSERT_TRUE(b.process().ok());
    EXPECT_EQ(b.hostNotes.addEventCalls, 0);
    // When notes cannot be sent the queue is left as it is, not drained.
    ASSERT_EQ(b.queuedOutput().size(), 1u);
    // The next block starts from an empty queue.
    b.queueOnRun({});
    ASSERT_TRUE(b.process().ok());
    EXPECT_TRUE(b.queuedOutput().empty());
  }
}

TEST(OutputNotes, AProcessorWithoutANoteBusSendsNothing) {
  // This bus configuration has no event output, so the host's list is ignored even though it is
  // there and the processor queues a valid note.
  StereoBlock b(256);
  testhost::FakeEventList hostNotes;
  b.block.data.outputEvents = hostNotes.get();
  b.proc().onProcess = [](process::Context& ctx, size_t) {
    ctx.Events().Output().Add(outEvent(midi::EventType::NoteOn, 5, 0, 60, 100));
  };
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(hostNotes.addEventCalls, 0);
}

TEST(OutputNotes, ANoteTheHostRefusesIsLost) {
  NoteBlock b;
  // Makes the host's addEvent answer failure, while its calls are still counted.
  b.hostNotes.addResult = abi::kResultFalse;
  addPoints(b.changes, {{1, 100, 0.5}});
  b.queueOnRun({{outEvent(midi::EventType::NoteOn, 5, 0, 60, 100)}, {}});
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(b.hostNotes.addEventCalls, 1);  // not sent again after the second chunk
  // The queue is emptied even though the host took nothing.
  EXPECT_TRUE(b.queuedOutput().empty());
}

TEST(OutputNotes, AListWithoutAddEventIsLeftAlone) {
  NoteBlock b;
  // Slot 5 of the table is addEvent, after the three base interface methods, getEventCount and
  // getEvent. The table must stay alive until processing is done, because the list only points to
  // it.
  testhost::TableWithout noAdd(testhost::FakeEventList::table(), {5});
  b.hostNotes.useTable(noAdd.get());
  b.queueOnRun({{outEvent(midi::EventType::NoteOn, 5, 0, 60, 100)}});
  ASSERT_TRUE(b.process().ok());
  EXPECT_EQ(b.hostNotes.addEventCalls, 0);
  // Unlike the case with no list at all, the queue is drained here and the note is lost.
  EXPECT_TRUE(b.queuedOutput().empty());
}

}  // namespace
}  // namespace plexa::plugin
