// Interface IDs byte for byte, and the host records read back from raw
// bytes placed at the host's offsets.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plexa/vst3/abi.h"

namespace plexa::vst3 {
namespace {

// One row of the ID table. The expected bytes are written out separately from the constant, so an
// error in how makeInterfaceID splits its words cannot hide in both.
struct IIDCase {
  const char* name;
  const abi::InterfaceID* id;
  unsigned char bytes[16];
};

// The published words, most significant byte first, word after word.
const IIDCase kIIDs[] = {
    {"IIDFUnknown", &abi::IIDFUnknown, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {"IIDIPluginBase", &abi::IIDIPluginBase, {0x22, 0x88, 0x8D, 0xDB, 0x15, 0x6E, 0x45, 0xAE, 0x83, 0x58, 0xB3, 0x48, 0x08, 0x19, 0x06, 0x25}},
    {"IIDIPluginFactory", &abi::IIDIPluginFactory, {0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F, 0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F}},
    {"IIDIPluginFactory2", &abi::IIDIPluginFactory2, {0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B, 0xA4, 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB}},
    {"IIDIPluginFactory3", &abi::IIDIPluginFactory3, {0x45, 0x55, 0xA2, 0xAB, 0xC1, 0x23, 0x4E, 0x57, 0x9B, 0x12, 0x29, 0x10, 0x36, 0x87, 0x89, 0x31}},
    {"IIDIComponent", &abi::IIDIComponent, {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
    {"IIDIAudioProcessor", &abi::IIDIAudioProcessor, {0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}},
    {"IIDIEditController", &abi::IIDIEditController, {0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E}},
    {"IIDIEditController2", &abi::IIDIEditController2, {0x7F, 0x4E, 0xFE, 0x59, 0xF3, 0x20, 0x49, 0x67, 0xAC, 0x27, 0xA3, 0xAE, 0xAF, 0xB6, 0x30, 0x38}},
    {"IIDIUnitInfo", &abi::IIDIUnitInfo, {0x3D, 0x4B, 0xD6, 0xB5, 0x91, 0x3A, 0x4F, 0xD2, 0xA8, 0x86, 0xE7, 0x68, 0xA5, 0xEB, 0x92, 0xC1}},
    {"IIDIMidiMapping", &abi::IIDIMidiMapping, {0xDF, 0x0F, 0xF9, 0xF7, 0x49, 0xB7, 0x46, 0x69, 0xB6, 0x3A, 0xB7, 0x32, 0x7A, 0xDB, 0xF5, 0xE5}},
    {"IIDIConnectionPoint", &abi::IIDIConnectionPoint, {0x70, 0xA4, 0x15, 0x6F, 0x6E, 0x6E, 0x40, 0x26, 0x98, 0x91, 0x48, 0xBF, 0xAA, 0x60, 0xD8, 0xD1}},
    {"IIDIComponentHandler", &abi::IIDIComponentHandler, {0x93, 0xA0, 0xBE, 0xA3, 0x0B, 0xD0, 0x45, 0xDB, 0x8E, 0x89, 0x0B, 0x0C, 0xC1, 0xE4, 0x6A, 0xC6}},
    {"IIDIComponentHandler2", &abi::IIDIComponentHandler2, {0xF0, 0x40, 0xB4, 0xB3, 0xA3, 0x60, 0x45, 0xEC, 0xAB, 0xCD, 0xC0, 0x45, 0xB4, 0xD5, 0xA2, 0xCC}},
    {"IIDIParameterChanges", &abi::IIDIParameterChanges, {0xA4, 0x77, 0x96, 0x63, 0x0B, 0xB6, 0x4A, 0x56, 0xB4, 0x43, 0x84, 0xA8, 0x46, 0x6F, 0xEB, 0x9D}},
    {"IIDIParamValueQueue", &abi::IIDIParamValueQueue, {0x01, 0x26, 0x3A, 0x18, 0xED, 0x07, 0x4F, 0x6F, 0x98, 0xC9, 0xD3, 0x56, 0x46, 0x86, 0xF9, 0xBA}},
    {"IIDIEventList", &abi::IIDIEventList, {0x3A, 0x2C, 0x42, 0x14, 0x34, 0x63, 0x49, 0xFE, 0xB2, 0xC4, 0xF3, 0x97, 0xB9, 0x69, 0x5A, 0x44}},
    {"IIDIBStream", &abi::IIDIBStream, {0xC3, 0xBF, 0x6E, 0xA2, 0x30, 0x99, 0x47, 0x52, 0x9B, 0x6B, 0xF9, 0x90, 0x1E, 0xE3, 0x3E, 0x9B}},
    {"IIDIPlugView", &abi::IIDIPlugView, {0x5B, 0xC3, 0x25, 0x07, 0xD0, 0x60, 0x49, 0xEA, 0xA6, 0x15, 0x1B, 0x52, 0x2B, 0x75, 0x5B, 0x29}},
    {"IIDIPlugFrame", &abi::IIDIPlugFrame, {0x36, 0x7F, 0xAF, 0x01, 0xAF, 0xA9, 0x46, 0x93, 0x8D, 0x4D, 0xA2, 0xA0, 0xED, 0x08, 0x82, 0xA3}},
    {"IIDIPlugViewContentScaleSupport", &abi::IIDIPlugViewContentScaleSupport, {0x65, 0xED, 0x96, 0x90, 0x8A, 0xC4, 0x45, 0x25, 0x8A, 0xAD, 0xEF, 0x7A, 0x72, 0xEA, 0x70, 0x3F}},
    {"IIDIRunLoop", &abi::IIDIRunLoop, {0x18, 0xC3, 0x53, 0x66, 0x97, 0x76, 0x4F, 0x1A, 0x9C, 0x5B, 0x83, 0x85, 0x7A, 0x87, 0x13, 0x89}},
    {"IIDITimerHandler", &abi::IIDITimerHandler, {0x10, 0xBD, 0xD9, 0x4F, 0x41, 0x42, 0x47, 0x74, 0x82, 0x1F, 0xAD, 0x8F, 0xEC, 0xA7, 0x2C, 0xA9}},
    {"IIDIEventHandler", &abi::IIDIEventHandler, {0x56, 0x1E, 0x65, 0xC9, 0x13, 0xA0, 0x49, 0x6F, 0x81, 0x3A, 0x2C, 0x35, 0x65, 0x4D, 0x79, 0x83}},
    {"IIDIProcessContextRequirements", &abi::IIDIProcessContextRequirements, {0x2A, 0x65, 0x43, 0x03, 0xEF, 0x76, 0x4E, 0x3D, 0x95, 0xB5, 0xFE, 0x83, 0x73, 0x0E, 0xF6, 0xD0}},
};

// Byte order is the main risk. The first word of IIDIParamValueQueue, 0x01263A18, has to be stored
// as 01 26 3A 18; a little-endian copy of the word would give 18 3A 26 01 and fail.
TEST(InterfaceID, EveryIDHasThePublishedBytes) {
  for (const IIDCase& c : kIIDs) {
    EXPECT_EQ(std::memcmp(c.id->bytes, c.bytes, 16), 0) << c.name;
    // The constant is right at this point if memcmp passed, so a failure here alone points at
    // sameInterfaceID.
    EXPECT_TRUE(abi::sameInterfaceID(c.bytes, *c.id)) << c.name;
  }
}

// Two interfaces with the same ID could not be told apart in a query, which is an easy slip when a
// new row is copied from an old one.
TEST(InterfaceID, IDsAreDistinct) {
  for (const IIDCase& a : kIIDs) {
    for (const IIDCase& b : kIIDs) {
      // Addresses are compared, not contents, so a row is skipped only against itself and a true
      // duplicate still fails.
      if (&a != &b) {
        EXPECT_FALSE(abi::sameInterfaceID(a.id->bytes, *b.id)) << a.name << " vs " << b.name;
      }
    }
  }
}

TEST(InterfaceID, ComparisonLooksAtAllSixteenBytes) {
  for (int i = 0; i < 16; ++i) {
    unsigned char probe[16];
    std::memcpy(probe, abi::IIDIBStream.bytes, 16);
    // Flips one bit in a single byte per pass. A comparison that stopped after 8 bytes would pass
    // for bytes 0 to 7 and fail from byte 8 on.
    probe[i] ^= 0x01;
    EXPECT_FALSE(abi::sameInterfaceID(probe, abi::IIDIBStream)) << "byte " << i;
  }
  // A null ID must compare as unequal instead of being read.
  EXPECT_FALSE(abi::sameInterfaceID(nullptr, abi::IIDFUnknown));
}

// Raw host memory: values are placed at explicit offsets and the record is
// read back, so a wrong field order or padding shows as a wrong value.
class RawRecord {
 public:
  // The 0xEE fill makes unset bytes visible. An int32_t field that lands on padding reads as
  // -286331154, where a zero fill could pass for a real value.
  explicit RawRecord(size_t size) : bytes_(size, 0xEE) {}
  // Callers name T explicitly because it decides how many bytes are written: a bare 1 would be an
  // int even where the field has 16 bits. Returning the object allows the chained calls below.
  template <typename T>
  RawRecord& put(size_t offset, T value) {
    EXPECT_LE(offset + sizeof(T), bytes_.size());
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    return *this;
  }
  // The size given to the constructor must equal the record's, which catches a field added at the
  // end that no offset check would notice.
  template <typename Record>
  Record as() const {
    EXPECT_EQ(sizeof(Record), bytes_.size());
    Record r;
    // Copying into a real Record avoids reading the byte buffer through an unrelated type, which
    // would break the aliasing rules.
    std::memcpy(static_cast<void*>(&r), bytes_.data(), sizeof(Record));
    return r;
  }

 private:
  std::vector<unsigned char> bytes_;
};

// Turns a number into a pointer that is only compared. Nothing exists at these addresses, so the
// result must not be dereferenced.
template <typename T>
T* fakePointer(uintptr_t v) {
  return reinterpret_cast<T*>(v);
}

TEST(HostRecords, ProcessData) {
  // The five 32-bit fields end at byte 20, and 8-byte pointers need a multiple of 8, so bytes 20
  // to 23 are padding and the pointers start at 24. The values differ from field to field, so
  // swapping two neighbours of the same type is noticed.
  auto d = RawRecord(80)
               .put<int32_t>(0, 2)
               .put<int32_t>(4, 1)
               .put<int32_t>(8, 512)
               .put<int32_t>(12, 3)
               .put<int32_t>(16, 4)
               .put<uintptr_t>(24, 0x1000)
               .put<uintptr_t>(32, 0x2000)
               .put<uintptr_t>(40, 0x3000)
               .put<uintptr_t>(48, 0x4000)
               .put<uintptr_t>(56, 0x5000)
               .put<uintptr_t>(64, 0x6000)
               .put<uintptr_t>(72, 0x7000)
               .as<abi::ProcessData>();
  EXPECT_EQ(d.processMode, 2);
  EXPECT_EQ(d.symbolicSampleSize, 1);
  EXPECT_EQ(d.numSamples, 512);
  EXPECT_EQ(d.numInputs, 3);
  EXPECT_EQ(d.numOutputs, 4);
  EXPECT_EQ(d.inputs, fakePointer<abi::AudioBusBuffers>(0x1000));
  EXPECT_EQ(d.outputs, fakePointer<abi::AudioBusBuffers>(0x2000));
  EXPECT_EQ(d.inputParameterChanges, fakePointer<abi::IParameterChanges>(0x3000));
  EXPECT_EQ(d.outputParameterChanges, fakePointer<abi::IParameterChanges>(0x4000));
  EXPECT_EQ(d.inputEvents, fakePointer<abi::IEventList>(0x5000));
  EXPECT_EQ(d.outputEvents, fakePointer<abi::IEventList>(0x6000));
  EXPECT_EQ(d.processContext, fakePointer<abi::ProcessContext>(0x7000));
}

TEST(HostRecords, ProcessContext) {
  // Bytes 4 to 7 are padding before the first double. Bytes 88 to 91 belong to the chord and are
  // left unset here, which is why the subframes go to 92. The last field ends at 108, and the
  // record is padded to 112.
  auto c = RawRecord(112)
               .put<uint32_t>(0, 0x20602)
               .put<double>(8, 44100.0)
               .put<int64_t>(16, 123456789012)
               .put<int64_t>(24, -5)
               .put<int64_t>(32, 987654321098)
               .put<double>(40, 16.5)
               .put<double>(48, 16.0)
               .put<double>(56, 4.0)
               .put<double>(64, 32.0)
               .put<double>(72, 133.25)
               .put<int32_t>(80, 7)
               .put<int32_t>(84, 8)
               .put<int32_t>(92, 11)
               .put<uint32_t>(96, 25)
               .put<uint32_t>(100, 1)
               .put<int32_t>(104, 96)
               .as<abi::ProcessContext>();
  // 0x20602 is 0x20000 + 0x400 + 0x200 + 0x2, that is kContTimeValid, kTempoValid,
  // kProjectTimeMusicValid and kPlaying.
  EXPECT_EQ(c.state, 0x20602u);
  EXPECT_EQ(c.sampleRate, 44100.0);
  // The value is larger than 32 bits can hold, so a field declared too narrow would show a cut-off
  // number.
  EXPECT_EQ(c.projectTimeSamples, 123456789012);
  // A negative value shows that the field is signed.
  EXPECT_EQ(c.systemTime, -5);
  EXPECT_EQ(c.continousTimeSamples, 987654321098);
  EXPECT_EQ(c.projectTimeMusic, 16.5);
  EXPECT_EQ(c.barPositionMusic, 16.0);
  EXPECT_EQ(c.cycleStartMusic, 4.0);
  EXPECT_EQ(c.cycleEndMusic, 32.0);
  EXPECT_EQ(c.tempo, 133.25);
  EXPECT_EQ(c.timeSigNumerator, 7);
  EXPECT_EQ(c.timeSigDenominator, 8);
  EXPECT_EQ(c.smpteOffsetSubframes, 11);
  EXPECT_EQ(c.frameRate.framesPerSecond, 25u);
  EXPECT_EQ(c.frameRate.flags, 1u);
  EXPECT_EQ(c.samplesToNextClock, 96);
}

TEST(HostRecords, ProcessContextStateBits) {
  struct Bit {
    uint32_t flag;
    uint32_t value;
  };
  // The masks are written as plain hex so that they do not repeat the shifts in the header: 1u <<
  // 15 has to come out as 0x8000, and a shift that is off by one fails.
  const Bit bits[] = {{abi::kPlaying, 0x2},           {abi::kCycleActive, 0x4},    {abi::kRecording, 0x8},
                      {abi::kProjectTimeMusicValid, 0x200}, {abi::kTempoValid, 0x400}, {abi::kBarPositionValid, 0x800},
                      {abi::kCycleValid, 0x1000},     {abi::kTimeSigValid, 0x2000}, {abi::kClockValid, 0x8000},
                      {abi::kContTimeValid, 0x20000}};
  for (const Bit& b : bits) EXPECT_EQ(b.flag, b.value);
}

TEST(HostRecords, AudioBusBuffersAndProcessSetup) {
  // The 64-bit flags force four padding bytes after numChannels. The mask 0x3 has bits 0 and 1
  // set, one for each of the two channels.
  auto bus = RawRecord(24).put<int32_t>(0, 2).put<uint64_t>(8, 0x3).put<uintptr_t>(16, 0x8000).as<abi::AudioBusBuffers>();
  EXPECT_EQ(bus.numChannels, 2);
  EXPECT_EQ(bus.silenceFlags, 0x3u);
  // Reading the 32-bit member is enough to find the pointer, since both members of the union start
  // at byte 16.
  EXPECT_EQ(bus.channelBuffers32, fakePointer<float*>(0x8000));

  // Three 32-bit fields end at byte 12, but the double has to start at 16, so bytes 12 to 15 keep
  // their fill.
  auto setup =
      RawRecord(24).put<int32_t>(0, 2).put<int32_t>(4, 0).put<int32_t>(8, 1024).put<double>(16, 96000.0).as<abi::ProcessSetup>();
  EXPECT_EQ(setup.processMode, 2);
  EXPECT_EQ(setup.symbolicSampleSize, 0);
  EXPECT_EQ(setup.maxSamplesPerBlock, 1024);
  EXPECT_EQ(setup.sampleRate, 96000.0);
}

TEST(HostRecords, NoteEvents) {
  // The common header runs to byte 20 and the payload starts at 24. The note-on payload ends at
  // 44, yet the record takes 48 bytes because its size must be a multiple of 8, the alignment of
  // the double.
  auto on = RawRecord(48)
                .put<int32_t>(0, 1)
                .put<int32_t>(4, 77)
                .put<double>(8, 2.5)
                .put<uint16_t>(16, 1)
                .put<uint16_t>(18, 0)
                .put<int16_t>(24, 9)
                .put<int16_t>(26, 60)
                .put<float>(28, 0.25f)
                .put<float>(32, 0.75f)
                .put<int32_t>(36, 480)
                .put<int32_t>(40, 42)
                .as<abi::Event>();
  EXPECT_EQ(on.busIndex, 1);
  EXPECT_EQ(on.sampleOffset, 77);
  EXPECT_EQ(on.ppqPosition, 2.5);
  EXPECT_EQ(on.flags, 1);
  EXPECT_EQ(on.type, abi::kNoteOnEvent);
  EXPECT_EQ(on.noteOn.channel, 9);
  EXPECT_EQ(on.noteOn.pitch, 60);
  EXPECT_EQ(on.noteOn.tuning, 0.25f);
  EXPECT_EQ(on.noteOn.velocity, 0.75f);
  EXPECT_EQ(on.noteOn.length, 480);
  EXPECT_EQ(on.noteOn.noteId, 42);

  // Note-off uses the same payload bytes in another order: velocity, note ID, tuning at 28, 32 and
  // 36, where note-on has tuning, velocity, length. Reusing the note-on struct would therefore
  // read wrong values. Header fields not set here hold the fill and are not checked.
  auto off = RawRecord(48)
                 .put<uint16_t>(18, 1)
                 .put<int16_t>(24, 3)
                 .put<int16_t>(26, 64)
                 .put<float>(28, 0.5f)
                 .put<int32_t>(32, 7)
                 .put<float>(36, -0.5f)
                 .as<abi::Event>();
  EXPECT_EQ(off.type, abi::kNoteOffEvent);
  EXPECT_EQ(off.noteOff.channel, 3);
  EXPECT_EQ(off.noteOff.pitch, 64);
  EXPECT_EQ(off.noteOff.velocity, 0.5f);
  EXPECT_EQ(off.noteOff.noteId, 7);
  EXPECT_EQ(off.noteOff.tuning, -0.5f);
}

TEST(HostRecords, BusAndParameterInfo) {
  // The name takes 128 units of two bytes, from 12 up to 268. Writing its last unit at 12 + 254 =
  // 266 proves the array's length as well as its start.
  auto bus = RawRecord(276)
                 .put<int32_t>(0, 1)
                 .put<int32_t>(4, 1)
                 .put<int32_t>(8, 2)
                 .put<char16_t>(12, u'S')
                 .put<char16_t>(12 + 2 * 127, u'z')
                 .put<int32_t>(268, 1)
                 .put<uint32_t>(272, 1)
                 .as<abi::BusInfo>();
  EXPECT_EQ(bus.mediaType, 1);
  EXPECT_EQ(bus.direction, 1);
  EXPECT_EQ(bus.channelCount, 2);
  EXPECT_EQ(bus.name[0], u'S');
  EXPECT_EQ(bus.name[127], u'z');
  EXPECT_EQ(bus.busType, 1);
  EXPECT_EQ(bus.flags, 1u);

  // Three names of 256 bytes each start at 4, 260 and 516 and end at 772. The step count fills the
  // next four bytes, so the double falls on 776, already a multiple of 8, and no padding is
  // needed.
  auto p = RawRecord(792)
               .put<uint32_t>(0, 0xDEADBEEF)
               .put<char16_t>(4, u'T')
               .put<char16_t>(260, u'S')
               .put<char16_t>(516, u'U')
               .put<char16_t>(516 + 2 * 127, u'u')
               .put<int32_t>(772, 24)
               .put<double>(776, 0.125)
               .put<int32_t>(784, -1)
               .put<int32_t>(788, 0x8001)
               .as<abi::ParameterInfo>();
  // The top bit is set in this ID, so the field has to be unsigned to compare equal.
  EXPECT_EQ(p.id, 0xDEADBEEFu);
  EXPECT_EQ(p.title[0], u'T');
  EXPECT_EQ(p.shortTitle[0], u'S');
  EXPECT_EQ(p.units[0], u'U');
  EXPECT_EQ(p.units[127], u'u');
  EXPECT_EQ(p.stepCount, 24);
  EXPECT_EQ(p.defaultNormalizedValue, 0.125);
  EXPECT_EQ(p.unitId, -1);
  // 0x8001 is bit 15 plus bit 0.
  EXPECT_EQ(p.flags, abi::kIsProgramChange | abi::kCanAutomate);
}

TEST(HostRecords, FactoryRecords) {
  // These strings hold single-byte characters, unlike the names in the bus and parameter records.
  // They take 64, 256 and 128 bytes, which puts the flags at 64 + 256 + 128 = 448.
  auto f = RawRecord(452).put<char>(0, 'Q').put<char>(64, 'h').put<char>(320, 'm').put<int32_t>(448, 16).as<abi::PFactoryInfo>();
  EXPECT_EQ(f.vendor[0], 'Q');
  EXPECT_EQ(f.url[0], 'h');
  EXPECT_EQ(f.email[0], 'm');
  EXPECT_EQ(f.flags, abi::kFactoryFlagsUnicode);

  // The class ID is 16 raw bytes, so its first and last byte are both checked. The category takes
  // 32 bytes from 20, and the name 64 bytes from 52, which makes 115 the last byte of the record.
  auto c = RawRecord(116)
               .put<uint8_t>(0, 0xAB)
               .put<uint8_t>(15, 0xCD)
               .put<int32_t>(16, abi::kManyInstances)
               .put<char>(20, 'A')
               .put<char>(52, 'S')
               .put<char>(115, 'z')
               .as<abi::PClassInfo>();
  EXPECT_EQ(c.cid[0], 0xAB);
  EXPECT_EQ(c.cid[15], 0xCD);
  EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
  EXPECT_EQ(c.category[0], 'A');
  EXPECT_EQ(c.name[0], 'S');
  EXPECT_EQ(c.name[63], 'z');
  // sizeof counts the closing null, hence the minus one. This works only while the constant is an
  // array; on a pointer, sizeof would give the pointer's size.
  EXPECT_EQ(sizeof(abi::kVstAudioEffectClass) - 1, 18u);
}

TEST(HostRecords, ViewUnitAndProgramRecords) {
  // A negative left edge checks that the coordinates are signed.
  auto r = RawRecord(16).put<int32_t>(0, -1).put<int32_t>(4, 2).put<int32_t>(8, 300).put<int32_t>(12, 400).as<abi::ViewRect>();
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 400);

  // The two IDs put the name at byte 8, and its 256 bytes end at 264, where the program list ID
  // follows.
  auto u = RawRecord(268)
               .put<int32_t>(0, 0)
               .put<int32_t>(4, -1)
               .put<char16_t>(8, u'R')
               .put<int32_t>(264, 5)
               .as<abi::UnitInfo>();
  EXPECT_EQ(u.id, abi::kRootUnitId);
  EXPECT_EQ(u.parentUnitId, abi::kNoParentUnitId);
  EXPECT_EQ(u.name[0], u'R');
  EXPECT_EQ(u.programListId, 5);

  // Only one ID precedes the name here, so it starts at 4 and the count lands on 260.
  auto l = RawRecord(264).put<int32_t>(0, 5).put<char16_t>(4, u'F').put<int32_t>(260, 12).as<abi::ProgramListInfo>();
  EXPECT_EQ(l.id, 5);
  EXPECT_EQ(l.name[0], u'F');
  EXPECT_EQ(l.programCount, 12);
}

// Only the numbers cross the boundary to the host, so renumbering a constant would still compile
// and yet change what the host understands. kLatencyChanged is a restart flag, not a result code.
TEST(ResultCodes, PublishedValues) {
  EXPECT_EQ(abi::kResultOk, 0);
  EXPECT_EQ(abi::kResultFalse, 1);
  EXPECT_EQ(abi::kInvalidArgument, 2);
  EXPECT_EQ(abi::kNotImplemented, 3);
  EXPECT_EQ(abi::kInternalError, 4);
  EXPECT_EQ(abi::kNotInitialized, 5);
  EXPECT_EQ(abi::kOutOfMemory, 6);
  EXPECT_EQ(abi::kNoInterface, -1);
  EXPECT_EQ(abi::kLatencyChanged, 8);
  // These widths feed the record layouts and call signatures, so a wrong one stops the build.
  // String128 is 128 units of two bytes, which gives 256.
  static_assert(sizeof(abi::TBool) == 1 && sizeof(abi::TChar) == 2 && sizeof(abi::String128) == 256);
  static_assert(sizeof(abi::ParamID) == 4 && sizeof(abi::TSamples) == 8 && sizeof(abi::SpeakerArrangement) == 8);
}

}  // namespace
}  // namespace plexa::vst3
