/*
 * Exercises the base processor through a minimal subclass: its defaults, a supplied bus
 * configuration, and the order and results of the hooks. The hook tests record what happens in
 * local variables captured by reference, then compare them after each call. A second subclass adds
 * optional interfaces to show that they can be discovered from a plain Processor pointer.
 */
#include "plexa/framework/plugin/base_processor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa/framework/bus/templates.h"
#include "plexa/framework/plugin/capabilities.h"

namespace plexa::framework {
namespace {

// The smallest concrete processor. It inherits the constructors and makes the protected hook
// setters public, so that tests can install hooks from outside.
class Plain : public BaseProcessor {
 public:
  using BaseProcessor::BaseProcessor;
  using BaseProcessor::OnInitialize;
  using BaseProcessor::OnReset;
  using BaseProcessor::OnSetActive;
  void ProcessAudio(process::Context&) override {}
};

TEST(BaseProcessor, DefaultsToAStereoLayoutAndAnEmptyRegistry) {
  Plain p;
  std::shared_ptr<bus::Configuration> buses = p.GetBuses();
  // Fatal checks here, because the lines below dereference the configuration and the bus
  // descriptions it returns.
  ASSERT_NE(buses, nullptr);
  ASSERT_EQ(buses->GetBusCount(bus::MediaType::Audio, bus::Direction::Input), 1);
  ASSERT_EQ(buses->GetBusCount(bus::MediaType::Audio, bus::Direction::Output), 1);
  EXPECT_EQ(buses->GetBusCount(bus::MediaType::Event, bus::Direction::Output), 0);
  std::optional<bus::Info> in = buses->GetBusInfo(bus::MediaType::Audio, bus::Direction::Input, 0);
  std::optional<bus::Info> out = buses->GetBusInfo(bus::MediaType::Audio, bus::Direction::Output, 0);
  EXPECT_EQ(in->Name, "Stereo In");
  EXPECT_EQ(in->ChannelCount, 2);
  EXPECT_EQ(out->Name, "Stereo Out");
  EXPECT_EQ(out->ChannelCount, 2);
  EXPECT_TRUE(out->Active());

  ASSERT_NE(p.GetParameters(), nullptr);
  EXPECT_EQ(p.GetParameters()->Count(), 0);
  // Repeated calls must hand out the same registry object, or parameters added through one pointer
  // would be absent from the next.
  EXPECT_EQ(p.GetParameters(), p.GetParameters());
  EXPECT_EQ(p.GetLatencySamples(), 0);
  EXPECT_EQ(p.GetTailSamples(), 0);
  EXPECT_EQ(p.SampleRate(), 0);
  // With no hooks installed, both directions of the switch succeed.
  EXPECT_TRUE(p.SetActive(true).ok());
  EXPECT_TRUE(p.SetActive(false).ok());
}

TEST(BaseProcessor, KeepsTheGivenConfiguration) {
  auto mono = std::make_shared<bus::Configuration>(bus::NewEffectMono());
  Plain p(mono);
  EXPECT_EQ(p.GetBuses(), mono);
  // Two processors never share a registry.
  Plain other;
  EXPECT_NE(p.GetParameters(), other.GetParameters());
}

TEST(BaseProcessor, InitializeWithoutHooksStoresAnyRate) {
  // Zero and negative rates and block sizes are accepted as they come: the base class does no
  // range check and leaves that to a hook.
  for (double rate : {44100.0, 0.0, -1.0, 1e9}) {
    Plain p;
    for (int32_t block : {0, -5, 512}) EXPECT_TRUE(p.Initialize(rate, block).ok());
    EXPECT_EQ(p.SampleRate(), rate);
  }
}

TEST(BaseProcessor, InitializeRunsItsHookAfterStoringTheRate) {
  Plain p;
  double seenRate = 0;
  int32_t seenBlock = 0;
  double rateDuringHook = 0;
  // Reads the rate back from inside the hook, which proves it was stored beforehand, and then
  // fails, to show that the error reaches the caller without undoing the stored rate.
  p.OnInitialize([&](double rate, int32_t block) {
    seenRate = rate;
    seenBlock = block;
    rateDuringHook = p.SampleRate();
    return base::Error::message("refused");
  });
  base::Error err = p.Initialize(96000, 256);
  EXPECT_EQ(err.text(), "refused");
  EXPECT_EQ(seenRate, 96000);
  EXPECT_EQ(seenBlock, 256);
  EXPECT_EQ(rateDuringHook, 96000);
  EXPECT_EQ(p.SampleRate(), 96000);
}

TEST(BaseProcessor, SetActiveRunsResetBeforeTheActivationHook) {
  Plain p;
  std::vector<std::string> calls;
  p.OnReset([&] { calls.push_back("reset"); });
  p.OnSetActive([&](bool active) {
    calls.push_back(active ? "on" : "off");
    // Succeeds when switched on and fails when switched off, so the two results can be told apart.
    return active ? base::Error() : base::Error::message("cannot stop");
  });
  EXPECT_TRUE(p.SetActive(true).ok());
  EXPECT_EQ(calls, (std::vector<std::string>{"on"}));
  // Emptied so that the next comparison covers the deactivation alone.
  calls.clear();
  EXPECT_EQ(p.SetActive(false).text(), "cannot stop");
  // The reset runs although the activation hook then refuses; the refusal comes too late to
  // prevent it.
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "off"}));
}

TEST(BaseProcessor, ResetHookAloneRunsOnDeactivation) {
  Plain p;
  int resets = 0;
  // No activation hook is installed here: the reset must not depend on one, and the call still
  // reports success.
  p.OnReset([&] { ++resets; });
  EXPECT_TRUE(p.SetActive(true).ok());
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(p.SetActive(false).ok());
  EXPECT_EQ(resets, 1);
}

// Capabilities are found from the processor at the moment of use.
class Capable : public BaseProcessor, public TerminatingProcessor, public StatefulProcessor {
 public:
  void ProcessAudio(process::Context&) override {}
  base::Error Terminate() override { return {}; }
  base::Error LoadCustomState(state::Reader&) override { return {}; }
  base::Error SaveCustomState(state::Writer&) override { return {}; }
};

TEST(BaseProcessor, CapabilitiesAreFoundByRunTimeQuery) {
  Capable capable;
  Plain plain;
  // The queries start from the base type, which knows nothing of the optional interfaces. The cast
  // crosses from Processor to a sibling base of the same object and gives null when the object's
  // class lacks it.
  Processor* a = &capable;
  Processor* b = &plain;
  EXPECT_NE(dynamic_cast<TerminatingProcessor*>(a), nullptr);
  EXPECT_NE(dynamic_cast<StatefulProcessor*>(a), nullptr);
  EXPECT_EQ(dynamic_cast<HostCallObserver*>(a), nullptr);
  EXPECT_EQ(dynamic_cast<FactoryProgramProvider*>(a), nullptr);
  EXPECT_EQ(dynamic_cast<TerminatingProcessor*>(b), nullptr);
  EXPECT_EQ(dynamic_cast<StatefulProcessor*>(b), nullptr);
}

}  // namespace
}  // namespace plexa::framework
