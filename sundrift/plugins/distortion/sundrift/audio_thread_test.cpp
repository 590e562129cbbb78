// The effect inside the component core, made as the module's entry points
// make an instance and driven through the whole block path: warmed-up blocks
// allocate nothing and take no lock beyond the model's reader-writer locks,
// with points on every parameter that change factor, order and curve inside
// the blocks. The audio-thread probe skips under sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "plexa/framework/plugin/capabilities.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/factory_programs.h"
#include "plexa/plugin/core/process_test_kit.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"
#include "sundrift/plugins/distortion/sundrift/program_processor.h"
#include "sundrift/plugins/distortion/sundrift/shaper_class.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/support/audio_thread_probe.h"

namespace sundrift {
namespace {

namespace abi = plexa::vst3::abi;
using plexa::plugin::componentImpl;
using testsupport::AudioThreadProbe;
using testsupport::AudioThreadTally;

#define SKIP_WITHOUT_PROBE()                                                          \
  do {                                                                                \
    if (!testsupport::audioThreadProbeAvailable())                                    \
      GTEST_SKIP() << "allocation and lock probes need a build without sanitizers"; \
  } while (0)

constexpr int32_t kBlock = 512;
constexpr int kBlocks = 1000;
constexpr int32_t kPointsPerParameter = 12;

// The effect's own processor inside what its plug-in class creates.
processor& effectOf(plexa::framework::Processor& created) {
  if (auto* wrapper = dynamic_cast<programProcessor*>(&created)) return wrapper->Wrapped();
  return dynamic_cast<processor&>(created);
}

// The edition's processor as its plug-in class creates it.
std::unique_ptr<plexa::framework::Processor> createdByClass(std::uint8_t edition) {
  return shaperClass(edition).CreateProcessor();
}

// The effect's processor that runs `whileActivating` in SetActive, which the
// core calls holding its mutex.
class activationHookedProcessor : public processor {
 public:
  activationHookedProcessor(std::uint8_t edition, std::function<void()> whileActivating) : processor(edition) {
    OnSetActive([hook = std::move(whileActivating)](bool) {
      hook();
      return base::Error{};
    });
  }
};

// What the plug-in class creates, with the activation hook on the effect.
std::unique_ptr<plexa::framework::Processor> createdWithActivationHook(std::uint8_t edition,
                                                                       std::function<void()> whileActivating) {
  auto effect = std::make_unique<activationHookedProcessor>(edition, std::move(whileActivating));
  if (edition == 0) return effect;
  return std::make_unique<programProcessor>(std::move(effect));
}

// One instance of an edition as a host runs it: `created` made into a
// component as the entry points make one (with its factory programs),
// initialized, set up for 48 kHz and 512-sample blocks, active and
// processing; each block carries points at many offsets for every parameter,
// the Program parameter included.
class EffectSession {
 public:
  EffectSession(std::uint8_t edition, std::unique_ptr<plexa::framework::Processor> created)
      : channels(edition == 2 ? 1 : 2), block({channels}, {channels}, kBlock) {
    plexa::framework::Processor* raw = created.get();
    effect = &effectOf(*raw);
    auto made = plexa::plugin::newComponent(std::move(created));
    if (made.failed()) {
      failure = made.error();
      return;
    }
    core = std::move(*made);
    if (auto* provider = dynamic_cast<plexa::framework::FactoryProgramProvider*>(raw)) {
      auto programs = plexa::plugin::newFactoryPrograms(*provider, raw->GetParameters().get());
      if (programs.failed()) {
        failure = programs.error();
        return;
      }
      core->setPrograms(std::move(*programs));
    }

    std::vector<abi::ParamID> ids;
    for (std::size_t id = 0; id < effect->Controls().size(); ++id) ids.push_back(static_cast<abi::ParamID>(id));
    if (plexa::plugin::factoryPrograms* programs = core->factoryProgramState())
      ids.push_back(programs->list().ParameterID);
    for (const abi::ParamID id : ids) {
      std::vector<testhost::FakePoint> points;
      for (int32_t j = 0; j < kPointsPerParameter; ++j)
        points.push_back({j * 41 + static_cast<int32_t>(id) * 7, 0.0});
      changes.add(id, std::move(points));
    }
    for (int32_t c = 0; c < channels; ++c) {
      const std::vector<float> x = testing::noise(kBlock, 0.9, 77 + static_cast<std::uint64_t>(c));
      std::copy(x.begin(), x.end(), block.in(0, static_cast<std::size_t>(c)));
    }
    block.transport.state = abi::kPlaying | abi::kTempoValid | abi::kProjectTimeMusicValid | abi::kContTimeValid;
    block.transport.tempo = 120;
    block.data.processContext = &block.transport;
    block.data.inputParameterChanges = changes.get();
  }

  // Initialize, setup, activation and processing on, in a host's order.
  base::Error start() {
    if (failure.failed()) return failure;
    if (base::Error err = core->Initialize(nullptr); err.failed()) return err;
    const plexa::vst3::ProcessSetup setup{abi::kRealtime, abi::kSample32, kBlock, 48000};
    if (base::Error err = core->SetupProcessing(&setup); err.failed()) return err;
    if (base::Error err = core->SetActive(true); err.failed()) return err;
    return core->SetProcessing(true);
  }

  // Block i: every point gets a value of its own, so factor, order, gain and
  // curve change at several offsets inside the block and between blocks.
  base::Error next(int i) {
    for (std::size_t q = 0; q < changes.queues.size(); ++q) {
      std::vector<testhost::FakePoint>& points = changes.queue(q).points;
      for (std::size_t j = 0; j < points.size(); ++j)
        points[j].value = static_cast<double>((static_cast<std::size_t>(i) * 5 + j * 3 + q) % 11) / 10.0;
    }
    block.transport.projectTimeSamples += kBlock;
    return core->Process(&block.data);
  }

  // The reader-writer locks the block path may take: the context's two event
  // queues and the parameter registry.
  std::vector<const void*> modelLocks() {
    plexa::process::Context& ctx = core->acquireContext()->ctx;
    std::shared_ptr<plexa::param::Registry> registry = core->processorRef().GetParameters();
    AudioThreadProbe probe;
    ctx.Events().Input().Clear();
    ctx.Events().Output().Clear();
    (void)registry->Get(0);
    const AudioThreadTally seen = probe.stop();
    return std::vector<const void*>(seen.rwLockSeen, seen.rwLockSeen + seen.rwLocksSeen);
  }

  bool outputHeard() {
    for (int32_t c = 0; c < channels; ++c) {
      const float* out = block.out(0, static_cast<std::size_t>(c));
      if (std::none_of(out, out + kBlock, [](float v) { return v != 0.0f; })) return false;
    }
    return true;
  }

  int32_t channels;
  processor* effect = nullptr;
  std::unique_ptr<componentImpl> core;
  plexa::plugin::testing::HostBlock block;
  testhost::FakeParameterChanges changes;
  base::Error failure;
};

void expectOnlyModelLocks(const AudioThreadTally& seen, const std::vector<const void*>& allowed) {
  EXPECT_FALSE(seen.tooManyRwLocks);
  for (int i = 0; i < seen.rwLocksSeen; ++i) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), seen.rwLockSeen[i]), allowed.end())
        << "a reader-writer lock outside the event queues and the registry";
  }
}

// What the filters were prepared for after each block, recorded without
// allocating.
struct PreparedSeen {
  int factor[kBlocks] = {};
  int order[kBlocks] = {};

  std::size_t distinctFactors() const { return std::set<int>(factor, factor + kBlocks).size(); }
  std::size_t distinctOrders() const { return std::set<int>(order, order + kBlocks).size(); }
};

TEST(EffectAudioThread, WarmedUpBlocksAllocateNothingAndTakeNoLockOfTheirOwn) {
  SKIP_WITHOUT_PROBE();
  for (const std::uint8_t edition : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "edition " << static_cast<int>(edition));
    EffectSession s(edition, createdByClass(edition));
    ASSERT_TRUE(s.start().ok());
    ASSERT_EQ(s.core->factoryProgramState() != nullptr, edition != 0);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(s.next(i).ok());
    const std::vector<const void*> allowed = s.modelLocks();
    ASSERT_EQ(allowed.size(), 3u);

    auto prepared = std::make_unique<PreparedSeen>();
    bool allOk = true;
    AudioThreadProbe probe;
    for (int i = 0; i < kBlocks; ++i) {
      allOk = s.next(i).ok() && allOk;
      prepared->factor[i] = s.effect->PreparedFactor();
      prepared->order[i] = s.effect->PreparedOrder();
    }
    const AudioThreadTally seen = probe.stop();

    EXPECT_TRUE(allOk);
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.releases, 0);
    EXPECT_EQ(seen.mutexLocks, 0);
    EXPECT_EQ(seen.spinLocks, 0);
    expectOnlyModelLocks(seen, allowed);

    // The blocks re-prepared the filters for many factors (and orders, in the
    // editions that have the parameter) and produced sound.
    EXPECT_GT(prepared->distinctFactors(), 4u);
    EXPECT_GT(prepared->distinctOrders(), edition == 0 ? 0u : 4u);
    EXPECT_TRUE(s.outputHeard());
  }
}

TEST(EffectAudioThread, BlocksFinishWhileAnotherThreadHoldsTheComponentMutex) {
  SKIP_WITHOUT_PROBE();
  for (const std::uint8_t edition : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "edition " << static_cast<int>(edition));
    // SetActive holds the component's mutex while the processor hears of it;
    // the first activation (by start) passes.
    std::atomic<bool> hold{false};
    std::atomic<bool> holding{false};
    std::atomic<bool> letGo{false};
    EffectSession s(edition, createdWithActivationHook(edition, [&] {
                      if (!hold) return;
                      holding = true;
                      while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }));
    ASSERT_TRUE(s.start().ok());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(s.next(i).ok());
    const std::vector<const void*> allowed = s.modelLocks();

    hold = true;
    std::thread holder([&] { (void)s.core->SetActive(true); });
    while (!holding) std::this_thread::yield();

    // Setup needs the same mutex: it must still be waiting when the blocks are done.
    std::atomic<bool> setupDone{false};
    std::thread setup([&] {
      const plexa::vst3::ProcessSetup next{abi::kRealtime, abi::kSample32, kBlock, 48000};
      (void)s.core->SetupProcessing(&next);
      setupDone = true;
    });

    std::atomic<bool> blocksDone{false};
    AudioThreadTally seen;
    bool allOk = true;
    std::thread audio([&] {
      AudioThreadProbe probe;
      for (int i = 0; i < kBlocks; ++i) allOk = s.next(i).ok() && allOk;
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
    EXPECT_EQ(seen.spinLocks, 0);
    expectOnlyModelLocks(seen, allowed);
  }
}

}  // namespace
}  // namespace sundrift
