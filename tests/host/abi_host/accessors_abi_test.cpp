// The accessors and memory-stream functions the bundle exports by name.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/fake_event_list.h"

namespace abihost {
namespace {

TEST(AccessorsAbi, InterfaceIdGettersGiveThePublishedBytes) {
  struct Case {
    const char* getter;
    const abi::InterfaceID* iid;
  };
  const Case cases[] = {
      {"uid_FUnknown", &abi::IIDFUnknown},         {"uid_IAudioProcessor", &abi::IIDIAudioProcessor},
      {"uid_IBStream", &abi::IIDIBStream},         {"uid_IComponent", &abi::IIDIComponent},
      {"uid_IEditController", &abi::IIDIEditController}, {"uid_IPluginFactory", &abi::IIDIPluginFactory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.getter);
    const unsigned char* bytes = exported<const unsigned char*()>(c.getter)();
    // Fatal, because memcmp below must not be given a null pointer.
    ASSERT_NE(bytes, nullptr);
    // Compares the 16 bytes themselves, since the bundle's copy of an id lies at a different
    // address from the test's.
    EXPECT_EQ(std::memcmp(bytes, c.iid->bytes, 16), 0);
  }
  EXPECT_EQ(exported<abi::tresult()>("editor_invalid_argument")(), abi::kInvalidArgument);
}

TEST(AccessorsAbi, MemoryStreamMadeWrittenAndReleasedByName) {
  void* stream = exported<void*(int32_t)>("goMemStreamNew")(1);
  ASSERT_NE(stream, nullptr);
  auto* write = exported<abi::tresult(void*, void*, int32_t, int32_t*)>("goMemStreamWrite");
  char bytes[5] = {'a', 'b', 'c', 'd', 'e'};
  int32_t written = 0;
  EXPECT_EQ(write(stream, bytes, 5, &written), abi::kResultOk);
  EXPECT_EQ(written, 5);
  // A null source with a count of 1 is refused and adds nothing: the read below still finds only
  // the first five bytes.
  EXPECT_EQ(write(stream, nullptr, 1, &written), abi::kInvalidArgument);
  // Read back through the stream's own table, as a host would.
  auto* ibstream = static_cast<abi::IBStream*>(stream);
  // Starts at -1 so that the 1 checked below can only have come from the seek.
  int64_t position = -1;
  ASSERT_EQ(exported<abi::tresult(abi::IBStream*, int64_t, int32_t, int64_t*)>("stream_seek")(ibstream, 1, 0,
                                                                                                &position),
            abi::kResultOk);
  EXPECT_EQ(position, 1);
  // Zero-filled, so the four bytes read are followed by a terminator and EXPECT_STREQ can compare
  // them as a string.
  char back[8] = {};
  int32_t read = 0;
  // Asks for 8 bytes when only 5 - 1 = 4 remain: a short read still answers kResultOk and reports
  // the smaller count.
  ASSERT_EQ(exported<abi::tresult(abi::IBStream*, void*, int32_t, int32_t*)>("stream_read")(ibstream, back, 8, &read),
            abi::kResultOk);
  EXPECT_EQ(read, 4);
  EXPECT_STREQ(back, "bcde");
  // The stream was made with one reference and nothing here added another, so this release is the
  // last and answers 0.
  EXPECT_EQ(exported<uint32_t(void*)>("goMemStreamRelease")(stream), 0u);
}

TEST(AccessorsAbi, EventReadersAndTheNoteBuilder) {
  testhost::FakeEventList list({testhost::noteOnEvent(3, 1, 64, 0.5f)});
  EXPECT_EQ(exported<int32_t(abi::IEventList*)>("getEventCount")(list.get()), 1);
  abi::Event event{};
  ASSERT_EQ(exported<abi::tresult(abi::IEventList*, int32_t, abi::Event*)>("getEvent")(list.get(), 0, &event),
            abi::kResultOk);
  EXPECT_EQ(exported<uint16_t(const abi::Event*)>("getEventType")(&event), abi::kNoteOnEvent);
  abi::NoteOnEvent* on = exported<abi::NoteOnEvent*(abi::Event*)>("getNoteOnEvent")(&event);
  // The reader gives a pointer into the event passed in, not a copy, so the result is valid only
  // as long as that event.
  ASSERT_EQ(on, &event.noteOn);
  EXPECT_EQ(on->pitch, 64);
  EXPECT_EQ(exported<abi::NoteOnEvent*(abi::Event*)>("getNoteOnEvent")(nullptr), nullptr);

  auto* add = exported<void(abi::IEventList*, int32_t, uint8_t, uint8_t, uint8_t, int)>("addOutputNote");
  // The final 0 selects a note-off, and the byte velocity 127 arrives as 1.0.
  add(list.get(), 9, 2, 61, 127, 0);
  add(nullptr, 9, 2, 61, 127, 0);  // no list: nothing happens
  // One entry after two calls: the call with a null list added nothing here.
  ASSERT_EQ(list.added.size(), 1u);
  EXPECT_EQ(list.added[0].type, abi::kNoteOffEvent);
  EXPECT_EQ(list.added[0].sampleOffset, 9);
  EXPECT_EQ(list.added[0].noteOff.velocity, 1.0f);
}

}  // namespace
}  // namespace abihost
