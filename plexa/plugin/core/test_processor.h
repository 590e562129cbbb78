/*
 * Plays the plugin's side towards the core, with public fields in place of a mocking library:
 * script fields hold the answers, record fields the arguments received. TestProcessor keeps its
 * buses and parameters in BaseProcessor, and the two classes derived from it add capability
 * interfaces, so the choice of class decides which capabilities the core can find. A script field
 * must be set before the call it is meant to affect. Apart from processCalls the records are
 * unsynchronised, so a test with threads has to order its own access.
 */
#pragma once
// Small processors for the component core's tests: they record what the core
// asks of them and answer what the test scripts. Test-only.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/bus/templates.h"
#include "plexa/framework/param/builder.h"
#include "plexa/framework/plugin/base_processor.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/state/stream.h"

namespace plexa::plugin::testing {

// A kind of its own lets a test tell the failure it scripted from one raised elsewhere.
inline constexpr base::ErrorKind ErrScripted{"scripted failure"};

// The base: no optional capability.
class TestProcessor : public framework::BaseProcessor {
 public:
  struct InitializeCall {
    double sampleRate;
    int32_t maxBlockSize;
  };

  explicit TestProcessor(std::shared_ptr<bus::Configuration> buses = nullptr) : BaseProcessor(std::move(buses)) {}

  // --- script
  base::Error initializeResult;
  // Success until a test sets it, as a default base::Error means no failure.
  base::Error setActiveResult;
  int32_t latency = 0;
  int32_t tail = 0;
  bool withoutBuses = false;     // GetBuses answers none
  bool withoutRegistry = false;  // GetParameters answers none
  // Runs inside SetActive before it answers.
  std::function<void(bool)> onSetActive;

  // --- record
  std::vector<InitializeCall> initializeCalls;
  std::vector<bool> setActiveCalls;
  int getBusesCalls = 0;
  // Atomic, so that a test can read the count while another thread is processing.
  std::atomic<int> processCalls{0};

  // The call is counted even when the answer is none.
  std::shared_ptr<bus::Configuration> GetBuses() override {
    ++getBusesCalls;
    return withoutBuses ? nullptr : BaseProcessor::GetBuses();
  }
  std::shared_ptr<param::Registry> GetParameters() override {
    return withoutRegistry ? nullptr : BaseProcessor::GetParameters();
  }
  int32_t GetLatencySamples() override { return latency; }
  int32_t GetTailSamples() override { return tail; }
  // Recorded before answering, so failed attempts are in the list too.
  base::Error Initialize(double sampleRate, int32_t maxBlockSize) override {
    initializeCalls.push_back({sampleRate, maxBlockSize});
    return initializeResult;
  }
  // The call is recorded first, so onSetActive already finds it in setActiveCalls. The result is
  // read last, so the callback can still change it.
  base::Error SetActive(bool state) override {
    setActiveCalls.push_back(state);
    if (onSetActive) onSetActive(state);
    return setActiveResult;
  }
  void ProcessAudio(process::Context&) override { ++processCalls; }

  // Registers a continuous parameter 0..1 with the given normalised default.
  std::shared_ptr<param::Parameter> addParameter(uint32_t id, std::string name, double defaultValue = 0) {
    // Uses BaseProcessor's registry directly, so parameters can be added even while
    // withoutRegistry hides them from the core.
    std::shared_ptr<param::Parameter> p = param::New(id, std::move(name)).Default(defaultValue).Build();
    (void)BaseProcessor::GetParameters()->Add({p});
    return p;
  }
};

// A host call as the observer saw it, with its method name copied.
struct ObservedCall {
  std::string Method;
  // Their meaning depends on the method; for a parameter change they are the id, the offset and 0.
  std::array<int64_t, 3> Int{};
  double Float = 0;
};

// Every optional capability of the component core except factory programs.
class CapableProcessor : public TestProcessor,
                         public framework::HostCallObserver,
                         public framework::TerminatingProcessor,
                         public framework::ProcessingStateProcessor,
                         public framework::ControllerParameterProcessor,
                         public framework::StatefulProcessor,
                         public framework::OutputEventCapacityProvider {
 public:
  using TestProcessor::TestProcessor;

  struct ParameterReport {
    uint32_t id;
    double value;
  };

  // --- script
  std::vector<base::Error> terminateResults;  // one per call; success when used up
  base::Error setProcessingResult;
  std::vector<uint8_t> customState;  // written by SaveCustomState
  base::Error saveCustomResult;
  base::Error loadCustomResult;
  int64_t outputEventCapacity = 0;

  // --- record
  std::vector<ObservedCall> calls;
  int terminateCalls = 0;
  std::vector<bool> setProcessingCalls;
  std::vector<ParameterReport> controllerChanges;
  std::vector<uint8_t> loadedCustomState;
  std::vector<int32_t> outputEventCapacityQueries;

  void ObserveHostCall(const framework::HostCall& call) override {
    calls.push_back({std::string(call.Method), call.Int, call.Float});
  }
  // The counter goes up first, hence the index minus one. With one scripted error the first call
  // fails and the second succeeds.
  base::Error Terminate() override {
    ++terminateCalls;
    if (static_cast<size_t>(terminateCalls) <= terminateResults.size()) return terminateResults[terminateCalls - 1];
    return {};
  }
  base::Error SetProcessing(bool state) override {
    setProcessingCalls.push_back(state);
    return setProcessingResult;
  }
  void ControllerParameterChanged(uint32_t id, double normalized) override {
    controllerChanges.push_back({id, normalized});
  }
  // A scripted failure returns before anything is written, so the stream gets no custom bytes.
  base::Error SaveCustomState(state::Writer& writer) override {
    if (saveCustomResult.failed()) return saveCustomResult;
    return writer.Write(customState);
  }
  // Reads until the end of the stream in pieces of up to 64 bytes. A scripted failure is returned
  // only after that, so the bytes are recorded even then; a failing read ends the loop early and
  // keeps what came before it.
  base::Error LoadCustomState(state::Reader& reader) override {
    loadedCustomState.clear();
    uint8_t chunk[64];
    for (;;) {
      base::Result<size_t> n = reader.Read(chunk);
      if (n.failed()) return n.error();
      // A read of 0 bytes marks the end; a short read does not, so the loop goes on after one.
      if (*n == 0) break;
      loadedCustomState.insert(loadedCustomState.end(), chunk, chunk + *n);
    }
    return loadCustomResult;
  }
  int64_t OutputEventCapacity(int32_t maxBlockSize) override {
    outputEventCapacityQueries.push_back(maxBlockSize);
    return outputEventCapacity;
  }
};

// A processor with factory programs (and an observer, to see the calls).
class ProgramProcessor : public TestProcessor,
                         public framework::FactoryProgramProvider,
                         public framework::HostCallObserver {
 public:
  // Passes no buses on, so TestProcessor's null default applies.
  explicit ProgramProcessor(framework::FactoryProgramList list) : programList(std::move(list)) {}

  framework::FactoryProgramList programList;
  std::vector<int32_t> applied;
  std::vector<ObservedCall> calls;

  void ApplyFactoryProgram(int32_t index) override { applied.push_back(index); }
  // Answers with a copy, so later edits to programList show only in later calls.
  framework::FactoryProgramList FactoryPrograms() override { return programList; }
  void ObserveHostCall(const framework::HostCall& call) override {
    calls.push_back({std::string(call.Method), call.Int, call.Float});
  }
};

// Five programs on parameter 100, program 0 selected at start.
inline framework::FactoryProgramList fivePrograms() {
  // Five programs divide the normalised range into steps of 1/4, so 0.5 selects program 2 and 0.75
  // program 3.
  return {7, "Factory", 100, {"Clean", "Warm", "Crunch", "Fuzz", "Broken"}, 0};
}

// A stereo effect with an event output bus besides its audio buses.
inline std::shared_ptr<bus::Configuration> stereoWithNoteOutput() {
  std::vector<bus::Info> audio = {
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Input, 2, "Stereo In"),
      bus::newInfo(bus::MediaType::Audio, bus::Direction::Output, 2, "Stereo Out"),
  };
  // An event bus carries no audio, hence 0 channels; it goes in the second list, which
  // Configuration takes apart from the audio buses.
  std::vector<bus::Info> events = {bus::newInfo(bus::MediaType::Event, bus::Direction::Output, 0, "Notes Out")};
  return std::make_shared<bus::Configuration>(std::move(audio), std::move(events));
}

// Builds a new configuration on each call, so tests do not share one.
inline std::shared_ptr<bus::Configuration> effectStereo() {
  return std::make_shared<bus::Configuration>(bus::NewEffectStereo());
}
inline std::shared_ptr<bus::Configuration> effectMono() {
  return std::make_shared<bus::Configuration>(bus::NewEffectMono());
}

}  // namespace plexa::plugin::testing
