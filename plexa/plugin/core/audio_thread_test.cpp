// Steady-state blocks allocate nothing and take no lock of the binding's,
// seen by the audio-thread probe (which skips under sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "plexa/framework/plugin/capabilities.h"
#include "plexa/plugin/core/process_path.h"
#include "plexa/plugin/core/process_test_kit.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/support/audio_thread_probe.h"

namespace plexa::plugin {
namespace {

namespace abi = vst3::abi;

using Probe = testsupport::AudioThreadProbe;
using Tally = testsupport::AudioThreadTally;

#define SKIP_WITHOUT_PROBE()                                                          \
  do {                                                                                \
    if (!testsupport::audioThreadProbeAvailable())                                    \
      GTEST_SKIP() << "allocation and lock probes need a build without sanitizers"; \
  } while (0)

TEST(AudioThreadProbe, SeesAllocationsReleasesAndLocksOfItsThreadOnly) {
  SKIP_WITHOUT_PROBE();
  void* (*volatile allocateC)(size_t) = std::malloc;
  void (*volatile releaseC)(void*) = std::free;
  std::mutex mutex;
  std::shared_mutex shared;
  std::atomic<int> otherStep{0};
  std::thread other([&] {
    while (otherStep.load() == 0) std::this_thread::yield();
    std::vector<int>* volatile elsewhere = new std::vector<int>(10);
    delete elsewhere;
    std::lock_guard lock(mutex);
    otherStep = 2;
  });

  Probe probe;
  int* volatile n = new int(3);
  delete n;
  void* p = allocateC(64);
  releaseC(p);
  std::vector<int>* volatile v = new std::vector<int>(100);  // the vector and its elements
  delete v;
  { std::lock_guard lock(mutex); }
  { std::shared_lock lock(shared); }
  { std::unique_lock lock(shared); }
  otherStep = 1;
  while (otherStep.load() != 2) std::this_thread::yield();
  Tally seen = probe.stop();
  other.join();

  EXPECT_EQ(seen.allocations, 4);
  EXPECT_EQ(seen.releases, 4);
  EXPECT_EQ(seen.mutexLocks, 1);
  EXPECT_EQ(seen.rwLocks, 2);
  ASSERT_EQ(seen.rwLocksSeen, 1);
  EXPECT_EQ(seen.rwLockSeen[0], static_cast<const void*>(&shared));
}

// A processor that does what an effect does on the audio thread, without
// allocating: copies input to output, reads its events, queues an output note
// per input note-on, and hears of automation and factory programs.
class BusyProcessor : public testing::TestProcessor,
                      public framework::AutomationParameterProcessor,
                      public framework::FactoryProgramProvider,
                      public framework::HostCallObserver {
 public:
  BusyProcessor() : TestProcessor(testing::stereoWithNoteOutput()) {
    for (uint32_t id = 1; id <= 8; ++id) addParameter(id, "P");
  }

  void ProcessAudio(process::Context& ctx) override {
    ++processCalls;
    const size_t channels = std::min(ctx.Input.size(), ctx.Output.size());
    for (size_t c = 0; c < channels; ++c) {
      std::span<const float> in = ctx.Input[c];
      std::span<float> out = ctx.Output[c];
      const size_t n = std::min(in.size(), out.size());
      for (size_t i = 0; i < n; ++i) out[i] = in[i] * 0.5f;
    }
    std::vector<midi::Event>& events = ctx.EventScratch();
    events.clear();
    ctx.Events().Input().AppendAllEvents(events);
    for (const midi::Event& e : events) {
      if (e.Type == midi::EventType::NoteOn)
        ctx.Events().Output().Add(midi::NewNoteOn(e.Channel, e.Data1, 90, e.Offset));
    }
  }
  void AutomationParameterChanged(uint32_t, double) override { ++automationReports; }
  void ApplyFactoryProgram(int32_t) override { ++programsApplied; }
  framework::FactoryProgramList FactoryPrograms() override { return testing::fivePrograms(); }
  void ObserveHostCall(const framework::HostCall&) override { ++observedCalls; }

  std::atomic<long> automationReports{0};
  std::atomic<long> programsApplied{0};
  std::atomic<long> observedCalls{0};
};

constexpr int32_t kBlock = 512;

// One host block with everything a busy session sends: points for eight
// parameters at many offsets (more than the change buffer holds, so some
// coalesce and some are dropped), program changes, and input notes, some
// outside the block.
struct BusySession {
  BusySession() : rig(testing::startedRig<BusyProcessor>(kBlock, 48000)), block({2}, {2}, kBlock) {
    changes.add(100, {{0, 0.0}, {300, 0.25}});  // factory programs, first so that they are stored
    for (uint32_t id = 1; id <= 8; ++id) {
      std::vector<testhost::FakePoint> points;
      for (int32_t j = 0; j < 72; ++j) points.push_back({(j * 37 + static_cast<int32_t>(id) * 11) % 560 - 24, 0.5});
      changes.add(id, std::move(points));
    }
    changes.add(42, {{5, 0.5}});  // arrives when the buffer is full: dropped
    std::vector<abi::Event> notes;
    for (int32_t i = 0; i < 40; ++i) {
      const int32_t offset = i * 14 - 20;
      notes.push_back(i % 3 == 0 ? testhost::noteOffEvent(offset, 0, static_cast<int16_t>(40 + i), 0.5f)
                                 : testhost::noteOnEvent(offset, 1, static_cast<int16_t>(40 + i), 0.75f));
    }
    inputNotes.events = std::move(notes);
    outputNotes.added.reserve(4096);
    block.transport.state = abi::kPlaying | abi::kTempoValid | abi::kProjectTimeMusicValid | abi::kContTimeValid;
    block.transport.tempo = 128;
    block.data.processContext = &block.transport;
    block.data.inputParameterChanges = changes.get();
    block.data.inputEvents = inputNotes.get();
    block.data.outputEvents = outputNotes.get();
  }

  // Varies the values from block to block, so parameters and programs change.
  base::Error next(int i) {
    changes.queue(0).points[1].value = (i % 2 == 0) ? 0.25 : 0.75;
    for (size_t q = 1; q <= 8; ++q)
      for (testhost::FakePoint& p : changes.queue(q).points) p.value = static_cast<double>((i + q) % 10) / 9.0;
    block.transport.projectTimeSamples += kBlock;
    outputNotes.added.clear();
    return rig.core->Process(&block.data);
  }

  testing::Rig<BusyProcessor> rig;
  testing::HostBlock block;
  testhost::FakeParameterChanges changes;
  testhost::FakeEventList inputNotes;
  testhost::FakeEventList outputNotes;
};

// The reader-writer locks of the model that the block path goes through:
// the context's two event queues and the processor's parameter registry.
std::vector<const void*> modelLocks(BusySession& s) {
  process::Context& ctx = s.rig.context();
  std::shared_ptr<param::Registry> registry = s.rig.processor->GetParameters();
  Probe probe;
  ctx.Events().Input().Clear();
  ctx.Events().Output().Clear();
  (void)registry->Get(1);
  Tally seen = probe.stop();
  return std::vector<const void*>(seen.rwLockSeen, seen.rwLockSeen + seen.rwLocksSeen);
}

void expectOnlyModelLocks(const Tally& seen, const std::vector<const void*>& allowed) {
  EXPECT_FALSE(seen.tooManyRwLocks);
  for (int i = 0; i < seen.rwLocksSeen; ++i) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), seen.rwLockSeen[i]), allowed.end())
        << "a reader-writer lock outside the event queues and the registry";
  }
}

TEST(AudioThread, SteadyStateBlocksAllocateNothingAndTakeNoLockOfTheirOwn) {
  SKIP_WITHOUT_PROBE();
  BusySession s;
  ASSERT_EQ(s.rig.context().ParameterChangeCapacity(), kBlock);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.next(i).ok());
  // A refused block, so that its error exists before counting starts.
  s.block.data.symbolicSampleSize = abi::kSample64;
  EXPECT_TRUE(s.rig.core->Process(&s.block.data).is(errSampleSize));
  s.block.data.symbolicSampleSize = abi::kSample32;
  const std::vector<const void*> allowed = modelLocks(s);
  ASSERT_EQ(allowed.size(), 3u);

  const long runsBefore = s.rig.processor->processCalls;
  long sent = 0;
  bool allOk = true;
  Probe probe;
  for (int i = 0; i < 1000; ++i) {
    allOk = s.next(i).ok() && allOk;
    sent += static_cast<long>(s.outputNotes.added.size());
    if (i == 500) {
      s.block.data.symbolicSampleSize = abi::kSample64;
      allOk = s.rig.core->Process(&s.block.data).failed() && allOk;
      s.block.data.symbolicSampleSize = abi::kSample32;
    }
  }
  Tally seen = probe.stop();

  EXPECT_TRUE(allOk);
  EXPECT_EQ(seen.allocations, 0);
  EXPECT_EQ(seen.releases, 0);
  EXPECT_EQ(seen.mutexLocks, 0);
  EXPECT_EQ(seen.spinLocks, 0);
  expectOnlyModelLocks(seen, allowed);

  // The blocks did the work they were meant to: many chunks, a full change
  // buffer that coalesced and dropped, programs, notes in and out.
  const process::Context& ctx = s.rig.context();
  EXPECT_EQ(ctx.GetParameterChanges().size(), static_cast<size_t>(kBlock));
  EXPECT_GT(ctx.CoalescedParameterChanges(), 0);
  EXPECT_GT(ctx.DroppedParameterChanges(), 0);
  EXPECT_GT(s.rig.processor->processCalls - runsBefore, 100 * 1000);
  EXPECT_GT(s.rig.processor->programsApplied, 1000);
  EXPECT_GT(s.rig.processor->automationReports, 0);
  EXPECT_GT(sent, 20 * 1000);
}

TEST(AudioThread, TheFirstBlockWithNotesAfterSetupAllocatesNothing) {
  SKIP_WITHOUT_PROBE();
  BusySession s;
  Probe probe;
  const bool ok = s.next(0).ok();
  Tally seen = probe.stop();
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen.allocations, 0);
  EXPECT_EQ(seen.mutexLocks, 0);
}

TEST(AudioThread, BlocksFinishWhileAnotherThreadHoldsTheComponentMutex) {
  SKIP_WITHOUT_PROBE();
  BusySession s;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.next(i).ok());
  const std::vector<const void*> allowed = modelLocks(s);

  // SetActive holds the component's mutex while the processor hears of it.
  std::atomic<bool> holding{false};
  std::atomic<bool> letGo{false};
  s.rig.processor->onSetActive = [&](bool) {
    holding = true;
    while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  std::thread holder([&] { (void)s.rig.core->SetActive(true); });
  while (!holding) std::this_thread::yield();

  // Setup needs the same mutex: it must still be waiting when the blocks are done.
  std::atomic<bool> setupDone{false};
  std::thread setup([&] {
    const vst3::ProcessSetup next{0, abi::kSample32, kBlock, 48000};
    (void)s.rig.core->SetupProcessing(&next);
    setupDone = true;
  });

  std::atomic<bool> blocksDone{false};
  Tally seen;
  bool allOk = true;
  std::thread audio([&] {
    Probe probe;
    for (int i = 0; i < 1000; ++i) allOk = s.next(i).ok() && allOk;
    seen = probe.stop();
    blocksDone = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!blocksDone && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool finishedWhileHeld = blocksDone.load();
  const bool setupWaited = !setupDone.load();
  letGo = true;
  audio.join();
  holder.join();
  setup.join();

  EXPECT_TRUE(finishedWhileHeld);
  EXPECT_TRUE(setupWaited);
  EXPECT_TRUE(allOk);
  EXPECT_EQ(seen.allocations, 0);
  EXPECT_EQ(seen.releases, 0);
  EXPECT_EQ(seen.mutexLocks, 0);
  expectOnlyModelLocks(seen, allowed);
}

}  // namespace
}  // namespace plexa::plugin
