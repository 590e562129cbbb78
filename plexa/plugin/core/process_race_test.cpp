// Real blocks on one thread while another sets processing up again, edits
// parameters, picks factory programs and switches the note bus. Run under
// ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plexa/framework/plugin/base_processor.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/process_test_kit.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"

namespace plexa::plugin {
namespace {

namespace abi = vst3::abi;

constexpr uint32_t kGain = 1;
constexpr uint32_t kDrive = 2;
constexpr uint32_t kProgram = 100;
constexpr int32_t kSamples = 256;

// Safe on every thread: it touches the host's buffers on the audio thread
// only and otherwise counts.
class ConcurrentProcessor : public framework::BaseProcessor,
                            public framework::FactoryProgramProvider,
                            public framework::AutomationParameterProcessor,
                            public framework::ControllerParameterProcessor {
 public:
  ConcurrentProcessor() : BaseProcessor(testing::stereoWithNoteOutput()) {
    (void)GetParameters()->Add({param::New(kGain, "Gain").Default(0.5).Build()});
    (void)GetParameters()->Add({param::New(kDrive, "Drive").Build()});
  }

  // Runs once per chunk, so one host block can add several to runs. The gain is read anew each
  // time and may come from an edit on the control thread.
  void ProcessAudio(process::Context& ctx) override {
    ++runs;
    const double gain = GetParameters()->Get(kGain)->GetNormalized();
    const size_t channels = std::min(ctx.Input.size(), ctx.Output.size());
    for (size_t c = 0; c < channels; ++c) {
      for (size_t i = 0; i < ctx.Output[c].size() && i < ctx.Input[c].size(); ++i)
        ctx.Output[c][i] = ctx.Input[c][i] * static_cast<float>(gain);
    }
    // The scratch list still holds the previous run's events and AppendAllEvents adds to it, so it
    // is emptied first.
    std::vector<midi::Event>& events = ctx.EventScratch();
    events.clear();
    ctx.Events().Input().AppendAllEvents(events);
    // Event offsets count from the chunk start, so the note at 150 shows up as 22 in the chunk
    // 128-200 and is answered there at 22.
    for (const midi::Event& e : events) ctx.Events().Output().Add(midi::NewNoteOn(0, e.Data1, 100, e.Offset));
  }
  void ApplyFactoryProgram(int32_t) override { ++programsApplied; }
  framework::FactoryProgramList FactoryPrograms() override { return testing::fivePrograms(); }
  void AutomationParameterChanged(uint32_t, double) override { ++automation; }
  void ControllerParameterChanged(uint32_t, double) override { ++controllerChanges; }

  // Atomic, so a callback may count from either thread without adding a race of the test's own.
  std::atomic<long> runs{0};
  std::atomic<long> programsApplied{0};
  std::atomic<long> automation{0};
  std::atomic<long> controllerChanges{0};
};

TEST(ProcessRace, BlocksAgainstSetupParameterEditsAndProgramSelection) {
  auto rig = testing::startedRig<ConcurrentProcessor>(kSamples, 48000);
  // startedRig passes over a failure to build the programs, so this is checked before the test
  // relies on kProgram selecting one.
  ASSERT_NE(rig.core->factoryProgramState(), nullptr);

  testing::HostBlock block({2}, {2}, kSamples);
  // The distinct offsets are 0, 32, 64, 128 and 200, which cut 256 samples into five chunks: 0-32,
  // 32-64, 64-128, 128-200 and 200-256.
  testhost::FakeParameterChanges changes{
      {kDrive, {{0, 0.1}, {64, 0.4}, {200, 0.9}}},
      {kGain, {{128, 0.75}}},
      {kProgram, {{32, 0.5}}},
  };
  testhost::FakeEventList notesIn({testhost::noteOnEvent(10, 0, 60, 1.0f), testhost::noteOnEvent(150, 0, 62, 0.5f)});
  testhost::FakeEventList notesOut;
  block.transport.state = abi::kPlaying | abi::kTempoValid | abi::kProjectTimeMusicValid;
  block.transport.tempo = 120;
  block.data.processContext = &block.transport;
  block.data.inputParameterChanges = changes.get();
  block.data.inputEvents = notesIn.get();
  block.data.outputEvents = notesOut.get();

  constexpr int kBlocks = 3000;
  std::atomic<bool> done{false};
  std::atomic<long> edits{0};
  std::atomic<int> failures{0};

  // Blocks begin only after one full round of edits, so the control thread is known to be running
  // by then.
  std::thread audio([&] {
    while (edits.load() == 0) std::this_thread::yield();
    for (int i = 0; i < kBlocks; ++i) {
      // Every fourth block comes without changes, so whole blocks and cut blocks both meet the
      // edits.
      block.data.inputParameterChanges = (i % 4 == 3) ? nullptr : changes.get();
      if (rig.core->Process(&block.data).failed()) ++failures;
      // Emptied per block, or the list would grow over all the blocks.
      notesOut.added.clear();
      block.transport.projectTimeSamples += kSamples;
    }
    done = true;
  });

  std::thread control([&] {
    const int32_t sizes[] = {kSamples, 512, 1024};
    for (int i = 0; !done; ++i) {
      // Three sizes against two rates give six different setups in turn. No size is below
      // kSamples, so the audio thread's blocks fit whichever one is current.
      const vst3::ProcessSetup setup{0, abi::kSample32, sizes[i % 3], i % 2 == 0 ? 48000.0 : 44100.0};
      if (rig.core->SetupProcessing(&setup).failed()) ++failures;
      if (rig.core->SetParamNormalized(kGain, (i % 10) / 9.0).failed()) ++failures;
      if (rig.core->SetParamNormalized(kProgram, (i % 5) / 4.0).failed()) ++failures;
      (void)rig.core->GetParamNormalized(kDrive);
      (void)rig.core->ActivateBus(1, 1, 0, i % 7 != 0);
      // Counted after the whole round, so the audio thread's wait covers the setup, both parameter
      // edits and the bus switch.
      ++edits;
    }
  });

  audio.join();
  control.join();
  EXPECT_EQ(failures.load(), 0);
  // The audio thread waits for the first round, so a second one shows that editing went on past
  // that start signal.
  EXPECT_GT(edits.load(), 1);
  // A lower bound: 2250 blocks in five chunks and 750 whole ones would make 12000 runs.
  EXPECT_GE(rig.processor->runs.load(), kBlocks);
  EXPECT_GT(rig.processor->programsApplied.load(), 0);
  EXPECT_GT(rig.processor->automation.load(), 0);
}

}  // namespace
}  // namespace plexa::plugin
