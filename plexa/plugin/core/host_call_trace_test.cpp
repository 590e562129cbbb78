/*
 * Runs host operations on a component and checks the reports they leave: one per operation, with
 * the right name and arguments, made before the core reaches into the processor. Most tests put a
 * processor that records its reports in calls into newComponent and keep a raw pointer to it. The
 * component owns the processor from then on, so that pointer is good only while core lives. Two
 * tests are driven by tables of TraceCase rows, with a new component for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"

namespace plexa::plugin {
namespace {

using testing::CapableProcessor;
using testing::ObservedCall;

// One table row: an operation to run and the report expected from it. The call may capture locals
// of the test by reference, since the rows are used only inside that test.
struct TraceCase {
  const char* method;
  std::function<void(componentImpl&)> call;
  // The integer arguments in the order they are reported, with 0 in unused slots. At 64 bits both
  // a signed −2 and an unsigned 4294967295 keep their value.
  std::array<int64_t, 3> ints;
  // The floating-point argument, or 0 if there is none. For activateBus it holds the on/off flag
  // as 1.0 or 0.0, because the three bus numbers already fill the integer slots.
  double value;
};

// One report per operation, with its arguments widened as the host passed
// them: signed ones sign-extended, parameter ids zero-extended, flags 1 or 0.
TEST(HostCallTrace, EveryOperationReportsItselfWithItsArguments) {
  // Read as a signed 32-bit number this id would be −1, so the expected 4294967295 shows that ids
  // are zero-extended.
  constexpr uint32_t kMaxID = 0xFFFFFFFF;
  // Only the lengths of the two lists are reported: one entry here and an empty second list give
  // {1, 0, 0}. The value 0x3 does not appear in the report.
  const uint64_t stereo[] = {0x3};
  // The values all differ, so a swapped field shows. The report puts the block size first: {512,
  // 2, 1}, with 44100.5 as the float; the half shows that the rate is not rounded.
  const vst3::ProcessSetup setup{.ProcessMode = 2, .SymbolicSampleSize = 1, .MaxSamplesPerBlock = 512,
                                 .SampleRate = 44100.5};
  // setState reports the number of bytes, 3, and not their content.
  const uint8_t blob[] = {1, 2, 3};
  const TraceCase cases[] = {
      {"IComponent.initialize", [](componentImpl& c) { (void)c.Initialize(nullptr); }, {0, 0, 0}, 0},
      {"IComponent.terminate", [](componentImpl& c) { (void)c.Terminate(); }, {0, 0, 0}, 0},
      {"IComponent.getControllerClassId", [](componentImpl& c) { (void)c.GetControllerClassID(); }, {0, 0, 0}, 0},
      {"IComponent.setIoMode", [](componentImpl& c) { (void)c.SetIOMode(-2); }, {-2, 0, 0}, 0},
      {"IComponent.getBusCount", [](componentImpl& c) { (void)c.GetBusCount(1, 0); }, {1, 0, 0}, 0},
      {"IComponent.getBusInfo", [](componentImpl& c) { (void)c.GetBusInfo(0, 1, -3); }, {0, 1, -3}, 0},
      {"IComponent.activateBus", [](componentImpl& c) { (void)c.ActivateBus(0, 0, 0, true); }, {0, 0, 0}, 1.0},
      {"IComponent.activateBus", [](componentImpl& c) { (void)c.ActivateBus(1, 1, 2, false); }, {1, 1, 2}, 0.0},
      {"IComponent.setActive", [](componentImpl& c) { (void)c.SetActive(true); }, {1, 0, 0}, 0},
      {"IComponent.setActive", [](componentImpl& c) { (void)c.SetActive(false); }, {0, 0, 0}, 0},
      {"IComponent.setState", [&](componentImpl& c) { (void)c.SetState(blob); }, {3, 0, 0}, 0},
      {"IComponent.getState", [](componentImpl& c) { (void)c.GetState(); }, {0, 0, 0}, 0},
      {"IAudioProcessor.setBusArrangements",
       [&](componentImpl& c) { (void)c.SetBusArrangements(stereo, {}); }, {1, 0, 0}, 0},
      {"IAudioProcessor.getBusArrangement", [](componentImpl& c) { (void)c.GetBusArrangement(1, -1); }, {1, -1, 0}, 0},
      {"IAudioProcessor.canProcessSampleSize", [](componentImpl& c) { (void)c.CanProcessSampleSize(1); }, {1, 0, 0},
       0},
      {"IAudioProcessor.getLatencySamples", [](componentImpl& c) { (void)c.GetLatencySamples(); }, {0, 0, 0}, 0},
      {"IAudioProcessor.setupProcessing", [&](componentImpl& c) { (void)c.SetupProcessing(&setup); }, {512, 2, 1},
       44100.5},
      {"IAudioProcessor.setProcessing", [](componentImpl& c) { (void)c.SetProcessing(true); }, {1, 0, 0}, 0},
      {"IAudioProcessor.getTailSamples", [](componentImpl& c) { (void)c.GetTailSamples(); }, {0, 0, 0}, 0},
      {"IEditController.getParameterCount", [](componentImpl& c) { (void)c.GetParameterCount(); }, {0, 0, 0}, 0},
      {"IEditController.getParameterInfo", [](componentImpl& c) { (void)c.GetParameterInfo(-1); }, {-1, 0, 0}, 0},
      {"IEditController.getParamStringByValue",
       [](componentImpl& c) { (void)c.GetParamStringByValue(kMaxID, 0.75); }, {4294967295, 0, 0}, 0.75},
      {"IEditController.getParamValueByString",
       [](componentImpl& c) { (void)c.GetParamValueByString(5, "0.5"); }, {5, 0, 0}, 0},
      {"IEditController.normalizedParamToPlain",
       [](componentImpl& c) { (void)c.NormalizedParamToPlain(kMaxID, 0.3); }, {4294967295, 0, 0}, 0.3},
      {"IEditController.plainParamToNormalized", [](componentImpl& c) { (void)c.PlainParamToNormalized(5, -12); },
       {5, 0, 0}, -12},
      {"IEditController.getParamNormalized", [](componentImpl& c) { (void)c.GetParamNormalized(5); }, {5, 0, 0},
       0.625},
      {"IEditController.setParamNormalized", [](componentImpl& c) { (void)c.SetParamNormalized(5, 1.5); },
       {5, 0, 0}, 1.5},
  };
  // A new component per row keeps rows such as terminate from affecting later ones, and makes the
  // first recorded report the one of this row's call.
  for (const auto& c : cases) {
    auto owned = std::make_unique<CapableProcessor>(testing::effectStereo());
    CapableProcessor* proc = owned.get();
    // getParamNormalized is expected to report this value, although the host passes only the id.
    proc->addParameter(5, "Drive", 0.625);
    // Construction must not leave a report of its own, or the count of one below would fail.
    auto core = std::move(*newComponent(std::move(owned)));
    c.call(*core);
    // Has to stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(proc->calls.empty()) << c.method;
    const ObservedCall& seen = proc->calls.front();
    EXPECT_EQ(proc->calls.size(), 1u) << c.method;
    EXPECT_EQ(seen.Method, c.method);
    EXPECT_EQ(seen.Int, c.ints) << c.method;
    // Compared exactly, since the argument is passed on without arithmetic. The 1.5 given to
    // setParamNormalized is reported as 1.5, although the parameter stores it clamped.
    EXPECT_EQ(seen.Float, c.value) << c.method;
  }
}

// Takes the count of reports from inside the processor's own SetActive: 1 means the report was
// already there, 0 would mean that it came afterwards.
TEST(HostCallTrace, ReportsComeBeforeTheOperationsWork) {
  auto owned = std::make_unique<CapableProcessor>();
  CapableProcessor* proc = owned.get();
  proc->addParameter(5, "Drive");
  auto core = std::move(*newComponent(std::move(owned)));
  size_t seenBySetActive = 0;
  proc->onSetActive = [&](bool) { seenBySetActive = proc->calls.size(); };
  ASSERT_TRUE(core->SetActive(true).ok());
  EXPECT_EQ(seenBySetActive, 1u);
  ASSERT_TRUE(core->SetParamNormalized(5, 0.5).ok());
  // Confirms that the change really reached the processor, so the check of the last report is
  // about a call that did its work.
  ASSERT_EQ(proc->controllerChanges.size(), 1u);
  EXPECT_EQ(proc->calls.back().Method, "IEditController.setParamNormalized");
}

// Notes how many reports the observer had when the core reached into the
// processor.
class OrderProcessor : public CapableProcessor {
 public:
  using CapableProcessor::CapableProcessor;
  // One entry per call into an override below, holding the number of reports at that moment.
  std::vector<size_t> reportsSeen;

  // As in the other overrides, the count is taken before the base class runs, so nothing the base
  // does can alter it.
  base::Error Initialize(double sampleRate, int32_t maxBlockSize) override {
    reportsSeen.push_back(calls.size());
    return CapableProcessor::Initialize(sampleRate, maxBlockSize);
  }
  base::Error Terminate() override {
    reportsSeen.push_back(calls.size());
    return CapableProcessor::Terminate();
  }
  base::Error SetProcessing(bool state) override {
    reportsSeen.push_back(calls.size());
    return CapableProcessor::SetProcessing(state);
  }
  void ControllerParameterChanged(uint32_t id, double normalized) override {
    reportsSeen.push_back(calls.size());
    CapableProcessor::ControllerParameterChanged(id, normalized);
  }
  base::Error SaveCustomState(state::Writer& writer) override {
    reportsSeen.push_back(calls.size());
    return CapableProcessor::SaveCustomState(writer);
  }
  std::shared_ptr<bus::Configuration> GetBuses() override {
    reportsSeen.push_back(calls.size());
    return CapableProcessor::GetBuses();
  }
};

// Each row is an operation that must reach at least one override of OrderProcessor. The arguments
// are not compared here, so the rows leave them empty.
TEST(HostCallTrace, TheReportPrecedesEveryCallIntoTheProcessor) {
  const vst3::ProcessSetup setup{.ProcessMode = 0, .SymbolicSampleSize = 0, .MaxSamplesPerBlock = 64,
                                 .SampleRate = 48000};
  const TraceCase cases[] = {
      {"IComponent.initialize", [](componentImpl& c) { (void)c.Initialize(nullptr); }, {}, 0},
      {"IComponent.terminate", [](componentImpl& c) { (void)c.Terminate(); }, {}, 0},
      {"IAudioProcessor.setupProcessing", [&](componentImpl& c) { (void)c.SetupProcessing(&setup); }, {}, 0},
      {"IAudioProcessor.setProcessing", [](componentImpl& c) { (void)c.SetProcessing(true); }, {}, 0},
      {"IEditController.setParamNormalized", [](componentImpl& c) { (void)c.SetParamNormalized(5, 0.5); }, {}, 0},
      {"IComponent.getState", [](componentImpl& c) { (void)c.GetState(); }, {}, 0},
      {"IComponent.getBusCount", [](componentImpl& c) { (void)c.GetBusCount(0, 0); }, {}, 0},
      {"IAudioProcessor.getBusArrangement", [](componentImpl& c) { (void)c.GetBusArrangement(0, 0); }, {}, 0},
  };
  for (const auto& c : cases) {
    auto owned = std::make_unique<OrderProcessor>(testing::effectStereo());
    OrderProcessor* proc = owned.get();
    proc->addParameter(5, "Drive");
    auto core = std::move(*newComponent(std::move(owned)));
    // Drops entries made while the component was built. No operation had been reported by then, so
    // such entries would hold 0 and fail the check below.
    proc->reportsSeen.clear();
    c.call(*core);
    // Without an entry the loop below would pass without checking anything.
    ASSERT_FALSE(proc->reportsSeen.empty()) << c.method;
    // A 0 would mean that the processor was reached before the report, a 2 that a second report
    // had slipped in. An operation may call the processor several times, and each time must see
    // exactly one.
    for (size_t seen : proc->reportsSeen) EXPECT_EQ(seen, 1u) << c.method;
    ASSERT_EQ(proc->calls.size(), 1u) << c.method;
    EXPECT_EQ(proc->calls[0].Method, c.method);
  }
}

TEST(HostCallTrace, ANonFiniteValueIsReportedAsTheHostPassedIt) {
  auto owned = std::make_unique<CapableProcessor>();
  CapableProcessor* proc = owned.get();
  proc->addParameter(5, "Drive");
  auto core = std::move(*newComponent(std::move(owned)));
  // The call succeeds but stores nothing, as infinity is dropped after the report is made. The
  // report still has to carry the raw value.
  ASSERT_TRUE(core->SetParamNormalized(5, std::numeric_limits<double>::infinity()).ok());
  ASSERT_EQ(proc->calls.size(), 1u);
  EXPECT_EQ(proc->calls[0].Float, std::numeric_limits<double>::infinity());
}

// Calls traceHostCall directly with nonzero arguments, then runs an ordinary operation, to show
// that both work when nobody listens.
TEST(HostCallTrace, AProcessorThatIsNoObserverSeesNothingAndNothingBreaks) {
  auto core = std::move(*newComponent(std::make_unique<testing::TestProcessor>()));
  core->traceHostCall("IAudioProcessor.process", 1, 2, 3, 4.0);
  EXPECT_TRUE(core->Initialize(nullptr).ok());
}

}  // namespace
}  // namespace plexa::plugin
