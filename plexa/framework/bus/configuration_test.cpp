/*
 * Checks the ready-made layouts, lookups by index, and the active state of buses. The layouts come
 * from the templates, while mixed or unusual lists are built by hand. Several tests hold on to a
 * bus copy while the configuration is switched, which separates the shared live flag from the
 * `IsActive` value stored in the copy.
 */
#include "plexa/framework/bus/configuration.h"

#include <gtest/gtest.h>

#include "plexa/framework/bus/errors.h"
#include "plexa/framework/bus/templates.h"

namespace plexa::bus {
namespace {

constexpr auto kAudio = MediaType::Audio;
constexpr auto kEvent = MediaType::Event;
constexpr auto kIn = Direction::Input;
constexpr auto kOut = Direction::Output;

// A fresh layout must report the same state three ways: the stored value, the live flag and the
// default are all on.
TEST(Configuration, StereoEffectLayout) {
  Configuration config = NewEffectStereo();
  EXPECT_EQ(config.GetBusCount(kAudio, kIn), 1);
  EXPECT_EQ(config.GetBusCount(kAudio, kOut), 1);
  EXPECT_EQ(config.GetBusCount(kEvent, kIn), 0);
  EXPECT_EQ(config.GetBusCount(kEvent, kOut), 0);

  std::optional<Info> out = config.GetBusInfo(kAudio, kOut, 0);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Name, "Stereo Out");
  EXPECT_EQ(out->ChannelCount, 2);
  EXPECT_EQ(out->MediaType, kAudio);
  EXPECT_EQ(out->Direction, kOut);
  EXPECT_EQ(out->BusType, Type::Main);
  EXPECT_TRUE(out->IsActive);
  EXPECT_TRUE(out->Active());
  EXPECT_TRUE(out->DefaultActive());

  std::optional<Info> in = config.GetBusInfo(kAudio, kIn, 0);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->Name, "Stereo In");
  EXPECT_EQ(in->ChannelCount, 2);
}

TEST(Configuration, MonoEffectLayout) {
  Configuration config = NewEffectMono();
  // Asserted rather than expected, because the lookups below dereference their results and need
  // the buses to exist.
  ASSERT_EQ(config.GetBusCount(kAudio, kIn), 1);
  ASSERT_EQ(config.GetBusCount(kAudio, kOut), 1);
  EXPECT_EQ(config.GetBusInfo(kAudio, kIn, 0)->Name, "Mono In");
  EXPECT_EQ(config.GetBusInfo(kAudio, kIn, 0)->ChannelCount, 1);
  EXPECT_EQ(config.GetBusInfo(kAudio, kOut, 0)->Name, "Mono Out");
  EXPECT_EQ(config.GetBusInfo(kAudio, kOut, 0)->ChannelCount, 1);
  EXPECT_EQ(config.GetBusCount(kEvent, kOut), 0);
}

// `Stereo` skips the builder and `EffectStereo` goes through it, yet both must give the same
// names, channels and state.
TEST(Configuration, AliasesAndUnvalidatedStereoGiveTheSameLayout) {
  for (const Configuration& config : {Stereo(), EffectStereo()}) {
    ASSERT_TRUE(config.GetBusInfo(kAudio, kIn, 0).has_value());
    EXPECT_EQ(config.GetBusInfo(kAudio, kIn, 0)->Name, "Stereo In");
    EXPECT_EQ(config.GetBusInfo(kAudio, kOut, 0)->Name, "Stereo Out");
    EXPECT_EQ(config.GetBusInfo(kAudio, kOut, 0)->ChannelCount, 2);
    EXPECT_TRUE(config.GetBusInfo(kAudio, kOut, 0)->Active());
    EXPECT_EQ(config.GetBusCount(kEvent, kIn) + config.GetBusCount(kEvent, kOut), 0);
  }
  EXPECT_EQ(EffectMono().GetBusInfo(kAudio, kOut, 0)->Name, "Mono Out");
}

TEST(Configuration, LookupsOutsideTheLayoutAreEmpty) {
  Configuration config = NewEffectStereo();
  struct Case {
    int32_t mediaType, direction, index;
  };
  // Covers an index one past the end, a negative index, media types 2 and -1, the empty event
  // list, and direction 2. Each row must give an empty result rather than a neighbouring bus.
  constexpr Case kCases[] = {
      {0, 1, 1}, {0, 0, 1}, {0, 1, -1}, {0, 0, -1}, {2, 0, 0}, {2, 1, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 2, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_FALSE(config.GetBusInfo(MediaType(c.mediaType), Direction(c.direction), c.index).has_value())
        << c.mediaType << " " << c.direction << " " << c.index;
  }
  EXPECT_EQ(config.GetBusCount(MediaType(2), kIn), 0);
  EXPECT_EQ(config.GetBusCount(MediaType(2), kOut), 0);
}

// Indices count buses of the requested direction only, in list order.
TEST(Configuration, IndicesCountPerDirection) {
  // Outputs and inputs alternate in the audio list, so positions differ from indices: "Side In" is
  // fourth in the list but input 1.
  Configuration config(
      {newInfo(kAudio, kOut, 2, "Main Out"), newInfo(kAudio, kIn, 2, "Main In"), newInfo(kAudio, kOut, 1, "Aux Out"),
       newInfo(kAudio, kIn, 1, "Side In")},
      {newInfo(kEvent, kIn, 16, "Notes In"), newInfo(kEvent, kOut, 16, "Notes Out")});
  EXPECT_EQ(config.GetBusCount(kAudio, kIn), 2);
  EXPECT_EQ(config.GetBusCount(kAudio, kOut), 2);
  EXPECT_EQ(config.GetBusInfo(kAudio, kIn, 0)->Name, "Main In");
  EXPECT_EQ(config.GetBusInfo(kAudio, kIn, 1)->Name, "Side In");
  EXPECT_EQ(config.GetBusInfo(kAudio, kOut, 1)->Name, "Aux Out");
  EXPECT_EQ(config.GetBusInfo(kEvent, kOut, 0)->Name, "Notes Out");
  EXPECT_FALSE(config.GetBusInfo(kEvent, kOut, 1).has_value());

  // Switches output 1, the third entry. Output 0 and input 1 must stay on, which shows that the
  // switch used the per-direction index and touched one bus.
  ASSERT_TRUE(config.SetBusActive(kAudio, kOut, 1, false).ok());
  EXPECT_TRUE(config.GetBusInfo(kAudio, kOut, 0)->Active());
  EXPECT_FALSE(config.GetBusInfo(kAudio, kOut, 1)->Active());
  EXPECT_TRUE(config.GetBusInfo(kAudio, kIn, 1)->Active());
}

TEST(Configuration, CopiesShareTheLiveFlagButKeepTheirSnapshot) {
  Configuration config = NewEffectStereo();
  // Taken while the bus is on, so its stored `IsActive` is true and stays so after the switch.
  Info before = *config.GetBusInfo(kAudio, kIn, 0);

  ASSERT_TRUE(config.SetBusActive(kAudio, kIn, 0, false).ok());
  Info after = *config.GetBusInfo(kAudio, kIn, 0);
  EXPECT_FALSE(after.IsActive);
  EXPECT_FALSE(after.Active());
  // The default isn't affected by switching; it keeps the value given when the bus was made.
  EXPECT_TRUE(after.DefaultActive());
  EXPECT_FALSE(before.Active());
  EXPECT_TRUE(before.IsActive);

  // The output bus has its own flag.
  EXPECT_TRUE(config.GetBusInfo(kAudio, kOut, 0)->Active());

  // Switching back on reaches both copies through the shared flag, but `after` was taken while the
  // bus was off, so its `IsActive` remains false.
  ASSERT_TRUE(config.SetBusActive(kAudio, kIn, 0, true).ok());
  EXPECT_TRUE(before.Active());
  EXPECT_TRUE(after.Active());
  EXPECT_FALSE(after.IsActive);
}

// The message must carry the numbers as the caller passed them, including values outside the enums
// such as 7 and -2. These casts are well defined because the enums have a fixed underlying type.
TEST(Configuration, SetBusActiveOfAMissingBusNamesIt) {
  Configuration config = NewEffectStereo();
  struct Case {
    int32_t mediaType, direction, index;
    const char* text;
  };
  const Case kCases[] = {
      {1, 1, 0, "bus not found: mediaType=1, direction=1, index=0"},
      {0, 0, -1, "bus not found: mediaType=0, direction=0, index=-1"},
      {0, 1, 1, "bus not found: mediaType=0, direction=1, index=1"},
      {7, -2, 3, "bus not found: mediaType=7, direction=-2, index=3"},
  };
  for (const Case& c : kCases) {
    base::Error err = config.SetBusActive(MediaType(c.mediaType), Direction(c.direction), c.index, true);
    EXPECT_EQ(err.text(), c.text);
    EXPECT_TRUE(err.is(ErrBusNotFound));
  }
  EXPECT_TRUE(config.GetBusInfo(kAudio, kIn, 0)->Active());
}

// A bus made without a live flag keeps its state in `IsActive`.
TEST(Configuration, BusWithoutLiveFlagUsesIsActive) {
  // Default construction leaves the live flag null; `newInfo` is what creates one.
  Info plain;
  plain.MediaType = kAudio;
  plain.Direction = kOut;
  plain.ChannelCount = 2;
  plain.Name = "Plain";
  plain.IsActive = true;
  Configuration config({plain}, {});
  // Without a live flag the default falls back to `IsActive`, which is true at this point.
  EXPECT_TRUE(config.GetBusInfo(kAudio, kOut, 0)->DefaultActive());

  // Writes `IsActive` in the configuration's own entry, so the change is visible only in copies
  // taken afterwards. `DefaultActive` then turns false as well, unlike for a bus with a live flag.
  ASSERT_TRUE(config.SetBusActive(kAudio, kOut, 0, false).ok());
  Info copy = *config.GetBusInfo(kAudio, kOut, 0);
  EXPECT_FALSE(copy.IsActive);
  EXPECT_FALSE(copy.Active());
  EXPECT_FALSE(copy.DefaultActive());
}

}  // namespace
}  // namespace plexa::bus
