// Component and controller state through host streams, and the latency
// change the host hears of after a state load.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_stream.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;
using testhost::FakeComponentHandler;
using testhost::FakeStream;

// A version-2 state blob written by hand: the given parameters, and a custom
// part of `custom` bytes when that is not negative.
std::vector<uint8_t> blob(std::vector<std::pair<uint32_t, double>> values, int custom = -1) {
  // The layout is 6 bytes of tag, 4 of version, 4 of count, 12 for each parameter and a 4-byte
  // marker; a custom part adds an 8-byte length and its bytes. One parameter gives 30 bytes, or 42
  // with 4 custom bytes.
  std::vector<uint8_t> out;
  // Appends values one behind the other without padding, in the byte order of the machine.
  auto put = [&out](const void* p, size_t n) {
    size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, p, n);
  };
  // Six bytes leave out the terminator of the literal.
  put("PLEXAS", 6);
  uint32_t version = 2;
  int32_t count = static_cast<int32_t>(values.size());
  put(&version, 4);
  put(&count, 4);
  for (auto [id, v] : values) {
    put(&id, 4);
    put(&v, 8);
  }
  // Zero custom bytes still count as a custom part: the marker is 1 and a length of 0 follows.
  // Only a negative argument leaves the part out.
  uint32_t marker = custom >= 0 ? 1 : 0;
  put(&marker, 4);
  if (custom >= 0) {
    uint64_t length = static_cast<uint64_t>(custom);
    put(&length, 8);
    out.resize(out.size() + static_cast<size_t>(custom), 0xEE);
  }
  return out;
}

// Goes no further than initialize, so state and parameter calls are tested on an instance that is
// not active.
class StateAbi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(instance.ok());
    ASSERT_EQ(instance.component->vtbl->initialize(instance.component, nullptr), abi::kResultOk);
  }

  double gain() { return instance.controller->vtbl->getParamNormalized(instance.controller, kGainParam); }
  abi::tresult setGain(double v) {
    return instance.controller->vtbl->setParamNormalized(instance.controller, kGainParam, v);
  }
  // The stream lives only as long as this call, so the plug-in has to read all it needs before
  // setState returns.
  abi::tresult load(std::vector<uint8_t> bytes) {
    FakeStream stream(std::move(bytes));
    return instance.component->vtbl->setState(instance.component, stream.get());
  }
  // Counts only calls whose flags equal the given value exactly; a restart that combines it with
  // other flags is not counted.
  int restarts(const FakeComponentHandler& h, int32_t flags) {
    int n = 0;
    for (const auto& call : h.calls) n += call.method == "restartComponent" && call.flags == flags ? 1 : 0;
    return n;
  }

  Instance instance{kFullClassID};
};

TEST_F(StateAbi, ComponentStateRoundTrips) {
  ASSERT_EQ(setGain(0.125), abi::kResultOk);
  FakeStream saved;
  ASSERT_EQ(instance.component->vtbl->getState(instance.component, saved.get()), abi::kResultOk);
  ASSERT_GE(saved.data.size(), 6u);
  EXPECT_EQ(std::string(saved.data.begin(), saved.data.begin() + 6), "PLEXAS");
  // Moves the gain away from the saved value, so that 0.125 can only come back through the load.
  ASSERT_EQ(setGain(0.75), abi::kResultOk);
  ASSERT_EQ(load(saved.data), abi::kResultOk);
  EXPECT_EQ(gain(), 0.125);
}

TEST_F(StateAbi, ControllerStateIsTheComponentStateBothWays) {
  ASSERT_EQ(setGain(0.375), abi::kResultOk);
  FakeStream fromComponent, fromController;
  ASSERT_EQ(instance.component->vtbl->getState(instance.component, fromComponent.get()), abi::kResultOk);
  ASSERT_EQ(instance.controller->vtbl->getState(instance.controller, fromController.get()), abi::kResultOk);
  // Byte equality matters because a host may save through one interface and load through the
  // other, as the two loads below do crosswise.
  EXPECT_EQ(fromController.data, fromComponent.data);

  // Reset before each load; otherwise the 0.375 left from the step before would satisfy the check.
  ASSERT_EQ(setGain(0.0), abi::kResultOk);
  FakeStream controllerIn(fromComponent.data);
  ASSERT_EQ(instance.controller->vtbl->setState(instance.controller, controllerIn.get()), abi::kResultOk);
  EXPECT_EQ(gain(), 0.375);

  ASSERT_EQ(setGain(0.0), abi::kResultOk);
  FakeStream componentState(fromController.data);
  ASSERT_EQ(instance.controller->vtbl->setComponentState(instance.controller, componentState.get()), abi::kResultOk);
  EXPECT_EQ(gain(), 0.375);
}

TEST_F(StateAbi, BadStreamsAndBlobsAnswerFalse) {
  EXPECT_EQ(instance.component->vtbl->setState(instance.component, nullptr), abi::kResultFalse);
  EXPECT_EQ(instance.component->vtbl->getState(instance.component, nullptr), abi::kResultFalse);
  EXPECT_EQ(instance.controller->vtbl->setState(instance.controller, nullptr), abi::kResultFalse);
  EXPECT_EQ(instance.controller->vtbl->getState(instance.controller, nullptr), abi::kResultFalse);
  // Four bytes are fewer than the tag alone, so this covers a stream that is too short as well as
  // one with the wrong content.
  EXPECT_EQ(load({'N', 'O', 'P', 'E'}), abi::kResultFalse);
  FakeStream failing;
  failing.writeResult = abi::kResultFalse;
  EXPECT_EQ(instance.component->vtbl->getState(instance.component, failing.get()), abi::kResultFalse);
  // The blob itself is valid, so the refusal can only come from the read error. That error reaches
  // the host as kResultFalse, not as the stream's own code.
  FakeStream unreadable(blob({{kGainParam, 0.25}}));
  unreadable.readResult = abi::kInternalError;
  EXPECT_EQ(instance.component->vtbl->setState(instance.component, unreadable.get()), abi::kResultFalse);
}

// The latency depends on the gain, so loading a value can move it. The host must hear of it once
// for each change and not once for each load.
TEST_F(StateAbi, LoadThatMovesTheLatencyRestartsTheHostOnce) {
  FakeComponentHandler handler;
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, handler.get()), abi::kResultOk);
  ASSERT_EQ(load(blob({{kGainParam, 1.0}})), abi::kResultOk);
  EXPECT_EQ(instance.audio->vtbl->getLatencySamples(instance.audio), static_cast<uint32_t>(kHighGainLatency));
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 1);
  // The same latency again: nothing to tell.
  ASSERT_EQ(load(blob({{kGainParam, 0.9}})), abi::kResultOk);
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 1);
  // The handler is a local of the test and is destroyed before the fixture's instance, so it has
  // to be taken away from the plug-in first.
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, nullptr), abi::kResultOk);
  EXPECT_TRUE(handler.refs.balanced());
}

TEST_F(StateAbi, FailedLoadThatAppliedValuesStillReportsTheLatencyChange) {
  FakeComponentHandler handler;
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, handler.get()), abi::kResultOk);
  // Custom data without a custom loader: the values are applied, the load fails.
  EXPECT_EQ(load(blob({{kGainParam, 1.0}}, 4)), abi::kResultFalse);
  // The load is not rolled back: the gain is already 1.0 when the custom part is refused. The host
  // therefore still needs the latency notice, although it sees a failed load.
  EXPECT_EQ(gain(), 1.0);
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 1);
  instance.release();  // before the handler goes away
  EXPECT_TRUE(handler.refs.balanced());
}

TEST_F(StateAbi, ControllerEditAcrossTheThresholdNotifiesThroughTheProcessor) {
  FakeComponentHandler handler;
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, handler.get()), abi::kResultOk);
  // The first edit crosses the threshold upwards, 0.95 stays above it, and 0.1 crosses it
  // downwards. That makes two notices for three edits.
  ASSERT_EQ(setGain(0.9), abi::kResultOk);
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 1);
  ASSERT_EQ(setGain(0.95), abi::kResultOk);
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 1);
  ASSERT_EQ(setGain(0.1), abi::kResultOk);
  EXPECT_EQ(restarts(handler, abi::kLatencyChanged), 2);
  instance.release();  // before the handler goes away
  EXPECT_TRUE(handler.refs.balanced());
}

TEST_F(StateAbi, HandlerReferencesStayBalanced) {
  FakeComponentHandler first, second;
  auto* ctl = instance.controller;
  ASSERT_EQ(ctl->vtbl->setComponentHandler(ctl, first.get()), abi::kResultOk);
  // One reference is the fake's own and one is the plug-in's.
  EXPECT_EQ(first.refs.count, 2);
  // The same handler again keeps exactly one reference of the plug-in's.
  ASSERT_EQ(ctl->vtbl->setComponentHandler(ctl, first.get()), abi::kResultOk);
  EXPECT_EQ(first.refs.count, 2);
  // Changing handlers must release the old one, which brings the first back to its own single
  // reference.
  ASSERT_EQ(ctl->vtbl->setComponentHandler(ctl, second.get()), abi::kResultOk);
  EXPECT_TRUE(first.refs.balanced());
  EXPECT_EQ(second.refs.count, 2);
  // The final release drops the handler too.
  instance.release();
  EXPECT_TRUE(second.refs.balanced());
}

}  // namespace
}  // namespace abihost
