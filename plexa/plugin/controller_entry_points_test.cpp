// The controller entry points that the core does not serve alone: state of
// an editor of its own, the handler, and the MIDI mapping's bus checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa/plugin/editor_state_provider.h"
#include "plexa/plugin/entry_points.h"
#include "plexa/plugin/entry_test_support.h"
#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_stream.h"

namespace plexa::plugin {
namespace {

// Test double that supplies editor state and also observes host calls. The result fields let a
// test force a failure, and the recorded calls and bytes show what reached the processor.
class EditorStateProcessor final : public testing::TestProcessor,
                                   public EditorStateProvider,
                                   public framework::HostCallObserver {
 public:
  EditorStateProcessor() { addParameter(0, "Gain", 0.5); }

  std::vector<uint8_t> saved = {1, 2, 3};
  base::Error saveResult;
  base::Error loadResult;
  std::vector<uint8_t> loaded;
  std::vector<testing::ObservedCall> calls;

  // A forced failure returns before anything is written, so the stream stays untouched. Otherwise
  // the writer's own error is passed on.
  base::Error SaveEditorState(state::Writer& writer) override {
    if (saveResult.failed()) return saveResult;
    return writer.Write(saved);
  }
  // Reads in chunks of up to 16 bytes until a read yields zero bytes, which marks the end of the
  // stream. A read error ends the load at once; loadResult is returned only after everything was
  // consumed, so a forced failure still leaves the bytes in loaded.
  base::Error LoadEditorState(state::Reader& reader) override {
    loaded.clear();
    uint8_t chunk[16];
    for (;;) {
      base::Result<size_t> n = reader.Read(chunk);
      if (n.failed()) return n.error();
      if (*n == 0) break;
      loaded.insert(loaded.end(), chunk, chunk + *n);
    }
    return loadResult;
  }
  void ObserveHostCall(const framework::HostCall& call) override {
    calls.push_back({std::string(call.Method), call.Int, call.Float});
  }
  // Counts the calls whose name and first integer argument both match. The comparison binds
  // tighter than the conditional, so each call adds 1 or 0.
  int reported(const std::string& method, int64_t n) const {
    int count = 0;
    for (const auto& c : calls) count += c.Method == method && c.Int[0] == n ? 1 : 0;
    return count;
  }
};

class EditorState : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<EditorStateProcessor>();
    // The raw pointer is taken before ownership moves into the wrapper. It is valid only while the
    // component stays registered, so tests must not use it after the release in TearDown.
    processor = p.get();
    id = registerComponent(testing::newWrapper(std::move(p)));
  }
  void TearDown() override { GoReleaseComponent(id); }

  EditorStateProcessor* processor = nullptr;
  uintptr_t id = 0;
};

TEST_F(EditorState, ControllerStateIsTheEditorsOwn) {
  testhost::FakeStream out;
  ASSERT_EQ(GoEditControllerGetState(id, out.get()), 0);
  EXPECT_EQ(out.data, processor->saved);
  EXPECT_EQ(processor->reported("IEditController.getState", 0), 1);

  // 0.25 differs from the default of 0.5, so a state load that reset or overwrote the parameter
  // would show in the last check.
  ASSERT_EQ(GoEditControllerSetParamNormalized(id, 0, 0.25), 0);
  testhost::FakeStream in({9, 8, 7, 6});
  ASSERT_EQ(GoEditControllerSetState(id, in.get()), 0);
  EXPECT_EQ(processor->loaded, (std::vector<uint8_t>{9, 8, 7, 6}));
  EXPECT_EQ(processor->reported("IEditController.setState", 0), 1);
  // The component's parameters are not part of it.
  EXPECT_EQ(GoEditControllerGetParamNormalized(id, 0), 0.25);
}

TEST_F(EditorState, FailuresAnswerFalse) {
  testhost::FakeStream stream({1});
  processor->loadResult = base::Error::message("editor load");
  EXPECT_EQ(GoEditControllerSetState(id, stream.get()), 1);
  processor->saveResult = base::Error::message("editor save");
  EXPECT_EQ(GoEditControllerGetState(id, stream.get()), 1);
  // Clears the forced failure, so that the next two getState failures can come only from the
  // stream: first a null one, then one that refuses the write.
  processor->saveResult = {};
  EXPECT_EQ(GoEditControllerGetState(id, nullptr), 1);
  EXPECT_EQ(GoEditControllerSetState(id, nullptr), 1);
  testhost::FakeStream refusing;
  refusing.writeResult = abi::kResultFalse;
  EXPECT_EQ(GoEditControllerGetState(id, refusing.get()), 1);
}

TEST_F(EditorState, ComponentStateStillCarriesTheParameters) {
  testhost::FakeStream component;
  ASSERT_EQ(GoEditControllerSetParamNormalized(id, 0, 0.75), 0);
  ASSERT_EQ(GoComponentGetState(id, component.get()), 0);
  // Overwrites the saved 0.75 with 0.0; reading 0.75 afterwards can then only come from the
  // restored component state.
  ASSERT_EQ(GoEditControllerSetParamNormalized(id, 0, 0.0), 0);
  testhost::FakeStream in(component.data);
  ASSERT_EQ(GoEditControllerSetComponentState(id, in.get()), 0);
  EXPECT_EQ(GoEditControllerGetParamNormalized(id, 0), 0.75);
  EXPECT_EQ(processor->reported("IEditController.setComponentState", 0), 1);
}

// The observer sees 1 as first argument when a handler is given and 0 when it is cleared. Clearing
// must also release every reference taken on the handler, which the balance check confirms.
TEST_F(EditorState, HandlerChangesAreReported) {
  testhost::FakeComponentHandler handler;
  ASSERT_EQ(GoEditControllerSetComponentHandler(id, handler.get()), 0);
  ASSERT_EQ(GoEditControllerSetComponentHandler(id, nullptr), 0);
  EXPECT_EQ(processor->reported("IEditController.setComponentHandler", 1), 1);
  EXPECT_EQ(processor->reported("IEditController.setComponentHandler", 0), 1);
  EXPECT_TRUE(handler.refs.balanced());
  // Id 0 names no component here: the call fails and must not keep a reference to the handler.
  EXPECT_EQ(GoEditControllerSetComponentHandler(0, handler.get()), 1);
  EXPECT_TRUE(handler.refs.balanced());
}

// A mapper whose processor has only an event output.
class OutputOnlyMapper final : public testing::TestProcessor, public framework::MIDIControllerMapper {
 public:
  OutputOnlyMapper() : TestProcessor(testing::stereoWithNoteOutput()) { addParameter(0, "Gain"); }
  int asked = 0;
  // Would assign parameter 0 to any controller. If the bus check let the call through, asked would
  // become 1 and the caller's id would turn from 77 into 0.
  std::optional<uint32_t> MIDIControllerAssignment(int32_t, int16_t, int16_t) override {
    ++asked;
    return 0;
  }
};

TEST(MidiAssignment, NeedsAnEventInputBus) {
  auto p = std::make_unique<OutputOnlyMapper>();
  OutputOnlyMapper* mapper = p.get();
  uintptr_t id = registerComponent(testing::newWrapper(std::move(p)));
  // The mapping is reported because the processor implements the mapper, even though the missing
  // event input makes each lookup below fail.
  EXPECT_EQ(GoHasMIDIControllerMapping(id), 1);
  // 77 is a marker: a refused lookup must leave the caller's variable as it was.
  uint32_t pid = 77;
  EXPECT_EQ(GoGetMIDIControllerAssignment(id, 0, 0, 7, &pid), 1);
  EXPECT_EQ(pid, 77u);
  EXPECT_EQ(mapper->asked, 0);
  GoReleaseComponent(id);
  EXPECT_EQ(GoHasMIDIControllerMapping(id), 0);
}

}  // namespace
}  // namespace plexa::plugin
