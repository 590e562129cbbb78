/*
 * Checks a Context built by NewContext through its public calls, mostly against small tables of
 * inputs and wanted results. Parameter changes are followed from adding, through coalescing or
 * dropping once the buffer is full, to sorting, applying and resetting. Sort results are compared
 * with std::stable_sort over the same changes in arrival order. FullChangeBuffer gives its tests a
 * context already at capacity, plus a copy of the contents to compare with afterwards. The
 * remaining tests cover block length, clearing, event queues, moving, bus contexts and the tempo
 * arithmetic of TransportInfo.
 */
#include "plexa/framework/process/context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "plexa/framework/param/builder.h"

namespace plexa::process {
namespace {

// Copies the changes out of the context's view, so a result taken before a sort, a coalesced
// change or a reset keeps its old contents for comparison.
std::vector<ParameterChange> changesOf(const Context& ctx) {
  std::span<const ParameterChange> view = ctx.GetParameterChanges();
  return {view.begin(), view.end()};
}

// The work and temp buffers take the block size as it is, with a negative size counting as 0,
// while the change capacity is held between 128 and 16384. A block size of 16385 therefore gets
// 16385 work samples but room for only 16384 changes.
TEST(Context, NewContextSizesItsBuffers) {
  struct Case {
    int64_t maxBlockSize;
    size_t workSamples;
    int64_t changeCapacity;
  };
  // The rows sit on both sides of each capacity limit: 127, 128 and 129 around the lower one,
  // 16384 and 16385 around the upper one.
  constexpr Case kCases[] = {
      {-5, 0, 128},       {0, 0, 128},         {100, 100, 128},       {127, 127, 128},   {128, 128, 128},
      {129, 129, 129},    {512, 512, 512},     {8192, 8192, 8192},    {16384, 16384, 16384},
      {16385, 16385, 16384}, {100000, 100000, 16384},
  };
  for (const Case& c : kCases) {
    Context ctx = NewContext(c.maxBlockSize, nullptr);
    EXPECT_EQ(ctx.WorkBuffer().size(), c.workSamples) << c.maxBlockSize;
    EXPECT_EQ(ctx.TempBuffer().size(), c.workSamples) << c.maxBlockSize;
    // all_of is true for an empty range, so the rows with no work samples pass here as well.
    EXPECT_TRUE(std::all_of(ctx.WorkBuffer().begin(), ctx.WorkBuffer().end(), [](float x) { return x == 0; }));
    EXPECT_EQ(ctx.ParameterChangeCapacity(), c.changeCapacity) << c.maxBlockSize;
    EXPECT_FALSE(ctx.HasParameterChanges());
  }
}

TEST(Context, NewContextStartsEmpty) {
  Context ctx = NewContext(256, param::NewRegistry());
  EXPECT_TRUE(ctx.Input.empty());
  EXPECT_TRUE(ctx.Output.empty());
  EXPECT_EQ(ctx.SampleRate, 0);
  EXPECT_EQ(ctx.Buses, nullptr);
  EXPECT_EQ(ctx.NumSamples(), 0);
  EXPECT_FALSE(ctx.Transport.IsPlaying);
  EXPECT_EQ(ctx.Transport.Tempo, 0);
  EXPECT_EQ(ctx.Transport.ProjectTimeSamples, 0);
  EXPECT_FALSE(ctx.Transport.HasTempo);
  EXPECT_TRUE(ctx.SampleIn().empty());
  // The capacities are checked as lower bounds, because a vector may hold more room than was
  // reserved.
  EXPECT_GE(ctx.SampleIn().capacity(), 32u);
  EXPECT_GE(ctx.SampleOut().capacity(), 32u);
  EXPECT_TRUE(ctx.EventScratch().empty());
  EXPECT_GE(ctx.EventScratch().capacity(), 64u);
  EXPECT_GE(ctx.DispatchScratch().capacity(), 64u);
  std::vector<midi::Event> none;
  ctx.AppendOutputEvents(none);
  EXPECT_TRUE(none.empty());
}

// A count given to SetNumSamples wins over the channels. Without one, the length of the first
// input counts, and the first output is used when there is no input or the first one is empty.
// Later channels are not consulted: an empty first input followed by one of 32 samples gives 0.
TEST(Context, NumSamples) {
  std::vector<float> a(32), b(64);
  struct Case {
    const char* what;
    std::vector<std::span<float>> input, output;
    // Tells "never set" apart from "set to 0": with a first input of 32 samples the former gives
    // 32, the latter 0.
    bool set;
    int64_t n;
    int64_t want;
  };
  const Case kCases[] = {
      {"nothing", {}, {}, false, 0, 0},
      {"first input", {std::span(a), std::span(b)}, {std::span(b)}, false, 0, 32},
      {"empty first input falls to output", {std::span<float>()}, {std::span(b)}, false, 0, 64},
      {"only the first input counts", {std::span<float>(), std::span(a)}, {}, false, 0, 0},
      {"only the first output counts", {}, {std::span<float>(), std::span(b)}, false, 0, 0},
      {"set wins", {std::span(a)}, {std::span(b)}, true, 10, 10},
      {"set negative is zero", {std::span(a)}, {std::span(b)}, true, -3, 0},
      {"set zero", {std::span(a)}, {}, true, 0, 0},
      {"set beyond the channels", {std::span(a)}, {}, true, 4096, 4096},
  };
  for (const Case& c : kCases) {
    // Each row gets a new context, so a count set by one row can't reach the next.
    Context ctx = NewContext(128, nullptr);
    ctx.Input = c.input;
    ctx.Output = c.output;
    if (c.set) ctx.SetNumSamples(c.n);
    EXPECT_EQ(ctx.NumSamples(), c.want) << c.what;
  }
}

TEST(Context, ChangesAreStoredInArrivalOrderUntilFull) {
  Context ctx = NewContext(128, nullptr);
  ctx.AddParameterChange(4, 0.25, 10);
  ctx.AddParameterChange(1, std::numeric_limits<double>::quiet_NaN(), -2);
  ctx.AddParameterChange(4, 1.5, 3);
  std::vector<ParameterChange> got = changesOf(ctx);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(ctx.HasParameterChanges());
  EXPECT_EQ(got[0].ParamID, 4u);
  EXPECT_EQ(got[0].Value, 0.25);
  EXPECT_EQ(got[0].SampleOffset, 10);
  // Values and offsets are kept as given: nothing is clamped or filtered here.
  EXPECT_EQ(got[1].ParamID, 1u);
  // NaN is not equal to itself, so EXPECT_EQ could not confirm that it was stored.
  EXPECT_TRUE(std::isnan(got[1].Value));
  EXPECT_EQ(got[1].SampleOffset, -2);
  EXPECT_EQ(got[2].Value, 1.5);
  // Three changes in a buffer of 128 leave room, so the repeated id 4 is stored twice and neither
  // counter moves.
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 0);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 0);
}

// A full buffer of 128 changes, id 7 at indices 3 and 70, every other id
// distinct.
class FullChangeBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int64_t i = 0; i < 128; ++i) {
      // The other ids start at 1000, which keeps them clear of 7 and of the absent ids 8 and 9
      // that the tests add later.
      uint32_t id = (i == 3 || i == 70) ? 7 : uint32_t(1000 + i);
      // Value and offset both follow the index, so an entry that moved or was overwritten shows up
      // in the comparison with `before`.
      ctx.AddParameterChange(id, double(i) / 128, i);
    }
    before = changesOf(ctx);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a buffer that
    // is only partly full.
    ASSERT_EQ(before.size(), 128u);
  }

  // Compares all entries but the one at `index` with the copy from SetUp. An index of -1 matches
  // no entry, so then the whole buffer must be unchanged.
  void expectUnchangedExcept(int64_t index) {
    std::vector<ParameterChange> now = changesOf(ctx);
    ASSERT_EQ(now.size(), 128u);
    for (size_t i = 0; i < now.size(); ++i) {
      if (int64_t(i) == index) continue;
      EXPECT_EQ(now[i].ParamID, before[i].ParamID) << i;
      EXPECT_EQ(now[i].Value, before[i].Value) << i;
      EXPECT_EQ(now[i].SampleOffset, before[i].SampleOffset) << i;
    }
  }

  // The requested 100 is below the smallest capacity, so the buffer holds 128 changes and SetUp
  // fills it exactly.
  Context ctx = NewContext(100, nullptr);
  std::vector<ParameterChange> before;
};

// With no room left, a change of an id already present overwrites the last entry of that id in
// place. Id 7 sits at indices 3 and 70, so index 70 takes the new value and offset, and the size
// stays 128.
TEST_F(FullChangeBuffer, ACoalescedChangeReplacesTheLatestOfItsParameter) {
  ctx.AddParameterChange(7, 0.9, 12);
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 1);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 0);
  std::vector<ParameterChange> now = changesOf(ctx);
  EXPECT_EQ(now[70].ParamID, 7u);
  EXPECT_EQ(now[70].Value, 0.9);
  EXPECT_EQ(now[70].SampleOffset, 12);
  expectUnchangedExcept(70);

  // The first index is never touched, however often id 7 comes again.
  ctx.AddParameterChange(7, 0.1, 99);
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 2);
  EXPECT_EQ(changesOf(ctx)[70].Value, 0.1);
  expectUnchangedExcept(70);
}

// Neither id 8 nor id 9 has an entry to overwrite, so each call adds one to the dropped count and
// leaves the buffer alone.
TEST_F(FullChangeBuffer, AChangeOfAnAbsentParameterIsDropped) {
  ctx.AddParameterChange(8, 0.5, 1);
  ctx.AddParameterChange(9, 0.5, 1);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 2);
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 0);
  expectUnchangedExcept(-1);
}

TEST_F(FullChangeBuffer, ResetForgetsChangesAndCounters) {
  // The first change is coalesced and the second dropped, so both counters are above zero before
  // the reset.
  ctx.AddParameterChange(7, 0.9, 12);
  ctx.AddParameterChange(8, 0.5, 1);
  ctx.ResetParameterChanges();
  EXPECT_FALSE(ctx.HasParameterChanges());
  EXPECT_TRUE(ctx.GetParameterChanges().empty());
  EXPECT_EQ(ctx.CoalescedParameterChanges(), 0);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 0);
  // The same change that was dropped by the full buffer is now stored, which shows that the reset
  // freed the room.
  ctx.AddParameterChange(8, 0.5, 1);
  ASSERT_EQ(ctx.GetParameterChanges().size(), 1u);
  EXPECT_EQ(ctx.GetParameterChanges()[0].ParamID, 8u);
  EXPECT_EQ(ctx.DroppedParameterChanges(), 0);
}

// Changes at the same offset must keep their arrival order. Offsets 5, 0, 5, 2 arrive as ids 0 to
// 3 and must come out as ids 1, 3, 0, 2.
TEST(Context, SortIsStableByOffset) {
  struct Case {
    std::vector<int64_t> offsets;
  };
  // The last row pairs the largest and smallest int64 values, where comparing offsets by
  // subtraction would overflow.
  const Case kCases[] = {
      {{5, 0, 5, 2}}, {{}}, {{3}}, {{1, 0}}, {{0, 1, 2}}, {{4, 4, 4, 4}},
      {{-3, 100, -3, 0, 100, -7}}, {{std::numeric_limits<int64_t>::max(), 0, std::numeric_limits<int64_t>::min()}},
  };
  for (const Case& c : kCases) {
    Context ctx = NewContext(128, nullptr);
    // The id records the arrival position.
    for (size_t i = 0; i < c.offsets.size(); ++i) ctx.AddParameterChange(uint32_t(i), 0, c.offsets[i]);
    // The reference has to be copied before SortParameterChanges runs, while the changes are still
    // in arrival order.
    std::vector<ParameterChange> want = changesOf(ctx);
    std::stable_sort(want.begin(), want.end(), [](const ParameterChange& a, const ParameterChange& b) {
      return a.SampleOffset < b.SampleOffset;
    });
    ctx.SortParameterChanges();
    std::vector<ParameterChange> got = changesOf(ctx);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].SampleOffset, want[i].SampleOffset) << i;
      EXPECT_EQ(got[i].ParamID, want[i].ParamID) << i;
    }
  }
}

// A small block with its result written out, independent of std::stable_sort: ids 1, 3, 2, 4 at
// offsets 5, 0, 5, 2 come out as 3, 4, 1, 2.
TEST(Context, SortOfTheSpecimenBlock) {
  Context ctx = NewContext(128, nullptr);
  ctx.AddParameterChange(1, 0.1, 5);
  ctx.AddParameterChange(3, 0.3, 0);
  ctx.AddParameterChange(2, 0.2, 5);
  ctx.AddParameterChange(4, 0.4, 2);
  ctx.SortParameterChanges();
  std::vector<ParameterChange> got = changesOf(ctx);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].SampleOffset, 0);
  EXPECT_EQ(got[1].SampleOffset, 2);
  EXPECT_EQ(got[2].SampleOffset, 5);
  EXPECT_EQ(got[2].ParamID, 1u);
  EXPECT_EQ(got[2].Value, 0.1);
  EXPECT_EQ(got[3].SampleOffset, 5);
  EXPECT_EQ(got[3].ParamID, 2u);
}

// Full buffers of many sizes (odd lengths, past several merge passes) with
// heavy ties, against std::stable_sort.
TEST(Context, SortMatchesAStableReferenceOnLargeBuffers) {
  // The fixed seed yields the same offsets on every run, so a failure can be repeated.
  std::mt19937_64 rng(12345);
  for (int64_t size : {int64_t{33}, int64_t{127}, int64_t{128}, int64_t{1000}, int64_t{4097}, int64_t{16384}}) {
    for (int64_t spread : {int64_t{1}, int64_t{3}, int64_t{64}, int64_t{1} << 40}) {
      Context ctx = NewContext(size, nullptr);
      // Filling up to the real capacity matters for size 33, which gets 128 entries. Going no
      // further means that nothing is coalesced or dropped.
      int64_t n = ctx.ParameterChangeCapacity();
      for (int64_t i = 0; i < n; ++i) {
        // Centres the offsets around zero so that negative ones occur: a spread of 3 gives -1 to
        // 1. A spread of 1 makes all offsets 0, so the arrival order must survive untouched, while
        // 1 << 40 makes ties rare.
        int64_t offset = int64_t(rng() % uint64_t(spread)) - spread / 2;
        ctx.AddParameterChange(uint32_t(i), double(i), offset);
      }
      std::vector<ParameterChange> want = changesOf(ctx);
      std::stable_sort(want.begin(), want.end(), [](const ParameterChange& a, const ParameterChange& b) {
        return a.SampleOffset < b.SampleOffset;
      });
      ctx.SortParameterChanges();
      std::vector<ParameterChange> got = changesOf(ctx);
      ASSERT_EQ(got.size(), want.size());
      // One flag for the whole buffer gives a single message per size and spread instead of up to
      // thousands.
      bool same = true;
      for (size_t i = 0; i < got.size(); ++i) {
        same = same && got[i].ParamID == want[i].ParamID && got[i].SampleOffset == want[i].SampleOffset &&
               got[i].Value == want[i].Value;
      }
      EXPECT_TRUE(same) << "size " << size << " spread " << spread;
    }
  }
}

TEST(Context, ApplyParameterChange) {
  auto registry = param::NewRegistry();
  std::shared_ptr<param::Parameter> gain = param::New(3, "Gain").Default(0.5).Build();
  ASSERT_TRUE(registry->Add({gain}).ok());
  Context ctx = NewContext(128, registry);

  struct Case {
    double value;
    double want;
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The rows share one parameter and depend on their order. Finite values are clamped to 0..1,
  // while NaN leaves the 1.0 set by the row before it, and positive infinity leaves 0.0 instead of
  // clamping to 1.0.
  constexpr Case kCases[] = {
      {0.25, 0.25}, {1.7, 1.0}, {kNaN, 1.0}, {-0.5, 0.0}, {kInf, 0.0}, {-kInf, 0.0}, {0.75, 0.75},
  };
  for (const Case& c : kCases) {
    ctx.ApplyParameterChange({3, c.value, 0});
    EXPECT_EQ(gain->GetNormalized(), c.want) << c.value;
  }

  // Id 4 is not in the registry, so the change has no effect and gain keeps the 0.75 of the last
  // row.
  ctx.ApplyParameterChange({4, 0.1, 0});
  EXPECT_EQ(gain->GetNormalized(), 0.75);

  // Without a registry there is nothing to look the id up in, so even the id of gain changes
  // nothing.
  Context unregistered = NewContext(128, nullptr);
  unregistered.ApplyParameterChange({3, 0.1, 0});
  EXPECT_EQ(gain->GetNormalized(), 0.75);
}

TEST(Context, ClearZeroesOutputsOnly) {
  std::vector<float> in(8, 1.0f), out1(8, 2.0f), out2(3, -1.0f);
  Context ctx = NewContext(8, nullptr);
  ctx.Input = {std::span(in)};
  ctx.Output = {std::span(out1), std::span(out2)};
  // The sample count does not limit Clear: all 8 and all 3 output samples must become zero,
  // although only 2 are set.
  ctx.SetNumSamples(2);
  ctx.Clear();
  EXPECT_EQ(out1, std::vector<float>(8, 0.0f));
  EXPECT_EQ(out2, std::vector<float>(3, 0.0f));
  EXPECT_EQ(in, std::vector<float>(8, 1.0f));
}

TEST(Context, EventPassThroughs) {
  Context ctx = NewContext(128, nullptr);
  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 100, 9));
  ctx.AddInputEvent(midi::NewNoteOn(0, 61, 100, 2));
  std::vector<midi::Event> input;
  ctx.Events().Input().AppendAllEvents(input);
  ASSERT_EQ(input.size(), 2u);
  // Input events are read back by sample offset, so note 61 at offset 2 precedes note 60 at offset
  // 9, which was added first.
  EXPECT_EQ(input[0].Data1, 61);
  EXPECT_EQ(input[1].Data1, 60);

  ctx.Events().Output().Add(midi::NewNoteOn(1, 70, 90, 5));
  // The vector starts with one event to show that AppendOutputEvents adds behind the existing
  // contents and does not replace them.
  std::vector<midi::Event> output = {midi::NewNoteOn(2, 1, 1, 0)};
  ctx.AppendOutputEvents(output);
  ASSERT_EQ(output.size(), 2u);
  EXPECT_EQ(output[1].Data1, 70);

  ctx.ClearOutputEvents();
  output.clear();
  ctx.AppendOutputEvents(output);
  EXPECT_TRUE(output.empty());
  input.clear();
  ctx.Events().Input().AppendAllEvents(input);
  // Clearing the output queue must leave both input events in place.
  EXPECT_EQ(input.size(), 2u);

  ctx.ClearInputEvents();
  input.clear();
  ctx.Events().Input().AppendAllEvents(input);
  EXPECT_TRUE(input.empty());

  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 100, 0));
  ctx.Events().Output().Add(midi::NewNoteOn(0, 60, 100, 0));
  // Reserving room while an event is queued must not lose that event.
  ctx.ReserveOutputEvents(300);
  output.clear();
  ctx.AppendOutputEvents(output);
  EXPECT_EQ(output.size(), 1u);
  ctx.ClearAllEvents();
  input.clear();
  output.clear();
  ctx.Events().Input().AppendAllEvents(input);
  ctx.AppendOutputEvents(output);
  EXPECT_TRUE(input.empty());
  EXPECT_TRUE(output.empty());
}

TEST(Context, MovingKeepsTheBuffers) {
  Context ctx = NewContext(200, nullptr);
  ctx.AddParameterChange(1, 0.5, 3);
  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 100, 4));
  ctx.Buses = std::make_unique<MultiBusContext>(NewMultiBusContext(nullptr));
  // Only the target is examined afterwards; the test relies on nothing about the moved-from
  // context.
  Context moved = std::move(ctx);
  EXPECT_EQ(moved.ParameterChangeCapacity(), 200);
  ASSERT_EQ(moved.GetParameterChanges().size(), 1u);
  EXPECT_NE(moved.Buses, nullptr);
  std::vector<midi::Event> input;
  moved.Events().Input().AppendAllEvents(input);
  EXPECT_EQ(input.size(), 1u);
}

TEST(MultiBusContext, StartsWithoutBusViews) {
  auto config = std::make_shared<bus::Configuration>();
  MultiBusContext buses = NewMultiBusContext(config);
  // Shared pointers compare by address, so the same configuration object must be held, not an
  // equal copy.
  EXPECT_EQ(buses.BusConfig, config);
  EXPECT_TRUE(buses.InputBuses.empty());
  EXPECT_TRUE(buses.OutputBuses.empty());
}

TEST(TransportInfo, SamplesPerBeat) {
  struct Case {
    bool hasTempo;
    double tempo, sampleRate, want;
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // At 120 beats per minute a beat lasts half a second, which is 24000 samples at 48000. The last
  // row passes the tempo check and gets its 0 from the multiplication by a zero sample rate.
  constexpr Case kCases[] = {
      {true, 120, 48000, 24000}, {true, 90, 44100, 29400}, {true, 60, 96000, 96000},
      {false, 120, 48000, 0},    {true, 0, 48000, 0},      {true, -120, 48000, 0},
      {true, kNaN, 48000, 0},    {true, 120, 0, 0},
  };
  for (const Case& c : kCases) {
    TransportInfo t;
    t.HasTempo = c.hasTempo;
    t.Tempo = c.tempo;
    EXPECT_EQ(t.GetSamplesPerBeat(c.sampleRate), c.want) << c.tempo << " " << c.sampleRate;
  }
  // 60 / tempo is rounded before the multiplication.
  TransportInfo odd;
  odd.HasTempo = true;
  odd.Tempo = 7;
  // volatile makes the quotient pass through a stored double, so the compiler can't fold the whole
  // expression at compile time.
  volatile double perBeat = 60.0 / 7.0;
  EXPECT_EQ(odd.GetSamplesPerBeat(44100), perBeat * 44100);
}

}  // namespace
}  // namespace plexa::process
