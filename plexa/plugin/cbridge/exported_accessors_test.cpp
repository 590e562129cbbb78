// The accessors, interface-ID getters and memory-stream functions under
// their C names, against the fake host.

#include "plexa/plugin/cbridge/exported_accessors.h"

#include <gtest/gtest.h>

#include <cstring>

#include "plexa/plugin/registry/library_init.h"
#include "tests/host/host_kit.h"

// The accessors wait for the library's initialiser, which a bundle defines;
// these tests have nothing to initialise. Weak, as the editor tests' one.
[[gnu::weak]] base::Error plexaInitializeModule() { return {}; }

namespace plexa::plugin::cbridge {
namespace {

// Each case pairs a getter with the constant it must match, and its name goes into the trace so
// that a failure inside the loop says which getter was wrong.
TEST(CAccessors, InterfaceIdGettersGiveThePublishedBytes) {
  struct Case {
    const char* getter;
    // The noexcept is part of the pointer's type, so a getter that lost its own noexcept would no
    // longer compile here.
    const unsigned char* (*get)() noexcept;
    const abi::InterfaceID* iid;
  };
  const Case cases[] = {
      {"uid_FUnknown", uid_FUnknown, &abi::IIDFUnknown},
      {"uid_IAudioProcessor", uid_IAudioProcessor, &abi::IIDIAudioProcessor},
      {"uid_IBStream", uid_IBStream, &abi::IIDIBStream},
      {"uid_IComponent", uid_IComponent, &abi::IIDIComponent},
      {"uid_IEditController", uid_IEditController, &abi::IIDIEditController},
      {"uid_IPluginFactory", uid_IPluginFactory, &abi::IIDIPluginFactory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.getter);
    const unsigned char* bytes = c.get();
    // Asserted rather than expected, because the comparison below would read through a null
    // pointer.
    ASSERT_NE(bytes, nullptr);
    // Compares the 16 bytes and not the addresses, so a getter may return its own copy of the ID.
    EXPECT_EQ(std::memcmp(bytes, c.iid->bytes, 16), 0);
  }
  EXPECT_EQ(editor_invalid_argument(), abi::kInvalidArgument);
}

// One stream goes through its whole life, and each step relies on the position that the step
// before it left behind.
TEST(CAccessors, MemoryStreamMadeWrittenReadAndReleased) {
  void* stream = goMemStreamNew(1);
  ASSERT_NE(stream, nullptr);
  char bytes[5] = {'a', 'b', 'c', 'd', 'e'};
  int32_t written = 0;
  EXPECT_EQ(goMemStreamWrite(stream, bytes, 5, &written), abi::kResultOk);
  EXPECT_EQ(written, 5);
  // A null buffer with a non-zero length is refused. The reads below also show that this call
  // added nothing to the stream.
  EXPECT_EQ(goMemStreamWrite(stream, nullptr, 1, &written), abi::kInvalidArgument);
  // Read back through the stream's own table, as a host would.
  auto* ibstream = static_cast<abi::IBStream*>(stream);
  int64_t position = -1;
  // Mode 0 counts from the start, so the position becomes 1 whatever the write left it at.
  ASSERT_EQ(stream_seek(ibstream, 1, 0, &position), abi::kResultOk);
  EXPECT_EQ(position, 1);
  char back[8] = {};
  int32_t read = 0;
  // Asks for 8 bytes when only 4 remain after position 1: a short read still succeeds and reports
  // the smaller count. The zeroed array gives the text its terminator.
  ASSERT_EQ(stream_read(ibstream, back, 8, &read), abi::kResultOk);
  EXPECT_EQ(read, 4);
  EXPECT_STREQ(back, "bcde");
  // The read ended at 5, so writing 2 more bytes moves the position to 7, which shows that reads
  // and writes share one position.
  ASSERT_EQ(stream_write(ibstream, bytes, 2, &written), abi::kResultOk);
  EXPECT_EQ(stream_tell(ibstream, &position), abi::kResultOk);
  EXPECT_EQ(position, 7);
  // A result of 0 means that the reference from goMemStreamNew was the last one and that no call
  // above kept another.
  EXPECT_EQ(goMemStreamRelease(stream), 0u);
}

TEST(CAccessors, EventReadersAndTheNoteBuilder) {
  // These two events are what the list gives to readers; events that the code under test adds are
  // looked up separately in list.added.
  testhost::FakeEventList list({testhost::noteOnEvent(3, 1, 64, 0.5f), testhost::noteOffEvent(5, 1, 64, 0.25f)});
  EXPECT_EQ(getEventCount(list.get()), 2);
  abi::Event event{};
  ASSERT_EQ(getEvent(list.get(), 0, &event), abi::kResultOk);
  EXPECT_EQ(getEventType(&event), abi::kNoteOnEvent);
  abi::NoteOnEvent* on = getNoteOnEvent(&event);
  // The reader must return a pointer into the caller's own event, not a copy, hence the comparison
  // of addresses. It is an assert because the pointer is read next.
  ASSERT_EQ(on, &event.noteOn);
  EXPECT_EQ(on->pitch, 64);
  // Overwrites the same record, so from here on the earlier note-on pointer no longer refers to a
  // note-on.
  ASSERT_EQ(getEvent(list.get(), 1, &event), abi::kResultOk);
  EXPECT_EQ(getNoteOffEvent(&event), &event.noteOff);
  // No record: the fallbacks, nothing read.
  EXPECT_EQ(getEventType(nullptr), 0);
  EXPECT_EQ(getNoteOnEvent(nullptr), nullptr);
  EXPECT_EQ(getNoteOffEvent(nullptr), nullptr);

  // The last argument, 0, selects a note-off, and the 7-bit velocity is scaled to the host's
  // range: 127 becomes 1.0.
  addOutputNote(list.get(), 9, 2, 61, 127, 0);
  addOutputNote(nullptr, 9, 2, 61, 127, 0);  // no list: nothing happens
  // Exactly one event, although there were two calls: the one without a list added nothing. It
  // also guards the indexing below.
  ASSERT_EQ(list.added.size(), 1u);
  EXPECT_EQ(list.added[0].type, abi::kNoteOffEvent);
  EXPECT_EQ(list.added[0].sampleOffset, 9);
  EXPECT_EQ(list.added[0].noteOff.velocity, 1.0f);
}

TEST(CAccessors, ParameterPointsHandlerCallsAndReferencesReachTheHost) {
  // One parameter, ID 7, with two points: 0.25 at sample 0 and 0.5 at sample 64.
  testhost::FakeParameterChanges changes{{7, {{0, 0.25}, {64, 0.5}}}};
  ASSERT_EQ(getParameterChangeCount(changes.get()), 1);
  abi::IParamValueQueue* queue = getParameterData(changes.get(), 0);
  // The queue must be the host's own object, since the accessor calls below go through it.
  ASSERT_EQ(queue, changes.queue(0).get());
  EXPECT_EQ(getParameterId(queue), 7u);
  ASSERT_EQ(getPointCount(queue), 2);
  int32_t offset = -1;
  double value = -1;
  EXPECT_EQ(getPoint(queue, 1, &offset, &value), abi::kResultOk);
  EXPECT_EQ(offset, 64);
  EXPECT_EQ(value, 0.5);

  float left[4] = {};
  float* channels[1] = {left};
  abi::AudioBusBuffers bus{};
  bus.numChannels = 1;
  bus.channelBuffers32 = channels;
  EXPECT_EQ(getChannelBuffers32(&bus), channels);

  testhost::FakeComponentHandler handler;
  // A failing result set on purpose: it shows that the accessor passes on the host's answer
  // instead of always reporting success.
  handler.performEditResult = abi::kInvalidArgument;
  EXPECT_EQ(componentHandler_beginEdit(handler.get(), 4), abi::kResultOk);
  EXPECT_EQ(componentHandler_performEdit(handler.get(), 4, 0.75), abi::kInvalidArgument);
  EXPECT_EQ(componentHandler_endEdit(handler.get(), 4), abi::kResultOk);
  componentHandler_latencyChanged(handler.get());
  EXPECT_EQ(componentHandler_setDirty(handler.get()), abi::kResultOk);
  // Five calls in the order made, so index 1 is the edit and index 3 the latency notice, which
  // reaches the host as restartComponent. Asserted because the lines below index into the list.
  ASSERT_EQ(handler.calls.size(), 5u);
  EXPECT_EQ(handler.calls[1].method, "performEdit");
  EXPECT_EQ(handler.calls[1].value, 0.75);
  EXPECT_EQ(handler.calls[3].method, "restartComponent");
  EXPECT_EQ(handler.calls[4].method, "setDirty");
  // Whatever references the calls above took on the handler must have been given back by now.
  EXPECT_TRUE(handler.refs.balanced());

  // Every interface table starts with the three FUnknown methods, so the handler can be used
  // through this base type.
  auto* unknown = reinterpret_cast<abi::FUnknown*>(handler.get());
  funknown_addRef(unknown);
  EXPECT_EQ(handler.refs.count, 2);
  funknown_release(unknown);
  EXPECT_EQ(handler.refs.count, 1);
  // An object whose table pointer is null has no method to call, so both functions must leave it
  // alone, just as they do a null object.
  abi::FUnknown tableless{nullptr};
  funknown_addRef(&tableless);
  funknown_release(&tableless);
  funknown_addRef(nullptr);
  funknown_release(nullptr);
  EXPECT_EQ(handler.refs.addRefCalls, handler.refs.releaseCalls);
}

}  // namespace
}  // namespace plexa::plugin::cbridge
