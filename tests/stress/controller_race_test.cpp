// One instance: controller edits, text conversions, program selections, bus
// switches and state loads on host threads while its audio thread runs
// blocks with automation and notes.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/host/fake_stream.h"
#include "tests/stress/shared_handler.h"
#include "tests/stress/stress_fixture.h"

namespace stress {
namespace {

constexpr int32_t kBlock = 64;

using Key = std::pair<abi::ParamID, double>;

// Keys hold the exact double that was written, so lookups work only with values taken from the
// same writtenValues() list. A missing key means that the conversion was refused even without a
// race, and the race then leaves it unchecked.
struct TextOracle {
  std::map<Key, std::u16string> text;
  std::map<Key, double> parsed;
  std::vector<std::u16string> programNames;
  int32_t programListId = 0;
};

// Stops at the terminator or after 128 units, whichever comes first, so an unterminated String128
// isn't read past its end.
std::u16string text16(const abi::TChar* units) {
  std::u16string s;
  for (size_t i = 0; i < 128 && units[i] != 0; ++i) s.push_back(units[i]);
  return s;
}

// The caller owns the returned reference and must release it; null means that the component
// doesn't offer the interface.
abi::IUnitInfo* unitInfoOf(const Instance& instance) {
  void* obj = nullptr;
  auto* c = instance.component;
  if (c->vtbl->unknown.queryInterface(c, abi::IIDIUnitInfo.data(), &obj) != abi::kResultOk) return nullptr;
  return static_cast<abi::IUnitInfo*>(obj);
}

// What one call at a time answers: display texts and their values read
// back, and the program names.
TextOracle serialOracle(Bundle& bundle, const ClassInfo& cls) {
  TextOracle oracle;
  Instance instance(bundle, cls);
  abi::IEditController* ctl = instance.controller;
  for (const ParameterSpec& p : cls.parameters) {
    for (double v : writtenValues()) {
      abi::String128 s{};
      if (ctl->vtbl->getParamStringByValue(ctl, p.id, v, s) != abi::kResultOk) continue;
      oracle.text[{p.id, v}] = text16(s);
      // The text is read back as it was shown, and whatever value comes out is recorded, whether
      // or not it equals v.
      double back = -1;
      if (ctl->vtbl->getParamValueByString(ctl, p.id, s, &back) == abi::kResultOk) oracle.parsed[{p.id, v}] = back;
    }
  }
  if (abi::IUnitInfo* units = unitInfoOf(instance)) {
    abi::ProgramListInfo list{};
    if (units->vtbl->getProgramListInfo(units, 0, &list) == abi::kResultOk) {
      oracle.programListId = list.id;
      for (int32_t i = 0; i < list.programCount; ++i) {
        abi::String128 name{};
        units->vtbl->getProgramName(units, list.id, i, name);
        oracle.programNames.push_back(text16(name));
      }
    }
    units->vtbl->unknown.release(units);
  }
  return oracle;
}

// State shared by the threads of one race. Workers report through fault() and the main thread
// asserts on the list after joining them. stopAt is a plain field: it is written before the
// threads start and only read while they run.
class ControllerRace : public BundleTest {
 protected:
  // Collects the first fault of each thread.
  void fault(const std::string& what) {
    std::lock_guard lock(mu);
    faults.push_back(what);
    failed.store(true);
  }
  // Three ways to end a loop: a fault on any thread stops them all, done releases the loops that
  // have no round limit, and stopAt bounds the whole run.
  bool stopped() const { return failed.load() || done.load() || std::chrono::steady_clock::now() > stopAt; }

  std::mutex mu;
  std::vector<std::string> faults;
  std::atomic<bool> failed{false};
  std::atomic<bool> done{false};
  std::chrono::steady_clock::time_point stopAt;
};

TEST_P(ControllerRace, HostThreadsRaceTheAudioThreadOnOneInstance) {
  for (const ClassInfo& cls : bundle().classes()) {
    SCOPED_TRACE(cls.name);
    // reach, oracle and editable are complete before the first thread starts and only read
    // afterwards, so they need no lock.
    const std::map<abi::ParamID, std::set<double>> reach = reachableValues(bundle(), cls);
    const TextOracle oracle = serialOracle(bundle(), cls);
    std::vector<const ParameterSpec*> editable;
    for (const ParameterSpec& p : cls.parameters) {
      if (bundle().automatable(cls, p)) editable.push_back(&p);
    }
    // The threads use editable.front() and draw indices below editable.size(), so an empty list
    // can't be raced.
    ASSERT_FALSE(editable.empty());
    // Compares doubles exactly, so a value mixed from two writes would be noticed; at() throws for
    // an id without an entry.
    const auto shows = [&](abi::ParamID id, double v) { return reach.at(id).contains(v); };

    SharedHandler handler;  // outlives the instance
    Instance instance(bundle(), cls);
    ASSERT_TRUE(instance.start(kBlock));
    const int loops = rounds(20000);
    stopAt = deadline(2.0);
    // The fixture object serves every class in turn, so done is still true from the class before.
    done.store(false);

    std::thread audioThread([&] {
      // Each thread has its own generator with a fixed seed: the choices repeat from run to run,
      // and only the interleaving varies.
      Rng rng(11);
      BlockBuffers block(cls, kBlock);
      while (!stopped()) {
        if (std::string f = runRandomBlock(bundle(), instance, block, rng); !f.empty()) fault("audio: " + f);
      }
    });

    // The user-interface thread: edits, display texts, program choices, the
    // component handler coming and going, component state handed over.
    std::thread uiThread([&] {
      Rng rng(12);
      abi::IEditController* ctl = instance.controller;
      abi::IUnitInfo* units = unitInfoOf(instance);
      for (int i = 0; i < loops && !stopped(); ++i) {
        // The handler is set at i = 0, 128, 256 and taken away at 64, 192, so edits run both with
        // and without one.
        if (i % 64 == 0 &&
            ctl->vtbl->setComponentHandler(ctl, i % 128 == 0 ? handler.get() : nullptr) != abi::kResultOk)
          fault("ui: handler refused");
        // Falls at i = 16, 48, 80, never in the same round as a handler change. The state holds a
        // single parameter.
        if (i % 32 == 16) {
          testhost::FakeStream stream(makeState({{editable.front()->id, writtenValues()[rng.below(6)]}}));
          if (ctl->vtbl->setComponentState(ctl, stream.get()) != abi::kResultOk) fault("ui: component state refused");
        }
        const ParameterSpec& p = *editable[rng.below(static_cast<uint32_t>(editable.size()))];
        const double v = writtenValues()[rng.below(static_cast<uint32_t>(writtenValues().size()))];
        // Without unit information a program parameter is edited like any other, further down.
        if (p.isProgram() && units != nullptr) {
          const int32_t n = static_cast<int32_t>(oracle.programNames.size());
          const int32_t pick = static_cast<int32_t>(rng.below(static_cast<uint32_t>(n)));
          abi::String128 name{};
          if (units->vtbl->getProgramName(units, oracle.programListId, pick, name) != abi::kResultOk ||
              text16(name) != oracle.programNames[static_cast<size_t>(pick)])
            fault("ui: program name " + std::to_string(pick) + " changed");
          // Spreads the programs evenly over 0 to 1: with three names, pick 1 gives 1 / 2 = 0.5. A
          // lone program gets 0, which avoids dividing by zero.
          const double normalized = n > 1 ? static_cast<double>(pick) / (n - 1) : 0.0;
          if (ctl->vtbl->setParamNormalized(ctl, p.id, normalized) != abi::kResultOk) fault("ui: program refused");
          continue;
        }
        if (ctl->vtbl->setParamNormalized(ctl, p.id, v) != abi::kResultOk) fault("ui: edit refused");
        abi::String128 s{};
        // The expected text belongs to v itself and not to the parameter's current value, so edits
        // and state loads on other threads mustn't alter it.
        auto want = oracle.text.find({p.id, v});
        if (want == oracle.text.end()) continue;
        if (ctl->vtbl->getParamStringByValue(ctl, p.id, v, s) != abi::kResultOk || text16(s) != want->second)
          fault("ui: display text of " + std::to_string(p.id) + " changed under load");
        double back = -1;
        auto parsed = oracle.parsed.find({p.id, v});
        if (parsed != oracle.parsed.end() &&
            (ctl->vtbl->getParamValueByString(ctl, p.id, s, &back) != abi::kResultOk || back != parsed->second))
          fault("ui: text of " + std::to_string(p.id) + " read back differently under load");
      }
      if (units != nullptr) units->vtbl->unknown.release(units);
    });

    // A second host thread: bus switches, state loads and saves.
    std::thread hostThread([&] {
      Rng rng(13);
      abi::IComponent* c = instance.component;
      abi::IAudioProcessor* a = instance.audio;
      for (int i = 0; i < loops / 4 && !stopped(); ++i) {
        // At i = 4, 12, 20 processing goes off and straight back on, while the audio thread keeps
        // calling without waiting for it.
        if (i % 8 == 4 &&
            (a->vtbl->setProcessing(a, 0) != abi::kResultOk || a->vtbl->setProcessing(a, 1) != abi::kResultOk))
          fault("host: processing switch refused");
        const abi::MediaType type = cls.eventInputs > 0 && rng.below(2) == 0 ? abi::kEvent : abi::kAudio;
        const abi::BusDirection dir = rng.below(2) == 0 ? abi::kInput : abi::kOutput;
        // Buses that the class lacks are skipped, as a refusal there would be no fault; an audio
        // output is taken for granted.
        const bool exists = type == abi::kAudio ? (dir == abi::kInput ? cls.inputChannels > 0 : true)
                                                : (dir == abi::kInput ? cls.eventInputs > 0 : cls.eventOutputs > 0);
        // Off, then on again, so that the bus is left active for the audio thread and the
        // comparison after the race.
        if (exists && (c->vtbl->activateBus(c, type, dir, 0, 0) != abi::kResultOk ||
                       c->vtbl->activateBus(c, type, dir, 0, 1) != abi::kResultOk))
          fault("host: bus switch refused");

        std::vector<std::pair<uint32_t, double>> values;
        for (const ParameterSpec* p : editable) {
          // Each parameter is included with an even chance, so the loaded states range from empty
          // to complete, and partial ones must be accepted too.
          if (rng.below(2) == 0) values.emplace_back(p->id, writtenValues()[rng.below(6)]);
        }
        if (!loadState(c, makeState(values))) fault("host: state load refused");

        std::vector<uint8_t> bytes;
        if (!saveState(c, bytes)) {
          fault("host: state save refused");
          continue;
        }
        StateBlob blob = parseState(bytes);
        // A saved state lists all the class's parameters, in the order of cls.parameters, even
        // after a partial state was loaded.
        if (!blob.valid || blob.values.size() != cls.parameters.size()) {
          fault("host: saved state malformed");
          continue;
        }
        for (size_t k = 0; k < blob.values.size(); ++k) {
          auto [id, value] = blob.values[k];
          // The id is compared first, so shows() is asked only about the parameter expected at
          // this place.
          if (id != cls.parameters[k].id || !shows(id, value))
            fault("host: saved state holds " + std::to_string(value) + " for " + std::to_string(id));
        }
      }
    });

    // A reader: every value the controller shows is one some write made.
    std::thread readerThread([&] {
      abi::IEditController* ctl = instance.controller;
      while (!stopped()) {
        for (const ParameterSpec& p : cls.parameters) {
          const double v = ctl->vtbl->getParamNormalized(ctl, p.id);
          if (!shows(p.id, v)) fault("reader: " + std::to_string(p.id) + " shows " + std::to_string(v));
        }
        std::this_thread::yield();
      }
    });

    uiThread.join();
    hostThread.join();
    // The two threads joined above end by their own round limits. The reader and audio loops have
    // none, so joining them before setting done would mean waiting for the deadline.
    done.store(true);
    readerThread.join();
    audioThread.join();
    // Comparing with an empty list makes a failure print every collected fault. The workers are
    // joined, so reading without the lock is fine.
    EXPECT_EQ(faults, std::vector<std::string>{});
    faults.clear();
    // The handler's references balance once the controller lets it go, and
    // it heard of nothing but latency changes.
    ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, nullptr), abi::kResultOk);
    EXPECT_EQ(handler.references.load(), 1);
    EXPECT_EQ(handler.otherRestarts.load(), 0);

    // Loaded with the defaults, the raced instance and a fresh one turn the
    // same block into the same samples: the race left nothing stuck.
    std::vector<std::pair<uint32_t, double>> defaults;
    for (const ParameterSpec* p : editable) defaults.emplace_back(p->id, p->defaultValue);
    Instance fresh(bundle(), cls);
    ASSERT_TRUE(fresh.start(kBlock));
    ASSERT_TRUE(loadState(instance.component, makeState(defaults)));
    ASSERT_TRUE(loadState(fresh.component, makeState(defaults)));
    BlockBuffers raced(cls, kBlock), clean(cls, kBlock);
    // Equal seeds fill both blocks alike, so a difference in the output can come only from the
    // instances.
    Rng sameA(5), sameB(5);
    raced.refill(sameA);
    clean.refill(sameB);
    ASSERT_EQ(instance.audio->vtbl->process(instance.audio, &raced.data), abi::kResultOk);
    ASSERT_EQ(fresh.audio->vtbl->process(fresh.audio, &clean.data), abi::kResultOk);
    EXPECT_EQ(raced.out, clean.out);
    // Two silent outputs would also compare equal, so this demands at least one sample that isn't
    // zero.
    EXPECT_NE(clean.out, std::vector<std::vector<float>>(clean.out.size(), std::vector<float>(kBlock, 0.0f)))
        << "the block was not processed";
    EXPECT_TRUE(fresh.stop());
    // Left set, the flag would end the next class's loops before their first round.
    failed.store(false);

    // Whatever the race left, the state carries it over exactly.
    ASSERT_TRUE(instance.stop());
    std::vector<uint8_t> saved;
    ASSERT_TRUE(saveState(instance.component, saved));
    Instance copy(bundle(), cls);
    ASSERT_TRUE(copy.ok());
    ASSERT_TRUE(loadState(copy.component, saved));
    for (const ParameterSpec& p : cls.parameters) {
      EXPECT_EQ(copy.controller->vtbl->getParamNormalized(copy.controller, p.id),
                instance.controller->vtbl->getParamNormalized(instance.controller, p.id))
          << "parameter " << p.id;
    }
    std::vector<uint8_t> again;
    ASSERT_TRUE(saveState(copy.component, again));
    // Saving, loading and saving again must give the same bytes, which also covers anything the
    // state holds beyond the parameter values.
    EXPECT_EQ(again, saved);
    EXPECT_EQ(instance.count(), 3u);
  }
}

INSTANTIATE_STRESS_SUITE(ControllerRace);

}  // namespace
}  // namespace stress
