// The controller entry points that the core does not serve alone: state of
// an editor of its own, the handler, and the MIDI mapping's bus checks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plexa/plugin/editor/editor_state_provider.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/entry_test_support.h"
#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_stream.h"

namespace plexa::plugin {
namespace {

// One object plays three parts: the processor under test, the provider of editor state, and the
// observer of host calls. A test scripts outcomes through the result fields and reads back what
// arrived in loaded and calls.
class EditorStateProcessor final : public testing::TestProcessor,
                                   public EditorStateProvider,
                                   public framework::HostCallObserver {
 public:
  EditorStateProcessor() { addParameter(0, "Gain", 0.5); }

  std::vector<uint8_t> saved = {1, 2, 3};
  // A default-constructed error counts as success, so saving and loading work until a test assigns
  // a failure. Assigning {} brings success back.
  base::Error saveResult;
  base::Error loadResult;
  std::vector<uint8_t> loaded;
  std::vector<testing::ObservedCall> calls;

  base::Error SaveEditorState(state::Writer& writer) override {
    if (saveResult.failed()) return saveResult;
    return writer.Write(saved);
  }
  // Reads in pieces of up to 16 bytes until a read yields zero bytes, which marks the end of the
  // stream. The old contents are cleared first, so a second load does not append. The scripted
  // loadResult is returned only after the whole stream has been consumed, while a failing read
  // ends the load at once.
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
    // The method name is copied into a string of its own, so a record stays usable after the
    // observed call has ended.
    calls.push_back({std::string(call.Method), call.Int, call.Float});
  }
  // Counts the records that match both the method name and the first integer argument. A count
  // rather than a yes or no lets a test notice a call reported twice.
  int reported(const std::string& method, int64_t n) const {
    int count = 0;
    for (const auto& c : calls) count += c.Method == method && c.Int[0] == n ? 1 : 0;
    return count;
  }
};

class EditorState : public ::testing::Test {
 protected:
  // The raw pointer is taken before the processor moves into the wrapper, which owns it from then
  // on. It may be used only until TearDown releases the instance.
  void SetUp() override {
    auto p = std::make_unique<EditorStateProcessor>();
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

  // Moves the parameter off its default of 0.5, so the last check of this test would notice a
  // setState that reset or overwrote it.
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
  // The processor reads the stream in full and only then reports its scripted error, which has to
  // come out as 1.
  EXPECT_EQ(GoEditControllerSetState(id, stream.get()), 1);
  processor->saveResult = base::Error::message("editor save");
  EXPECT_EQ(GoEditControllerGetState(id, stream.get()), 1);
  // With saving working again, the null stream is the only reason left for the next getState to
  // fail.
  processor->saveResult = {};
  EXPECT_EQ(GoEditControllerGetState(id, nullptr), 1);
  EXPECT_EQ(GoEditControllerSetState(id, nullptr), 1);
  // Here the processor is willing and the stream refuses the write, so the error travels through
  // writer.Write and back out of SaveEditorState.
  testhost::FakeStream refusing;
  refusing.writeResult = abi::kResultFalse;
  EXPECT_EQ(GoEditControllerGetState(id, refusing.get()), 1);
}

TEST_F(EditorState, ComponentStateStillCarriesTheParameters) {
  testhost::FakeStream component;
  ASSERT_EQ(GoEditControllerSetParamNormalized(id, 0, 0.75), 0);
  ASSERT_EQ(GoComponentGetState(id, component.get()), 0);
  // Overwrites the saved 0.75 with 0.0, so the 0.75 read at the end can only have come out of the
  // stream.
  ASSERT_EQ(GoEditControllerSetParamNormalized(id, 0, 0.0), 0);
  testhost::FakeStream in(component.data);
  ASSERT_EQ(GoEditControllerSetComponentState(id, in.get()), 0);
  EXPECT_EQ(GoEditControllerGetParamNormalized(id, 0), 0.75);
  EXPECT_EQ(processor->reported("IEditController.setComponentState", 0), 1);
}

TEST_F(EditorState, HandlerChangesAreReported) {
  testhost::FakeComponentHandler handler;
  ASSERT_EQ(GoEditControllerSetComponentHandler(id, handler.get()), 0);
  ASSERT_EQ(GoEditControllerSetComponentHandler(id, nullptr), 0);
  // The reported integer tells the two calls apart: 1 when a handler was given, 0 when it was
  // taken away with null.
  EXPECT_EQ(processor->reported("IEditController.setComponentHandler", 1), 1);
  EXPECT_EQ(processor->reported("IEditController.setComponentHandler", 0), 1);
  // Setting null has to give back the reference taken on the handler, or its count would not
  // balance.
  EXPECT_TRUE(handler.refs.balanced());
  // Id 0 names no instance. The call fails and must not keep a reference to the handler it was
  // given.
  EXPECT_EQ(GoEditControllerSetComponentHandler(0, handler.get()), 1);
  EXPECT_TRUE(handler.refs.balanced());
}

// A mapper whose processor has only an event output.
class OutputOnlyMapper final : public testing::TestProcessor, public framework::MIDIControllerMapper {
 public:
  OutputOnlyMapper() : TestProcessor(testing::stereoWithNoteOutput()) { addParameter(0, "Gain"); }
  int asked = 0;
  // Answers with parameter 0, which exists, so a refusal in the test below comes from the missing
  // input bus and not from the answer. The counter shows whether the mapper was consulted at all.
  std::optional<uint32_t> MIDIControllerAssignment(int32_t, int16_t, int16_t) override {
    ++asked;
    return 0;
  }
};

TEST(MidiAssignment, NeedsAnEventInputBus) {
  auto p = std::make_unique<OutputOnlyMapper>();
  OutputOnlyMapper* mapper = p.get();
  uintptr_t id = registerComponent(testing::newWrapper(std::move(p)));
  // Having a mapping depends only on the processor implementing the mapper interface, not on its
  // buses, so this answers 1 even though no assignment can succeed.
  EXPECT_EQ(GoHasMIDIControllerMapping(id), 1);
  // 77 is a marker: finding it unchanged afterwards shows that a refused call leaves the output
  // alone.
  uint32_t pid = 77;
  EXPECT_EQ(GoGetMIDIControllerAssignment(id, 0, 0, 7, &pid), 1);
  EXPECT_EQ(pid, 77u);
  EXPECT_EQ(mapper->asked, 0);
  GoReleaseComponent(id);
  EXPECT_EQ(GoHasMIDIControllerMapping(id), 0);
}

// A mapper with one event input and one event output that answers what the
// test scripts, and has a parameter under the id that means "no parameter".
class ScriptedMapper final : public testing::TestProcessor, public framework::MIDIControllerMapper {
 public:
  ScriptedMapper() : TestProcessor(withNoteInput()) {
    addParameter(0, "Gain");
    addParameter(kNoParameter, "All bits");
  }
  // A parameter is registered under this id on purpose. The lookup would find it, so a refusal
  // must come from the check of the id itself.
  static constexpr uint32_t kNoParameter = 4294967295u;

  std::optional<uint32_t> answer;
  int asked = 0;
  // Starts at a value that no case passes, so a call that never reached the mapper cannot look
  // like a match.
  int16_t lastChannel = -99;
  int16_t lastController = -99;
  std::optional<uint32_t> MIDIControllerAssignment(int32_t, int16_t channel, int16_t controller) override {
    ++asked;
    lastChannel = channel;
    lastController = controller;
    return answer;
  }

 private:
  // The event output is listed ahead of the only event input. A count that ignored the direction
  // would find two event buses and accept bus index 1, which the "second input bus" case expects
  // to be refused.
  static std::shared_ptr<bus::Configuration> withNoteInput() {
    std::vector<bus::Info> audio = {bus::newInfo(bus::MediaType::Audio, bus::Direction::Output, 2, "Out")};
    std::vector<bus::Info> events = {bus::newInfo(bus::MediaType::Event, bus::Direction::Output, 0, "Notes Out"),
                                     bus::newInfo(bus::MediaType::Event, bus::Direction::Input, 16, "Notes In")};
    return std::make_shared<bus::Configuration>(std::move(audio), std::move(events));
  }
};

TEST(MidiAssignment, AnswersOnlyALiveParameterForControllersInRange) {
  auto p = std::make_unique<ScriptedMapper>();
  ScriptedMapper* mapper = p.get();
  uintptr_t id = registerComponent(testing::newWrapper(std::move(p)));
  struct Case {
    const char* name;
    int32_t bus;
    int32_t channel;
    int32_t controller;
    std::optional<uint32_t> answer;
    int32_t result;
    // Whether the mapper is expected to be consulted. Bus, channel and controller are checked
    // before it is asked, so those cases say false. A refused answer can only be judged after
    // asking, so those say true with result 1.
    bool asked;
  };
  const Case cases[] = {
      {"mapped", 0, 3, 7, 0u, 0, true},
      {"pitch bend, last channel", 0, 15, 129, 0u, 0, true},
      {"aftertouch", 0, 0, 128, 0u, 0, true},
      {"not mapped", 0, 0, 7, std::nullopt, 1, true},
      {"mapped to the no-parameter id", 0, 0, 7, ScriptedMapper::kNoParameter, 1, true},
      {"mapped to an id without a parameter", 0, 0, 7, 5u, 1, true},
      {"controller 130", 0, 0, 130, 0u, 1, false},
      {"controller -1", 0, 0, -1, 0u, 1, false},
      {"channel 16", 0, 16, 7, 0u, 1, false},
      {"channel -1", 0, -1, 7, 0u, 1, false},
      {"second input bus", 1, 0, 7, 0u, 1, false},
      {"negative bus", -1, 0, 7, 0u, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mapper->answer = c.answer;
    mapper->asked = 0;
    uint32_t pid = 77;
    EXPECT_EQ(GoGetMIDIControllerAssignment(id, c.bus, c.channel, c.controller, &pid), c.result);
    // On success the output holds the mapper's answer; on refusal the marker 77 must still be
    // there.
    EXPECT_EQ(pid, c.result == 0 ? *c.answer : 77u);
    EXPECT_EQ(mapper->asked, c.asked ? 1 : 0);
    if (c.asked) {
      EXPECT_EQ(mapper->lastChannel, c.channel);
      EXPECT_EQ(mapper->lastController, c.controller);
    }
  }
  // The scripted answer is one that would be accepted, so the null output pointer alone causes the
  // refusal, and it does so before the mapper is asked.
  mapper->answer = 0u;
  mapper->asked = 0;
  EXPECT_EQ(GoGetMIDIControllerAssignment(id, 0, 0, 7, nullptr), 1);
  EXPECT_EQ(mapper->asked, 0);
  // The mapper belongs to the instance, so from here on the test uses only the id, which must no
  // longer lead to anything.
  GoReleaseComponent(id);
  uint32_t pid = 77;
  EXPECT_EQ(GoGetMIDIControllerAssignment(id, 0, 0, 7, &pid), 1);
}

// Stops at the first zero unit or after n units, whichever comes first, so a field without a
// terminator is not read past its end.
std::u16string text16(const char16_t* units, size_t n) {
  size_t len = 0;
  while (len < n && units[len] != 0) ++len;
  return std::u16string(units, len);
}

TEST(ParameterInfoEntry, EveryFieldReachesItsOwnHostField) {
  auto p = std::make_unique<testing::TestProcessor>();
  std::shared_ptr<param::Parameter> param =
      param::New(42, std::string(200, 'T')).Unit("dB").Steps(4).Default(0.25).AddFlags(0x8000).Build();
  param->ShortName = "Sh";
  param->UnitID = 9;
  ASSERT_TRUE(p->GetParameters()->Add({param}).ok());
  uintptr_t id = registerComponent(testing::newWrapper(std::move(p)));

  abi::ParameterInfo info;
  // Fills the record with a pattern, so a field the entry point fails to write shows up as a wrong
  // value instead of passing by chance.
  std::memset(&info, 0x55, sizeof info);
  ASSERT_EQ(GoEditControllerGetParameterInfo(id, 0, &info), 0);
  EXPECT_EQ(info.id, 42u);
  // 127 units of the long title and a terminating zero.
  EXPECT_EQ(text16(info.title, 128), std::u16string(127, u'T'));
  EXPECT_EQ(info.title[127], 0);
  EXPECT_EQ(text16(info.shortTitle, 128), u"Sh");
  EXPECT_EQ(text16(info.units, 128), u"dB");
  EXPECT_EQ(info.stepCount, 4);
  EXPECT_EQ(info.defaultNormalizedValue, param->DefaultValue);
  EXPECT_EQ(info.unitId, 9);
  EXPECT_EQ(static_cast<uint32_t>(info.flags), param->Flags);
  // This bit was passed to AddFlags, so finding it shows that added flags pass through to the
  // host's record.
  EXPECT_NE(info.flags & 0x8000, 0);

  // Restores the pattern. Four bytes of 0x55 read as the id 0x55555555, which must survive the
  // call for index 1, one past the only parameter.
  std::memset(&info, 0x55, sizeof info);
  EXPECT_EQ(GoEditControllerGetParameterInfo(id, 1, &info), 1);
  EXPECT_EQ(info.id, 0x55555555u) << "written for an index without a parameter";
  EXPECT_EQ(GoEditControllerGetParameterInfo(id, 0, nullptr), 1);
  GoReleaseComponent(id);
  EXPECT_EQ(GoEditControllerGetParameterInfo(id, 0, &info), 1);
}

}  // namespace
}  // namespace plexa::plugin
