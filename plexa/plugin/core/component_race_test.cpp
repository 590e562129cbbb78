// Setup, activation and parameter edits on controller threads while another
// thread takes the published context the way blocks do. Run under
// ThreadSanitizer.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"

namespace plexa::plugin {
namespace {

constexpr uint32_t kGain = 1;
// Has to equal the ParameterID of testing::fivePrograms(), or the edits below would miss the
// Program parameter and its selection word.
constexpr uint32_t kProgram = 100;

// Safe on every thread: it only counts.
class RaceProcessor : public framework::BaseProcessor,
                      public framework::FactoryProgramProvider,
                      public framework::ControllerParameterProcessor {
 public:
  // Only Gain is registered here; newFactoryPrograms adds the Program parameter to the same
  // registry later.
  RaceProcessor() : BaseProcessor(testing::stereoWithNoteOutput()) {
    (void)GetParameters()->Add({param::New(kGain, "Gain").Default(0.5).Build()});
  }
  void ProcessAudio(process::Context&) override { ++blocks; }
  void ApplyFactoryProgram(int32_t) override { ++programsApplied; }
  framework::FactoryProgramList FactoryPrograms() override { return testing::fivePrograms(); }
  void ControllerParameterChanged(uint32_t, double) override { ++controllerChanges; }

  // Atomic because the calls come in on different threads; plain ints could race on their own and
  // make ThreadSanitizer report the test instead of the component.
  std::atomic<int> blocks{0};
  std::atomic<int> programsApplied{0};
  std::atomic<int> controllerChanges{0};
};

// What one block does with the published context, short of the host data.
// Returns false when the context it got was not consistent in itself.
bool runBlock(componentImpl& core, RaceProcessor& proc, std::array<float, 64>& samples) {
  // Held until runBlock returns, so a deactivation on another thread has to wait for the whole
  // block.
  ContextReader held = core.acquireContext();
  // A missing context or processing switched off is a normal outcome here, not an inconsistency,
  // so the block ends with true.
  if (!held || !core.processingOn()) return true;
  SetupContext& sc = *held.get();
  process::Context& ctx = sc.ctx;
  ctx.SampleRate = core.sampleRate();
  ctx.ResetParameterChanges();
  ctx.ClearAllEvents();
  ctx.Input.clear();
  ctx.Output.clear();
  ctx.SetNumSamples(static_cast<int64_t>(samples.size()));
  if (ctx.Buses) {
    // The chunk lists must match the bus lists in size; a difference would mean that the context
    // was published half built or changed while held.
    if (sc.chunkInputBuses.size() != ctx.Buses->InputBuses.size()) return false;
    if (sc.chunkOutputBuses.size() != ctx.Buses->OutputBuses.size()) return false;
    for (process::BusBuffers& view : ctx.Buses->OutputBuses) {
      view.Channels.clear();
      for (int32_t c = 0; c < view.BusInfo->ChannelCount; ++c) view.Channels.emplace_back(samples);
      ctx.Output.insert(ctx.Output.end(), view.Channels.begin(), view.Channels.end());
    }
    sc.chunkOutput.assign(ctx.Output.begin(), ctx.Output.end());
  }
  // Gain at offset 3 is added before the program change at offset 0, so the sort below has
  // something to reorder.
  ctx.AddParameterChange(kGain, 0.25, 3);
  ctx.AddParameterChange(kProgram, 0.5, 0);
  // Runs on the collected changes before they are sorted, as it scans by program and not by
  // offset. The block's own 0.5 is program 2 of five: a pending 2 is cleared, another pending
  // program stays.
  if (factoryPrograms* programs = core.factoryProgramState()) programs->applyPending(ctx.GetParameterChanges());
  ctx.SortParameterChanges();
  for (const process::ParameterChange& change : ctx.GetParameterChanges()) {
    // The program change is there for applyPending above; the loop applies the other changes only.
    if (change.ParamID != kProgram) ctx.ApplyParameterChange(change);
  }
  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 100, 1));
  proc.ProcessAudio(ctx);
  ctx.Events().Output().Add(midi::NewNoteOn(0, 62, 90, 2));
  // The ui thread flips the event output bus with ActivateBus(1, 1, 0, ...) meanwhile, so Active()
  // can change from one block to the next.
  if (sc.noteOutputBus && sc.noteOutputBus->Active()) {
    ctx.AppendOutputEvents(sc.outputEvents);
    sc.outputEvents.clear();
    ctx.ClearOutputEvents();
  }
  return true;
}

TEST(ComponentRace, ControllerThreadsAgainstBlocks) {
  auto owned = std::make_unique<RaceProcessor>();
  RaceProcessor* proc = owned.get();
  auto core = std::move(*newComponent(std::move(owned)));
  // Installed before either thread starts, so both work on the same programs object for the whole
  // test.
  core->setPrograms(std::move(*newFactoryPrograms(*proc, proc->GetParameters().get())));

  std::atomic<bool> stop{false};
  std::atomic<int> inconsistent{0};
  std::atomic<int> audioBlocks{0};

  std::thread audio([&] {
    std::array<float, 64> samples{};
    while (!stop.load()) {
      if (!runBlock(*core, *proc, samples)) ++inconsistent;
      ++audioBlocks;
    }
  });

  std::thread ui([&] {
    int i = 0;
    // Gain walks from 0 to 1 in steps of 0.1, and the program value hits 0, 0.25, 0.5, 0.75 and 1,
    // one for each of the five programs.
    while (!stop.load()) {
      (void)core->SetParamNormalized(kGain, (i % 11) / 10.0);
      (void)core->SetParamNormalized(kProgram, (i % 5) / 4.0);
      (void)core->GetParamNormalized(kGain);
      (void)core->GetParameterInfo(i % 3);
      (void)core->GetBusInfo(0, 1, 0);
      (void)core->ActivateBus(1, 1, 0, i % 2 == 0);
      // A successful load also drops the pending selection, which competes with the
      // compare-and-swap in applyPending on the audio thread.
      base::Result<std::vector<uint8_t>> state = core->GetState();
      if (state.ok()) (void)core->SetState(*state);
      ++i;
    }
  });

  // Mixes small, large and zero sizes; the results of the calls are ignored, so a refused setup
  // does not end the round.
  const int32_t blockSizes[] = {64, 4096, 0, 100, 20000, 512};
  for (int round = 0; round < 300; ++round) {
    if (round % 50 == 0) (void)core->Initialize(nullptr);
    const vst3::ProcessSetup setup{.ProcessMode = 0, .SymbolicSampleSize = 0,
                                   .MaxSamplesPerBlock = blockSizes[round % 6], .SampleRate = 44100.0 + round};
    (void)core->SetupProcessing(&setup);
    (void)core->SetActive(true);
    (void)core->SetProcessing(true);
    std::this_thread::yield();
    // Hosts don't, but a setup and a deactivation while blocks run must
    // stay safe too.
    (void)core->SetupProcessing(&setup);
    (void)core->SetActive(false);
    (void)core->SetProcessing(false);
    (void)core->SetActive(false);
  }
  // Both threads are joined before the checks and before core is destroyed, since they use it by
  // reference.
  stop.store(true);
  audio.join();
  ui.join();

  EXPECT_EQ(inconsistent.load(), 0);
  EXPECT_GT(audioBlocks.load(), 0);
  EXPECT_FALSE(core->processingOn());
  // Only bit 31 has a known value here: whether a pending index is left depends on when the ui
  // thread made its last selection and load.
  EXPECT_EQ(core->factoryProgramState()->selectionWord() & kSelectionProcessing, 0u);
}

TEST(ComponentRace, DeactivationWaitsForTheBlockHoldingTheContext) {
  auto core = std::move(*newComponent(std::make_unique<testing::TestProcessor>()));
  std::atomic<bool> holding{false};
  std::atomic<bool> released{false};
  std::thread block([&] {
    ContextReader held = core->acquireContext();
    held->ctx.AddParameterChange(1, 0.5, 0);
    // Set only once the reader is held, so the SetActive call below starts while the block has the
    // context.
    holding.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Stored before held goes out of scope at the end of the lambda; a SetActive that waits for
    // the reader must therefore see true.
    released.store(true);
  });
  while (!holding.load()) std::this_thread::yield();
  ASSERT_TRUE(core->SetActive(false).ok());
  // Checked before join, so that it is SetActive and not the join that proves the waiting.
  EXPECT_TRUE(released.load());
  block.join();
  EXPECT_FALSE(core->acquireContext()->ctx.HasParameterChanges());
}

}  // namespace
}  // namespace plexa::plugin
