/*
 * Checks the bus, arrangement, sample size, latency and tail queries of componentImpl directly,
 * without the entry points. Each test builds an Instance around a TestProcessor with a chosen bus
 * layout, calls the core as a host would, and changes or inspects the processor through a raw
 * pointer. Whether Initialize has run matters: before it, queries fall back to the processor's
 * buses and activation fails; after it, the stored configuration answers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "plexa/framework/bus/errors.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {
namespace {

using testing::TestProcessor;

// Owns a component and keeps a borrowed pointer to its processor. The pointer is valid as long as
// core lives, since core owns the processor.
struct Instance {
  // Passing false for initialize leaves the stored configuration unset, which is how tests reach
  // the fallback to the processor.
  explicit Instance(std::shared_ptr<bus::Configuration> buses, bool initialize = true) {
    auto owned = std::make_unique<TestProcessor>(std::move(buses));
    proc = owned.get();
    core = std::move(*newComponent(std::move(owned)));
    if (initialize) {
      EXPECT_TRUE(core->Initialize(nullptr).ok());
    }
  }
  TestProcessor* proc;
  std::unique_ptr<componentImpl> core;
};

TEST(BusInfo, DescribesTheStereoEffectsBuses) {
  Instance in(testing::effectStereo());
  EXPECT_EQ(in.core->GetBusCount(0, 0), 1);
  EXPECT_EQ(in.core->GetBusCount(0, 1), 1);
  // The effect has no event output, and media type 2 and direction 7 are no known kinds. All three
  // must count as zero buses rather than fail.
  EXPECT_EQ(in.core->GetBusCount(1, 1), 0);
  EXPECT_EQ(in.core->GetBusCount(2, 0), 0);
  EXPECT_EQ(in.core->GetBusCount(0, 7), 0);
  base::Result<vst3::BusInfo> out = in.core->GetBusInfo(0, 1, 0);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out->MediaType, 0);
  EXPECT_EQ(out->Direction, 1);
  EXPECT_EQ(out->ChannelCount, 2);
  EXPECT_EQ(out->Name, "Stereo Out");
  EXPECT_EQ(out->BusType, 0);
  EXPECT_EQ(out->Flags, 1u);
}

TEST(BusInfo, AMissingBusOrConfigurationIsNotImplemented) {
  Instance in(testing::effectStereo());
  struct Case {
    int32_t mediaType, direction, index;
  };
  // In order: an index past the end, a negative index, an event bus the effect lacks, an unknown
  // media type and an unknown direction.
  const Case missing[] = {{0, 1, 1}, {0, 1, -1}, {1, 1, 0}, {2, 0, 0}, {0, 2, 0}};
  for (const auto& c : missing) {
    base::Result<vst3::BusInfo> info = in.core->GetBusInfo(c.mediaType, c.direction, c.index);
    ASSERT_TRUE(info.failed()) << c.mediaType << c.direction << c.index;
    EXPECT_TRUE(info.error().is(vst3::ErrNotImplemented));
  }
  // Left uninitialized so that the queries ask the processor, which then offers no configuration
  // at all.
  Instance none(nullptr, false);
  none.proc->withoutBuses = true;
  EXPECT_EQ(none.core->GetBusCount(0, 0), 0);
  EXPECT_TRUE(none.core->GetBusInfo(0, 0, 0).error().is(vst3::ErrNotImplemented));
}

// After the input is switched off, the host-facing flag stays 1 while the configuration's own
// entry shows the bus as inactive.
TEST(BusInfo, FlagsReportTheDefaultNotTheLiveState) {
  Instance in(testing::effectStereo());
  ASSERT_TRUE(in.core->ActivateBus(0, 0, 0, false).ok());
  EXPECT_EQ(in.core->GetBusInfo(0, 0, 0)->Flags, 1u);
  EXPECT_FALSE(in.core->busConfiguration()->GetBusInfo(bus::MediaType::Audio, bus::Direction::Input, 0)->IsActive);
}

TEST(BusInfo, BeforeInitializeTheProcessorIsAskedOnEveryCall) {
  Instance in(testing::effectMono(), false);
  // Calls are counted from here, since building the component may already have asked for the
  // buses. The two queries below must add exactly two.
  const int before = in.proc->getBusesCalls;
  EXPECT_EQ(in.core->GetBusCount(0, 0), 1);
  EXPECT_EQ(in.core->GetBusInfo(0, 0, 0)->Name, "Mono In");
  EXPECT_EQ(in.proc->getBusesCalls, before + 2);
  ASSERT_TRUE(in.core->Initialize(nullptr).ok());
  // Once initialized, the stored configuration answers, so a further query must leave this count
  // unchanged.
  const int initialized = in.proc->getBusesCalls;
  EXPECT_EQ(in.core->GetBusCount(0, 1), 1);
  EXPECT_EQ(in.proc->getBusesCalls, initialized);
}

TEST(ActivateBus, NeedsTheInitializedConfiguration) {
  Instance in(testing::effectStereo(), false);
  base::Error err = in.core->ActivateBus(0, 0, 0, false);
  EXPECT_TRUE(err.is(bus::ErrBusNotFound));
  // The bare text shows that the refusal came before any lookup. A lookup in the configuration
  // that fails adds the media type, direction and index, as the next test checks.
  EXPECT_EQ(err.text(), "bus not found");
  ASSERT_TRUE(in.core->Initialize(nullptr).ok());
  ASSERT_TRUE(in.core->ActivateBus(0, 1, 0, false).ok());
  // Fetched once and not again: the later Active() check passes only if this entry follows the
  // change made by the second ActivateBus.
  auto output = in.core->busConfiguration()->GetBusInfo(bus::MediaType::Audio, bus::Direction::Output, 0);
  EXPECT_FALSE(output->Active());
  ASSERT_TRUE(in.core->ActivateBus(0, 1, 0, true).ok());
  EXPECT_TRUE(output->Active());
}

TEST(ActivateBus, AMissingBusGivesTheConfigurationsError) {
  Instance in(testing::effectStereo());
  base::Error err = in.core->ActivateBus(1, 1, 0, true);
  EXPECT_TRUE(err.is(bus::ErrBusNotFound));
  EXPECT_EQ(err.text(), "bus not found: mediaType=1, direction=1, index=0");
  EXPECT_EQ(in.core->ActivateBus(0, 0, -4, true).text(), "bus not found: mediaType=0, direction=0, index=-4");
}

// Two channels give 0x3, the left and right speaker bits. One channel gives 0x80000, which is bit
// 19, the mono speaker, and not the lowest bit.
TEST(BusArrangement, FollowsTheChannelCount) {
  Instance stereo(testing::effectStereo());
  EXPECT_EQ(*stereo.core->GetBusArrangement(0, 0), 0x3u);
  EXPECT_EQ(*stereo.core->GetBusArrangement(1, 0), 0x3u);
  Instance mono(testing::effectMono());
  EXPECT_EQ(*mono.core->GetBusArrangement(1, 0), 0x80000u);
  // An index past the end, a negative index and an unknown direction.
  for (auto [direction, index] : {std::pair{0, 1}, {1, -1}, {2, 0}}) {
    base::Result<uint64_t> missing = stereo.core->GetBusArrangement(direction, index);
    ASSERT_TRUE(missing.failed());
    EXPECT_TRUE(missing.error().is(bus::ErrBusNotFound));
  }
  Instance notes(testing::stereoWithNoteOutput());
  EXPECT_EQ(*notes.core->GetBusArrangement(1, 0), 0x3u);
  EXPECT_TRUE(notes.core->GetBusArrangement(1, 1).failed()) << "event buses have no arrangement";
}

// Each row proposes a layout to a fresh component. The 0x1 row has the right number of channels
// but the wrong speaker, so it shows that masks are compared and not channel counts.
TEST(BusArrangement, SetBusArrangementsOnlyConfirmsTheFixedLayout) {
  struct Case {
    const char* name;
    bool mono;
    std::vector<uint64_t> inputs, outputs;
    bool accepted;
  };
  const Case cases[] = {
      {"stereo", false, {0x3}, {0x3}, true},
      {"stereo with mono input", false, {0x80000}, {0x3}, false},
      {"stereo with two inputs", false, {0x3, 0x3}, {0x3}, false},
      {"stereo with no output", false, {0x3}, {}, false},
      {"stereo with nothing", false, {}, {}, false},
      {"stereo with extra speaker bits", false, {0x7}, {0x3}, false},
      {"mono", true, {0x80000}, {0x80000}, true},
      {"mono with stereo output", true, {0x80000}, {0x3}, false},
      {"mono as one low bit", true, {0x1}, {0x1}, false},
  };
  for (const auto& c : cases) {
    Instance in(c.mono ? testing::effectMono() : testing::effectStereo());
    base::Error err = in.core->SetBusArrangements(c.inputs, c.outputs);
    EXPECT_EQ(err.ok(), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_TRUE(err.is(vst3::ErrInvalidArgument)) << c.name;
    }
    // Asked after accepted and refused proposals alike, as neither may change the arrangement.
    EXPECT_EQ(*in.core->GetBusArrangement(0, 0), c.mono ? 0x80000u : 0x3u) << "nothing stored: " << c.name;
  }
  Instance none(nullptr, false);
  none.proc->withoutBuses = true;
  EXPECT_TRUE(none.core->SetBusArrangements({}, {}).ok()) << "no buses, no arrangements";
  // One proposed input against zero configured ones fails on the count alone, before any mask is
  // looked at.
  const uint64_t one[] = {0x3};
  EXPECT_TRUE(none.core->SetBusArrangements(one, {}).is(vst3::ErrInvalidArgument));
}

TEST(SampleSize, OnlyThirtyTwoBitFloatIsAccepted) {
  Instance in(testing::effectStereo());
  EXPECT_TRUE(in.core->CanProcessSampleSize(0).ok());
  // 1 is the 64-bit sample size; the others are no known size. All get the same error.
  for (int32_t size : {1, -1, 2, std::numeric_limits<int32_t>::min()}) {
    base::Error err = in.core->CanProcessSampleSize(size);
    EXPECT_TRUE(err.is(vst3::ErrNotImplemented)) << size;
    EXPECT_EQ(err.text(), "not implemented");
  }
}

TEST(LatencyAndTail, AreTheProcessorsValuesAsUnsigned32BitNumbers) {
  Instance in(testing::effectStereo());
  in.proc->latency = 64;
  in.proc->tail = 0;
  EXPECT_EQ(in.core->GetLatencySamples(), 64u);
  EXPECT_EQ(in.core->GetTailSamples(), 0u);
  // -1 wraps to 2^32 - 1, while the largest int32_t fits and stays 2147483647.
  in.proc->latency = -1;
  in.proc->tail = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(in.core->GetLatencySamples(), 4294967295u);
  EXPECT_EQ(in.core->GetTailSamples(), 2147483647u);
}

}  // namespace
}  // namespace plexa::plugin
