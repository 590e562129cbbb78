/*
 * Drives componentImpl through its lifecycle with scripted processors and checks what reaches the
 * processor and what the core keeps. make returns the core with a raw pointer to its processor,
 * through which a test sets results and reads recorded calls. Effects inside the core are mostly
 * read from the published SetupContext: its capacities, its bus views, or its address when the
 * question is whether a setup replaced it. The last test holds a reader across a setup to check
 * that the context it holds stays usable.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "base/format.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/vst3/result_codes.h"
#include "tests/host/fake_component_handler.h"

namespace plexa::plugin {
namespace {

using testing::CapableProcessor;
using testing::TestProcessor;

template <typename P, typename... Args>
std::pair<P*, std::unique_ptr<componentImpl>> make(Args&&... args) {
  // The raw pointer is taken before ownership moves into the core, so it is valid for as long as
  // the returned core lives.
  auto owned = std::make_unique<P>(std::forward<Args>(args)...);
  P* raw = owned.get();
  base::Result<std::unique_ptr<componentImpl>> core = newComponent(std::move(owned));
  EXPECT_TRUE(core.ok());
  return {raw, std::move(*core)};
}

// Mode and sample size are fixed at zero because SetupProcessing passes them to the host-call
// trace and nowhere else.
vst3::ProcessSetup setupWith(int32_t maxSamples, double rate = 44100) {
  return {.ProcessMode = 0, .SymbolicSampleSize = 0, .MaxSamplesPerBlock = maxSamples, .SampleRate = rate};
}

// The temporary reader is gone when this returns, so the pointer does not keep the context alive.
// Use it to compare addresses, or to read while no other setup can replace the context.
SetupContext* published(componentImpl& core) { return core.acquireContext().get(); }

TEST(ComponentConstruction, PublishesAFirstContextFor8192SamplesWithoutBusViews) {
  auto [proc, core] = make<TestProcessor>();
  ContextReader ctx = core->acquireContext();
  ASSERT_TRUE(ctx);
  EXPECT_EQ(ctx->ctx.ParameterChangeCapacity(), 8192);
  EXPECT_EQ(ctx->ctx.WorkBuffer().size(), 8192u);
  // The constructor asks the processor for its parameters but not for its buses, so there is
  // nothing to lay views out from.
  EXPECT_EQ(ctx->ctx.Buses, nullptr);
  EXPECT_EQ(ctx->noteOutputBus, nullptr);
  EXPECT_EQ(core->maxBlockSizeNow(), 8192);
  // No setup has stored a rate yet, and the zero bit pattern reads as 0.0.
  EXPECT_EQ(core->sampleRate(), 0.0);
  EXPECT_FALSE(core->processingOn());
  EXPECT_EQ(core->busConfiguration(), nullptr);
  EXPECT_TRUE(proc->initializeCalls.empty());
}

TEST(ComponentConstruction, RefusesAMissingProcessor) {
  // newComponent answers with an error value, so the constructor and its throw are not reached.
  base::Result<std::unique_ptr<componentImpl>> core = newComponent(nullptr);
  ASSERT_TRUE(core.failed());
  EXPECT_EQ(core.error().text(), "component has no processor");
}

TEST(ComponentInitialize, InitializesAt48000WithTheCurrentBlockSizeAndFetchesTheBuses) {
  auto [proc, core] = make<TestProcessor>(testing::effectMono());
  ASSERT_TRUE(core->Initialize(nullptr).ok());
  ASSERT_EQ(proc->initializeCalls.size(), 1u);
  EXPECT_EQ(proc->initializeCalls[0].sampleRate, 48000.0);
  EXPECT_EQ(proc->initializeCalls[0].maxBlockSize, 8192);
  // The qualified call goes straight to BaseProcessor's version without virtual dispatch.
  // Comparing shared pointers compares addresses, so the core must hold that very configuration
  // object and not an equal one.
  EXPECT_EQ(core->busConfiguration(), proc->BaseProcessor::GetBuses());

  // A later Initialize mixes two sources: the block size is the 512 of the last setup, but the
  // rate is the fixed 48000 again and not the setup's 44100.
  const vst3::ProcessSetup setup = setupWith(512);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  ASSERT_TRUE(core->Initialize(nullptr).ok());
  EXPECT_EQ(proc->initializeCalls.back().sampleRate, 48000.0);
  EXPECT_EQ(proc->initializeCalls.back().maxBlockSize, 512);
}

TEST(ComponentInitialize, PassesTheProcessorsErrorOnUnchangedAndKeepsNoBuses) {
  auto [proc, core] = make<TestProcessor>();
  // The scripted error is wrapped with %w, so the test can check both the full text and that is()
  // still finds the inner error. Initialize adds no prefix of its own, unlike SetupProcessing.
  proc->initializeResult = base::errorf("bad rate: %w", base::Error(testing::ErrScripted));
  base::Error err = core->Initialize(nullptr);
  EXPECT_EQ(err.text(), "bad rate: scripted failure");
  EXPECT_TRUE(err.is(testing::ErrScripted));
  EXPECT_EQ(core->busConfiguration(), nullptr);
}

TEST(ComponentSetup, ClampsTheChangeBufferAndKeepsTheLastPositiveBlockSize) {
  struct Case {
    int32_t maxSamples;
    int32_t blockSize;       // maxBlockSize afterwards
    // Follows the block size between 128 and 16384: 100 gives 128, 512 gives 512 and 20000 gives
    // 16384. The work buffer is not clamped and has the full block size.
    int64_t changeCapacity;  // of the new context
  };
  // Applied in order to one component: zero and negative sizes keep the last positive one.
  const Case cases[] = {
      {0, 8192, 8192}, {100, 100, 128},   {512, 512, 512},   {-7, 512, 512},
      {20000, 20000, 16384}, {16384, 16384, 16384}, {128, 128, 128}, {0, 128, 128},
  };
  auto [proc, core] = make<TestProcessor>(testing::effectStereo());
  for (const auto& c : cases) {
    // The old address is a fair comparison, because a setup builds the new context while the old
    // one is still published, so the two can't share an address.
    SetupContext* before = published(*core);
    const vst3::ProcessSetup setup = setupWith(c.maxSamples, 96000);
    ASSERT_TRUE(core->SetupProcessing(&setup).ok()) << c.maxSamples;
    EXPECT_EQ(core->maxBlockSizeNow(), c.blockSize) << c.maxSamples;
    ContextReader ctx = core->acquireContext();
    EXPECT_NE(ctx.get(), before) << "a fresh context for " << c.maxSamples;
    EXPECT_EQ(ctx->ctx.ParameterChangeCapacity(), c.changeCapacity) << c.maxSamples;
    EXPECT_EQ(ctx->ctx.WorkBuffer().size(), static_cast<size_t>(c.blockSize)) << c.maxSamples;
    EXPECT_EQ(proc->initializeCalls.back().maxBlockSize, c.blockSize) << c.maxSamples;
    EXPECT_EQ(proc->initializeCalls.back().sampleRate, 96000.0) << c.maxSamples;
  }
  // Each setup initializes the processor once, including those whose size leaves the block size
  // unchanged.
  EXPECT_EQ(proc->initializeCalls.size(), std::size(cases));
}

TEST(ComponentSetup, AMissingSetupChangesNothing) {
  auto [proc, core] = make<CapableProcessor>(testing::effectStereo());
  SetupContext* before = published(*core);
  base::Error err = core->SetupProcessing(nullptr);
  EXPECT_EQ(err.text(), "setup processing: nil process setup");
  EXPECT_EQ(published(*core), before);
  EXPECT_TRUE(proc->initializeCalls.empty());
  // The null check comes before the trace, so the observer hears nothing of this call.
  EXPECT_TRUE(proc->calls.empty()) << "not reported either";
}

TEST(ComponentSetup, AFailedInitializeKeepsTheOldContextButStoresRateAndBlockSize) {
  auto [proc, core] = make<TestProcessor>(testing::effectStereo());
  const vst3::ProcessSetup first = setupWith(256, 44100);
  ASSERT_TRUE(core->SetupProcessing(&first).ok());
  SetupContext* before = published(*core);

  // The failure falls between storing the numbers and publishing. The core therefore reports 88200
  // and 1024, while the published context is still the one sized for 256.
  proc->initializeResult = base::Error(testing::ErrScripted);
  const vst3::ProcessSetup second = setupWith(1024, 88200);
  base::Error err = core->SetupProcessing(&second);
  EXPECT_EQ(err.text(), "setup processing: initialize processor: scripted failure");
  EXPECT_TRUE(err.is(testing::ErrScripted));
  EXPECT_EQ(published(*core), before);
  EXPECT_EQ(published(*core)->ctx.ParameterChangeCapacity(), 256);
  EXPECT_EQ(core->sampleRate(), 88200.0);
  EXPECT_EQ(core->maxBlockSizeNow(), 1024);
}

TEST(ComponentSetup, StoresTheSampleRateBitsExactly) {
  auto [proc, core] = make<TestProcessor>();
  // Values that a careless round trip would alter: 0.1 + 0.2 is not the double nearest to 0.3, and
  // denorm_min has just its lowest bit set.
  const double rates[] = {44100.0, 0.1 + 0.2, -0.0, std::numeric_limits<double>::denorm_min()};
  for (double rate : rates) {
    const vst3::ProcessSetup setup = setupWith(64, rate);
    ASSERT_TRUE(core->SetupProcessing(&setup).ok());
    // Compares bit patterns because -0.0 == 0.0 is true for doubles, so a lost sign would pass an
    // ordinary comparison.
    EXPECT_EQ(std::bit_cast<uint64_t>(core->sampleRate()), std::bit_cast<uint64_t>(rate));
  }
}

TEST(ComponentSetup, LaysOutOneEmptyBusViewPerAudioBusWithRoomForItsChannels) {
  auto [proc, core] = make<TestProcessor>(testing::effectStereo());
  ASSERT_TRUE(core->Initialize(nullptr).ok());
  const vst3::ProcessSetup setup = setupWith(512);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  ContextReader ctx = core->acquireContext();
  ASSERT_NE(ctx->ctx.Buses, nullptr);
  const process::MultiBusContext& buses = *ctx->ctx.Buses;
  // Setup reuses the configuration that Initialize stored, so the context and the core share one
  // object.
  EXPECT_EQ(buses.BusConfig, core->busConfiguration());
  ASSERT_EQ(buses.InputBuses.size(), 1u);
  ASSERT_EQ(buses.OutputBuses.size(), 1u);
  EXPECT_EQ(buses.InputBuses[0].BusInfo->Name, "Stereo In");
  EXPECT_EQ(buses.OutputBuses[0].BusInfo->Name, "Stereo Out");
  // The views have room but no entries yet. Capacities below are checked with at least, since
  // reserve may give more than it was asked for.
  EXPECT_TRUE(buses.InputBuses[0].Channels.empty());
  EXPECT_GE(buses.OutputBuses[0].Channels.capacity(), 2u);
  EXPECT_TRUE(ctx->ctx.Input.empty());
  EXPECT_GE(ctx->ctx.Input.capacity(), 2u);
  EXPECT_GE(ctx->ctx.Output.capacity(), 2u);
  EXPECT_GE(ctx->chunkInput.capacity(), 2u);
  EXPECT_GE(ctx->chunkOutput.capacity(), 2u);
  EXPECT_EQ(ctx->chunkInputBuses.size(), 1u);
  EXPECT_EQ(ctx->chunkOutputBuses.size(), 1u);
  EXPECT_GE(ctx->chunkOutputBuses[0].Channels.capacity(), 2u);
  EXPECT_EQ(ctx->noteOutputBus, nullptr);
  // With no event output bus the reserve is skipped altogether, so not even the minimum of 128 is
  // set aside.
  EXPECT_EQ(ctx->outputEvents.capacity(), 0u);
}

// Buses interleaved across directions: each direction's views come in its own
// index order, and its room is the sum of its buses' channels.
TEST(ComponentSetup, SumsTheChannelsOfEveryAudioBusOfADirection) {
  std::vector<bus::Info> audio = {
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 2, "Main In"),
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Output, 6, "Surround Out"),
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 1, "Side Chain"),
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 4, "Quad In"),
  };
  // Initialize is not called here; the setup fetches the configuration from the processor itself.
  auto [proc, core] =
      make<TestProcessor>(std::make_shared<bus::Configuration>(std::move(audio), std::vector<bus::Info>{}));
  const vst3::ProcessSetup setup = setupWith(64);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  ContextReader ctx = core->acquireContext();
  ASSERT_NE(ctx->ctx.Buses, nullptr);
  const process::MultiBusContext& buses = *ctx->ctx.Buses;
  ASSERT_EQ(buses.InputBuses.size(), 3u);
  ASSERT_EQ(buses.OutputBuses.size(), 1u);
  EXPECT_EQ(buses.InputBuses[0].BusInfo->Name, "Main In");
  EXPECT_EQ(buses.InputBuses[1].BusInfo->Name, "Side Chain");
  EXPECT_EQ(buses.InputBuses[2].BusInfo->Name, "Quad In");
  EXPECT_EQ(buses.OutputBuses[0].BusInfo->ChannelCount, 6);
  for (const process::BusBuffers& view : buses.InputBuses) EXPECT_TRUE(view.Channels.empty());
  // The three inputs add up to 2 + 1 + 4 = 7 channels, and the single output bus has 6. A sum that
  // mixed the directions would still pass these lower bounds, so the view counts are checked as
  // well.
  EXPECT_GE(ctx->ctx.Input.capacity(), 7u);
  EXPECT_GE(ctx->chunkInput.capacity(), 7u);
  EXPECT_GE(ctx->ctx.Output.capacity(), 6u);
  EXPECT_GE(ctx->chunkOutput.capacity(), 6u);
  EXPECT_EQ(ctx->chunkInputBuses.size(), 3u);
  EXPECT_EQ(ctx->chunkOutputBuses.size(), 1u);
}

TEST(ComponentSetup, WithoutAnEventOutputBusTheCapacityProviderIsNotAsked) {
  auto [proc, core] = make<CapableProcessor>(testing::effectStereo());
  // Well above the minimum of 128, yet it must have no effect, because the provider is consulted
  // after an event output bus has been found.
  proc->outputEventCapacity = 500;
  const vst3::ProcessSetup setup = setupWith(300);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  EXPECT_TRUE(proc->outputEventCapacityQueries.empty());
  ContextReader ctx = core->acquireContext();
  EXPECT_EQ(ctx->noteOutputBus, nullptr);
  EXPECT_EQ(ctx->outputEvents.capacity(), 0u);
}

TEST(ComponentSetup, FetchesTheBusesItselfWhenNotInitialized) {
  auto [proc, core] = make<TestProcessor>(testing::effectMono());
  const vst3::ProcessSetup setup = setupWith(64);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  // The same object that Initialize would have stored, so either order of calls ends with the same
  // configuration.
  EXPECT_EQ(core->busConfiguration(), proc->BaseProcessor::GetBuses());
  ContextReader ctx = core->acquireContext();
  ASSERT_NE(ctx->ctx.Buses, nullptr);
  EXPECT_EQ(ctx->ctx.Buses->InputBuses[0].BusInfo->ChannelCount, 1);
}

TEST(ComponentSetup, WithoutAnyBusConfigurationTheContextHasNoBusViews) {
  auto [proc, core] = make<TestProcessor>();
  // GetBuses then has no configuration to give. The setup still succeeds and publishes a context.
  proc->withoutBuses = true;
  const vst3::ProcessSetup setup = setupWith(64);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  EXPECT_EQ(published(*core)->ctx.Buses, nullptr);
  // The block size of 64 is raised to the least change capacity of 128, just as it would be with
  // buses.
  EXPECT_EQ(published(*core)->ctx.ParameterChangeCapacity(), 128);
}

TEST(ComponentSetup, SizesTheOutputEventsForAnEventOutputBus) {
  struct Case {
    bool provider;
    int64_t announced;
    size_t capacity;
  };
  // Without a provider the room is the minimum of 128. An announced 500 is used as it is, while 5
  // and -1 are raised to 128.
  const Case cases[] = {{false, 0, 128}, {true, 500, 500}, {true, 5, 128}, {true, -1, 128}};
  for (const auto& c : cases) {
    std::unique_ptr<TestProcessor> owned;
    CapableProcessor* capable = nullptr;
    if (c.provider) {
      auto p = std::make_unique<CapableProcessor>(testing::stereoWithNoteOutput());
      p->outputEventCapacity = c.announced;
      // Kept before the move so that the recorded queries can be read after the core owns the
      // processor; it stays null for the plain processor.
      capable = p.get();
      owned = std::move(p);
    } else {
      owned = std::make_unique<TestProcessor>(testing::stereoWithNoteOutput());
    }
    auto core = std::move(*newComponent(std::move(owned)));
    const vst3::ProcessSetup setup = setupWith(300);
    ASSERT_TRUE(core->SetupProcessing(&setup).ok());
    ContextReader ctx = core->acquireContext();
    ASSERT_NE(ctx->noteOutputBus, nullptr);
    EXPECT_EQ(ctx->noteOutputBus->Name, "Notes Out");
    // Exact equality relies on reserve giving a fresh vector just what it asks for, which the
    // standard allows but does not promise.
    EXPECT_EQ(ctx->outputEvents.capacity(), c.capacity) << c.announced;
    EXPECT_TRUE(ctx->outputEvents.empty());
    if (capable != nullptr) {
      // One query per setup, made with the block size of 300 and not with any event count.
      EXPECT_EQ(capable->outputEventCapacityQueries, std::vector<int32_t>{300});
    }
  }
}

TEST(ComponentSetup, TheNoteOutputBusSharesTheLiveActiveFlag) {
  auto [proc, core] = make<TestProcessor>(testing::stereoWithNoteOutput());
  ASSERT_TRUE(core->Initialize(nullptr).ok());
  const vst3::ProcessSetup setup = setupWith(64);
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  ContextReader ctx = core->acquireContext();
  EXPECT_TRUE(ctx->noteOutputBus->Active());
  // In VST 3 numbering this is the event media type, the output direction and bus 0. The context
  // holds a copy of the bus info made during setup, yet it must see the change, so copies have to
  // share the flag.
  ASSERT_TRUE(core->ActivateBus(1, 1, 0, false).ok());
  EXPECT_FALSE(ctx->noteOutputBus->Active());
}

TEST(ComponentTerminate, RetriesAFailedTerminateAndThenCallsNothing) {
  auto [proc, core] = make<CapableProcessor>();
  // One scripted failure. The second call reaches the processor and succeeds, and the third stops
  // at the terminated flag, which leaves the count at 2.
  proc->terminateResults = {base::Error(testing::ErrScripted)};
  base::Error first = core->Terminate();
  EXPECT_TRUE(first.is(testing::ErrScripted));
  EXPECT_TRUE(core->Terminate().ok());
  EXPECT_TRUE(core->Terminate().ok());
  EXPECT_EQ(proc->terminateCalls, 2);
}

TEST(ComponentTerminate, WithoutTheCapabilityIsANoOpAndTheCoreStaysUsable) {
  auto [proc, core] = make<TestProcessor>();
  // Without the capability Terminate returns before it takes the lock or sets terminated.
  EXPECT_TRUE(core->Terminate().ok());
  EXPECT_TRUE(core->Initialize(nullptr).ok());
}

// Fills the current context's change buffer past its capacity and both event
// queues, so that a reset shows.
void dirty(componentImpl& core) {
  ContextReader ctx = core.acquireContext();
  process::Context& c = ctx->ctx;
  // Fills the buffer to its last entry, 8192 on a first context, all for parameter 1. The next
  // change matches an entry for 1 with position 3 and can be merged, while parameter 2 has no
  // entry to merge into and is lost.
  for (int64_t i = 0; i < c.ParameterChangeCapacity(); ++i) c.AddParameterChange(1, 0.5, i);
  c.AddParameterChange(1, 0.25, 3);  // coalesced
  c.AddParameterChange(2, 0.25, 3);  // dropped
  c.AddInputEvent(midi::NewNoteOn(0, 60, 100, 0));
  c.Events().Output().Add(midi::NewNoteOn(0, 61, 100, 0));
}

// Plain values, so a snapshot taken inside a callback can be compared later, after the context has
// been reset.
struct ContextCounts {
  bool hasChanges;
  int64_t coalesced;
  int64_t dropped;
  size_t inputEvents;
  size_t outputEvents;
};

ContextCounts countsOf(componentImpl& core) {
  ContextReader ctx = core.acquireContext();
  std::vector<midi::Event> in, out;
  ctx->ctx.Events().Input().AppendAllEvents(in);
  ctx->ctx.Events().Output().AppendAllEvents(out);
  return {ctx->ctx.HasParameterChanges(), ctx->ctx.CoalescedParameterChanges(), ctx->ctx.DroppedParameterChanges(),
          in.size(), out.size()};
}

TEST(ComponentSetActive, DeactivationResetsTheContextBeforeTheProcessorHearsOfIt) {
  auto [proc, core] = make<TestProcessor>();
  componentImpl* c = core.get();
  std::vector<ContextCounts> seen;
  // Runs inside the core's SetActive, so each snapshot shows the context as the processor finds
  // it; a reset made after the call would not show. mu is held at this point: countsOf works
  // because acquiring a context does not take mu, whereas isActive would lock it twice on one
  // thread.
  proc->onSetActive = [&](bool) { seen.push_back(countsOf(*c)); };

  dirty(*core);
  ASSERT_TRUE(core->SetActive(true).ok());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].hasChanges) << "activation leaves the context alone";
  EXPECT_EQ(seen[0].coalesced, 1);
  EXPECT_EQ(seen[0].dropped, 1);

  ASSERT_TRUE(core->SetActive(false).ok());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].hasChanges);
  EXPECT_EQ(seen[1].coalesced, 0);
  EXPECT_EQ(seen[1].dropped, 0);
  EXPECT_EQ(seen[1].inputEvents, 0u);
  EXPECT_EQ(seen[1].outputEvents, 0u);
  EXPECT_EQ(proc->setActiveCalls, (std::vector<bool>{true, false}));
}

TEST(ComponentSetActive, AFailingProcessorStillLeavesTheStateStored) {
  auto [proc, core] = make<TestProcessor>();
  // The result is scripted for both calls below. The core stores the state before it asks the
  // processor, so isActive follows the request each time even though the caller gets an error.
  proc->setActiveResult = base::Error(testing::ErrScripted);
  EXPECT_TRUE(core->SetActive(true).is(testing::ErrScripted));
  EXPECT_TRUE(core->isActive());
  EXPECT_TRUE(core->SetActive(false).is(testing::ErrScripted));
  EXPECT_FALSE(core->isActive());
}

TEST(ComponentSetProcessing, AFailingProcessorLeavesTheFlagUnchanged) {
  auto [proc, core] = make<CapableProcessor>();
  ASSERT_TRUE(core->SetProcessing(true).ok());
  EXPECT_TRUE(core->processingOn());
  // Here the processor is asked first, the opposite of SetActive. The refused stop is recorded by
  // the processor, but the core goes on reporting that processing is on.
  proc->setProcessingResult = base::Error(testing::ErrScripted);
  EXPECT_TRUE(core->SetProcessing(false).is(testing::ErrScripted));
  EXPECT_TRUE(core->processingOn());
  EXPECT_EQ(proc->setProcessingCalls, (std::vector<bool>{true, false}));
}

TEST(ComponentSetProcessing, WorksWithoutSetupOnTheFirstContext) {
  auto [proc, core] = make<TestProcessor>();
  SetupContext* first = published(*core);
  ASSERT_TRUE(core->SetProcessing(true).ok());
  EXPECT_TRUE(core->processingOn());
  // Starting to process needs no setup and publishes nothing, so the context from the constructor
  // stays in use.
  EXPECT_EQ(published(*core), first);
}

TEST(ComponentFixedAnswers, NoControllerClassAndEveryIoModeAccepted) {
  auto [proc, core] = make<TestProcessor>();
  EXPECT_EQ(core->GetControllerClassID(), (std::array<uint8_t, 16>{}));
  // Negative and extreme modes are included because the mode goes to the trace and is not checked
  // or stored.
  for (int32_t mode : {0, 1, 2, -1, std::numeric_limits<int32_t>::max()}) EXPECT_TRUE(core->SetIOMode(mode).ok());
  EXPECT_TRUE(core->GetRoutingInfo(nullptr, nullptr).is(vst3::ErrNotImplemented));
  // The handler is the component table's to hold: none is taken here.
  testhost::FakeComponentHandler handler;
  EXPECT_TRUE(core->SetComponentHandler(handler.get()).is(vst3::ErrNotImplemented));
  // Counts calls rather than the balance, so a reference taken and then given back would show too.
  EXPECT_EQ(handler.refs.addRefCalls, 0);
  base::Result<std::shared_ptr<EditorView>> view = core->CreateView("editor");
  EXPECT_TRUE(view.failed());
}

TEST(ContextPublisher, FreesAReplacedContextOnlyOnceNoReaderHoldsIt) {
  auto [proc, core] = make<TestProcessor>(testing::effectStereo());
  const vst3::ProcessSetup setup = setupWith(256);
  {
    // Stands in for a block that is still running when the host calls setup.
    ContextReader block = core->acquireContext();
    SetupContext* held = block.get();
    ASSERT_TRUE(core->SetupProcessing(&setup).ok());
    // New readers get the new context at once, although the old one is still held.
    EXPECT_NE(published(*core), held);
    // The block keeps a whole, consistent context (ASan would catch a freed one).
    EXPECT_EQ(held->ctx.ParameterChangeCapacity(), 8192);
    held->ctx.AddParameterChange(1, 0.5, 0);
    held->outputEvents.clear();
  }
  // The scope above has ended its reader, so this setup runs with no reader left on any context.
  ASSERT_TRUE(core->SetupProcessing(&setup).ok());
  ContextReader now = core->acquireContext();
  EXPECT_EQ(now->ctx.ParameterChangeCapacity(), 256);
}

}  // namespace
}  // namespace plexa::plugin
