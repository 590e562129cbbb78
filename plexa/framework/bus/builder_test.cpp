/*
 * Checks the builder from outside: the bus order it produces, the error for each bad layout, and
 * the limits that still pass. Bad layouts sit in a table and go through `Validate`, `Build` and
 * `MustBuild`, which must all reject them. Event and auxiliary buses are built by hand with
 * `newInfo`, because the builder's own calls add only main audio buses.
 */
#include "plexa/framework/bus/builder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "plexa/framework/bus/errors.h"

namespace plexa::bus {
namespace {

// Inputs and outputs are added with different channel counts, 4 and 1, then 6 and 2, so a swapped
// index or direction would show up as a wrong count.
TEST(Builder, BuildsTheBusesInOrder) {
  base::Result<Configuration> built =
      NewBuilder()
          .WithAudioInput("In", 4)
          .WithMonoInput("Side")
          .WithAudioOutput("Out", 6)
          .WithStereoOutput("Aux")
          .Build();
  ASSERT_TRUE(built.ok()) << built.error().text();
  const Configuration& config = *built;
  ASSERT_EQ(config.GetBusCount(MediaType::Audio, Direction::Input), 2);
  ASSERT_EQ(config.GetBusCount(MediaType::Audio, Direction::Output), 2);
  EXPECT_EQ(config.GetBusInfo(MediaType::Audio, Direction::Input, 0)->ChannelCount, 4);
  EXPECT_EQ(config.GetBusInfo(MediaType::Audio, Direction::Input, 1)->ChannelCount, 1);
  EXPECT_EQ(config.GetBusInfo(MediaType::Audio, Direction::Output, 0)->ChannelCount, 6);
  EXPECT_EQ(config.GetBusInfo(MediaType::Audio, Direction::Output, 1)->ChannelCount, 2);
  Info side = *config.GetBusInfo(MediaType::Audio, Direction::Input, 1);
  EXPECT_EQ(side.Name, "Side");
  EXPECT_EQ(side.BusType, Type::Main);
  EXPECT_TRUE(side.IsActive);
  EXPECT_TRUE(side.DefaultActive());
}

TEST(Builder, ValidationErrors) {
  struct Case {
    const char* what;
    Builder builder;
    // Points at the error constant that the returned error must match through `is`, apart from its
    // exact text.
    const base::ErrorKind* kind;
    const char* text;
  };
  const Case kCases[] = {
      {"no buses", NewBuilder(), &ErrNoMainOutputBus,
       "configuration must have at least one main output bus (audio or event)"},
      {"input only", NewBuilder().WithStereoInput("In"), &ErrNoMainOutputBus,
       "configuration must have at least one main output bus (audio or event)"},
      {"zero channels", NewBuilder().WithStereoInput("In").WithAudioOutput("Out", 0), &ErrInvalidChannelCount,
       "invalid channel count 0 for bus \"Out\""},
      {"negative channels", NewBuilder().WithAudioInput("In", -3).WithStereoOutput("Out"), &ErrInvalidChannelCount,
       "invalid channel count -3 for bus \"In\""},
      {"33 channels", NewBuilder().WithAudioOutput("Big \"One\"", 33), &ErrChannelCountTooHigh,
       "channel count exceeds maximum: 33 exceeds 32 for bus \"Big \\\"One\\\"\""},
      // The first failing bus in list order is reported, and only it.
      {"first of two", NewBuilder().WithAudioInput("A", 40).WithAudioOutput("B", 0), &ErrChannelCountTooHigh,
       "channel count exceeds maximum: 40 exceeds 32 for bus \"A\""},
      // The main-output check comes before the channel counts.
      {"input with zero channels only", NewBuilder().WithAudioInput("In", 0), &ErrNoMainOutputBus,
       "configuration must have at least one main output bus (audio or event)"},
  };
  // The three ways to finish a builder must agree. The calls are const, so running one after
  // another on the same builder doesn't disturb the next.
  for (const Case& c : kCases) {
    base::Error err = c.builder.Validate();
    EXPECT_EQ(err.text(), c.text) << c.what;
    EXPECT_TRUE(err.is(*c.kind)) << c.what;
    base::Result<Configuration> built = c.builder.Build();
    EXPECT_TRUE(built.failed()) << c.what;
    EXPECT_EQ(built.error().text(), c.text) << c.what;
    EXPECT_THROW(c.builder.MustBuild(), std::logic_error) << c.what;
  }
}

// The limit is inclusive: 32 channels pass, while the table above shows 33 failing. One channel is
// the smallest count accepted.
TEST(Builder, ThirtyTwoChannelsPass) {
  EXPECT_TRUE(NewBuilder().WithAudioInput("In", 32).WithAudioOutput("Out", 32).Validate().ok());
  EXPECT_TRUE(NewBuilder().WithAudioOutput("Out", 1).Validate().ok());
}

// The mono output is valid and satisfies the main-output check, so the failure comes from the
// second bus and the exception must name "Wide".
TEST(Builder, MustBuildThrowsTheValidationText) {
  try {
    NewBuilder().WithMonoOutput("Out").WithAudioOutput("Wide", 64).MustBuild();
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "channel count exceeds maximum: 64 exceeds 32 for bus \"Wide\"");
  }
}

TEST(Builder, EventOutputAloneIsAMainOutput) {
  // The first list is audio and the second is event, so this configuration has no audio bus at
  // all.
  Configuration events({}, {newInfo(MediaType::Event, Direction::Output, 16, "Notes Out")});
  EXPECT_TRUE(Builder(events).Validate().ok());
  // Event buses' channel counts are not checked.
  Configuration zero({}, {newInfo(MediaType::Event, Direction::Output, 0, "Notes Out")});
  EXPECT_TRUE(Builder(zero).Validate().ok());

  // Direction matters as well as type: a main event input doesn't count as an output.
  Configuration eventInput({}, {newInfo(MediaType::Event, Direction::Input, 16, "Notes In")});
  EXPECT_TRUE(Builder(eventInput).Validate().is(ErrNoMainOutputBus));
  // With an event output, a bad audio bus still fails.
  EXPECT_TRUE(Builder(events).WithAudioInput("In", 0).Validate().is(ErrInvalidChannelCount));
}

TEST(Builder, AnAuxiliaryOutputIsNotAMainOutput) {
  Info aux = newInfo(MediaType::Audio, Direction::Output, 2, "Aux");
  // `newInfo` makes main buses, so the type is changed afterwards to get an auxiliary one.
  aux.BusType = Type::Aux;
  EXPECT_TRUE(Builder(Configuration({aux}, {})).Validate().is(ErrNoMainOutputBus));
  Info eventAux = newInfo(MediaType::Event, Direction::Output, 1, "Aux Notes");
  eventAux.BusType = Type::Aux;
  // Both lists hold an output here, yet neither is a main one, so the search through the two lists
  // still comes up empty.
  EXPECT_TRUE(Builder(Configuration({aux}, {eventAux})).Validate().is(ErrNoMainOutputBus));
}

}  // namespace
}  // namespace plexa::bus
