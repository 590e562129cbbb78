// Every entry point answers its failure result when the component below it
// throws, and writes one message naming itself.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/entry_test_support.h"
#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_stream.h"

namespace plexa::plugin {
namespace {

// Throws from every processor operation the entry points below reach.
class ThrowingProcessor final : public testing::TestProcessor,
                                public framework::MIDIControllerMapper,
                                public framework::LatencyChangeProcessor {
 public:
  ThrowingProcessor() { addParameter(0, "Gain", 0.5); }

  // Off while the instance is built and registered, so that setup can succeed. Once it is on, the
  // operations that call check() throw.
  bool armed = false;
  void check() const {
    if (armed) throw std::runtime_error("processor broke");
  }
  base::Error Initialize(double rate, int32_t block) override {
    check();
    return TestProcessor::Initialize(rate, block);
  }
  base::Error SetActive(bool state) override {
    check();
    return TestProcessor::SetActive(state);
  }
  int32_t GetLatencySamples() override {
    check();
    return 0;
  }
  int32_t GetTailSamples() override {
    check();
    return 0;
  }
  std::shared_ptr<param::Registry> GetParameters() override {
    check();
    return TestProcessor::GetParameters();
  }
  std::shared_ptr<bus::Configuration> GetBuses() override {
    check();
    return TestProcessor::GetBuses();
  }
  // Throws whether armed or not, unlike the operations that go through check().
  void ProcessAudio(process::Context&) override { throw std::runtime_error("processor broke"); }
  std::optional<uint32_t> MIDIControllerAssignment(int32_t, int16_t, int16_t) override {
    check();
    return 0;
  }
  void SetLatencyChangeNotifier(std::function<void()>) override {}
};

// The results are int32_t, uint32_t or double. A double holds the values of all three exactly, so
// one table can compare them. The name must be spelled just as the entry point reports it, because
// the expected log line is built from it.
struct FailureCase {
  const char* entryPoint;
  std::function<double(uintptr_t)> call;
  double answer;
};

class EntryPointFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<ThrowingProcessor>();
    processor = p.get();
    id = registerComponent(testing::newWrapper(std::move(p)));
    ASSERT_NE(id, 0u);
  }
  void TearDown() override {
    // A test may have released the instance itself, and the processor with it. The pointer is
    // touched only while the id can still be found, and disarming keeps the release below from
    // running into the exception.
    if (getComponent(id)) processor->armed = false;  // not yet released by the test
    GoReleaseComponent(id);
  }

  ThrowingProcessor* processor = nullptr;
  uintptr_t id = 0;
};

TEST_F(EntryPointFailures, AnswerTheirFailureResultAndLogOnce) {
  testhost::FakeStream stream;
  float left[16], right[16];
  float* channels[] = {left, right};
  abi::AudioBusBuffers out{2, 0, {channels}};
  // Zero-initialised, so the block has no inputs; it gets one output bus of two channels with 16
  // samples.
  abi::ProcessData block{};
  block.numSamples = 16;
  block.numOutputs = 1;
  block.outputs = &out;
  uint32_t pid = 0;
  const FailureCase cases[] = {
      {"GoComponentInitialize", [](uintptr_t i) { return GoComponentInitialize(i, nullptr); }, 1},
      {"GoComponentSetActive", [](uintptr_t i) { return GoComponentSetActive(i, 1); }, 1},
      {"GoComponentGetBusCount", [](uintptr_t i) { return GoComponentGetBusCount(i, 0, 0); }, 0},
      {"GoAudioGetLatencySamples", [](uintptr_t i) { return GoAudioGetLatencySamples(i); }, 0},
      {"GoAudioGetTailSamples", [](uintptr_t i) { return GoAudioGetTailSamples(i); }, 0},
      {"GoAudioProcess", [&](uintptr_t i) { return GoAudioProcess(i, &block); }, 1},
      {"GoEditControllerGetParameterCount", [](uintptr_t i) { return GoEditControllerGetParameterCount(i); }, 0},
      {"GoEditControllerGetParamNormalized", [](uintptr_t i) { return GoEditControllerGetParamNormalized(i, 0); },
       0},
      {"GoEditControllerNormalizedParamToPlain",
       [](uintptr_t i) { return GoEditControllerNormalizedParamToPlain(i, 0, 0.25); }, 0},
      {"GoEditControllerSetParamNormalized",
       [](uintptr_t i) { return GoEditControllerSetParamNormalized(i, 0, 0.25); }, 1},
      {"GoComponentGetState", [&](uintptr_t i) { return GoComponentGetState(i, stream.get()); }, 1},
      {"GoGetMIDIControllerAssignment",
       [&](uintptr_t i) { return GoGetMIDIControllerAssignment(i, 0, 0, 7, &pid); }, 1},
  };
  // Done before arming, so this step cannot meet the exception that the cases provoke.
  ASSERT_EQ(GoAudioSetProcessing(id, 1), 0);
  processor->armed = true;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.entryPoint);
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the log holds the output of a single
    // entry point.
    double answer = c.call(id);
    std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer);
    // For GoComponentSetActive this gives "plexa: panic in GoComponentSetActive: processor broke"
    // and a line end.
    const std::string head = std::string("plexa: panic in ") + c.entryPoint + ": processor broke\n";
    // Searching backwards from position 0 can match only at the very start, so the log must begin
    // with this line, though more text may follow it.
    EXPECT_EQ(logged.rfind(head, 0), 0u) << logged;
    // Starting at 1 steps over the first message, so a second report anywhere in the log fails the
    // case.
    EXPECT_EQ(logged.find("plexa: panic", 1), std::string::npos) << logged;
  }
  // The instance survives its failures.
  processor->armed = false;
  EXPECT_EQ(GoComponentSetActive(id, 0), 0);
}

TEST_F(EntryPointFailures, ReleaseAfterAFailingTerminateStillDropsTheHandler) {
  testhost::FakeComponentHandler handler;
  ASSERT_EQ(GoEditControllerSetComponentHandler(id, handler.get()), 0);
  // The component holds a reference beside the test's own, which makes 2. The release has to give
  // it back for the count to balance.
  EXPECT_EQ(handler.refs.count, 2);
  GoReleaseComponent(id);
  EXPECT_TRUE(handler.refs.balanced());
  // With the id gone, TearDown leaves the processor pointer alone and its second release finds
  // nothing.
  EXPECT_FALSE(getComponent(id));
}

}  // namespace
}  // namespace plexa::plugin
