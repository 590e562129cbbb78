// The component object: its layout, interface queries, shared count and the
// IComponent operations.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;

// Reads up to the first zero unit or n units, whichever comes first, so a full buffer without a
// terminator is not overrun.
std::u16string text16(const char16_t* units, size_t n) {
  size_t len = 0;
  while (len < n && units[len] != 0) ++len;
  return std::u16string(units, len);
}

TEST(ComponentAbi, LayoutHasOwnersAndTheIdWhereHostsFindThem) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  const void* object = instance.component;
  // Each secondary interface is a pair of words, its table pointer and then the address of the
  // whole object. The pairs start at 8, 24, 40 and 56, so their owner words lie at 16, 32, 48 and
  // 64. Through the owner word, a call on any interface can reach the object.
  for (size_t owner : {16, 32, 48, 64}) EXPECT_EQ(wordAt(object, owner), reinterpret_cast<uintptr_t>(object));
  // The instance id is stored twice, and Instance::id() reads the copy at 88. It must not be 0,
  // because 0 is an id that finds no instance.
  EXPECT_EQ(wordAt(object, 72), wordAt(object, 88));
  EXPECT_NE(wordAt(object, 88), 0u);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(instance.audio) - static_cast<const unsigned char*>(object), 8);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(instance.controller) - static_cast<const unsigned char*>(object),
            24);
}

// One interface query and the byte offset from the component pointer at which each class must
// answer it. The two classes have separate columns because the plain one refuses some interfaces.
struct QueryCase {
  const char* name;
  const abi::InterfaceID* iid;
  long fullOffset;   // -1: refused
  long plainOffset;  // -1: refused
};

// Only IMidiMapping and IUnitInfo differ between the columns. The last four rows are refused by
// both classes.
const QueryCase kQueryCases[] = {
    {"FUnknown", &abi::IIDFUnknown, 0, 0},
    {"IPluginBase", &abi::IIDIPluginBase, 0, 0},
    {"IComponent", &abi::IIDIComponent, 0, 0},
    {"IAudioProcessor", &abi::IIDIAudioProcessor, 8, 8},
    {"IEditController", &abi::IIDIEditController, 24, 24},
    {"IMidiMapping", &abi::IIDIMidiMapping, 40, -1},
    {"IUnitInfo", &abi::IIDIUnitInfo, 56, -1},
    {"IConnectionPoint", &abi::IIDIConnectionPoint, -1, -1},
    {"IEditController2", &abi::IIDIEditController2, -1, -1},
    {"IPluginFactory", &abi::IIDIPluginFactory, -1, -1},
    {"IPlugView", &abi::IIDIPlugView, -1, -1},
};

// Asks for each row of kQueryCases through each of the three held interfaces, 3 x 11 = 33 queries,
// and checks the answer, the pointer and the count. It returns void because the ASSERT macros
// leave the function with a plain return.
void checkQueries(const char* classId, bool full) {
  Instance instance(classId);
  ASSERT_TRUE(instance.ok());
  auto* object = reinterpret_cast<unsigned char*>(instance.component);
  // Every interface answers the same queries.
  void* entries[] = {instance.component, instance.audio, instance.controller};
  for (void* entry : entries) {
    auto* through = static_cast<abi::FUnknown*>(entry);
    for (const QueryCase& c : kQueryCases) {
      SCOPED_TRACE(c.name);
      long offset = full ? c.fullOffset : c.plainOffset;
      uint32_t before = countOf(instance.component);
      // A value that is neither null nor a real object, so the null expected after a refusal
      // proves that the call cleared it.
      void* out = reinterpret_cast<void*>(uintptr_t{1});
      abi::tresult r = through->vtbl->queryInterface(through, c.iid->data(), &out);
      if (offset < 0) {
        EXPECT_EQ(r, abi::kNoInterface);
        EXPECT_EQ(out, nullptr);
        // A refused query must not take a reference, since the caller has no pointer through which
        // to give it back.
        EXPECT_EQ(countOf(instance.component), before);
        continue;
      }
      ASSERT_EQ(r, abi::kResultOk);
      // The offset counts from the component, not from the interface that was asked:
      // IAudioProcessor requested through the controller still gives object + 8.
      EXPECT_EQ(out, object + offset);
      EXPECT_EQ(countOf(instance.component), before + 1);
      // Released through the interface it handed out.
      auto* got = static_cast<abi::FUnknown*>(out);
      // Giving the reference back returns the count to its earlier value, so each row starts from
      // the same state.
      EXPECT_EQ(got->vtbl->release(got), before);
    }
  }
}

TEST(ComponentAbi, FullClassOffersUnitInfoAndMidiMapping) { checkQueries(kFullClassID, true); }

TEST(ComponentAbi, PlainClassRefusesUnitInfoAndMidiMapping) { checkQueries(kPlainClassID, false); }

TEST(ComponentAbi, MissingInterfaceIdOrOutAnswersInvalidArgument) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  // The casts work because every interface's table begins with the FUnknown functions.
  for (auto* through : {reinterpret_cast<abi::FUnknown*>(instance.component),
                        reinterpret_cast<abi::FUnknown*>(instance.audio),
                        reinterpret_cast<abi::FUnknown*>(instance.controller)}) {
    void* out = reinterpret_cast<void*>(uintptr_t{1});
    EXPECT_EQ(through->vtbl->queryInterface(through, nullptr, &out), abi::kInvalidArgument);
    // The out pointer is cleared even though the missing id is what made the call fail.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(through->vtbl->queryInterface(through, abi::IIDIComponent.data(), nullptr), abi::kInvalidArgument);
  }
}

TEST(ComponentAbi, AllInterfacesShareOneCount) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  // Component, audio processor and controller each hold one reference.
  EXPECT_EQ(countOf(instance.component), 3u);
  // The count goes 3, 4, 5 and back to 4, 3. The references are taken through the audio and
  // controller interfaces but dropped through the component, which balances only if all three use
  // one counter.
  EXPECT_EQ(instance.audio->vtbl->unknown.addRef(instance.audio), 4u);
  EXPECT_EQ(instance.controller->vtbl->unknown.addRef(instance.controller), 5u);
  EXPECT_EQ(instance.component->vtbl->unknown.release(instance.component), 4u);
  EXPECT_EQ(instance.component->vtbl->unknown.release(instance.component), 3u);
  void* unit = nullptr;
  // A successful query takes a reference itself, raising the count from 3 to 4, so the addRef
  // below answers 5. The two releases then leave the three references that Instance drops at its
  // end.
  ASSERT_EQ(instance.component->vtbl->unknown.queryInterface(instance.component, abi::IIDIUnitInfo.data(), &unit),
            abi::kResultOk);
  auto* units = static_cast<abi::IUnitInfo*>(unit);
  EXPECT_EQ(units->vtbl->unknown.addRef(units), 5u);
  EXPECT_EQ(units->vtbl->unknown.release(units), 4u);
  EXPECT_EQ(units->vtbl->unknown.release(units), 3u);
}

TEST(ComponentAbi, LifecycleOperationsAnswerOk) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  abi::IComponent* c = instance.component;
  EXPECT_EQ(c->vtbl->initialize(c, nullptr), abi::kResultOk);
  // Component and controller are one object, so it is initialised twice here and terminated twice
  // below, and each call must answer kResultOk.
  EXPECT_EQ(instance.controller->vtbl->initialize(instance.controller, nullptr), abi::kResultOk);
  EXPECT_EQ(c->vtbl->setIoMode(c, 0), abi::kResultOk);
  EXPECT_EQ(c->vtbl->setActive(c, 1), abi::kResultOk);
  EXPECT_EQ(c->vtbl->setActive(c, 0), abi::kResultOk);
  EXPECT_EQ(instance.controller->vtbl->terminate(instance.controller), abi::kResultOk);
  EXPECT_EQ(c->vtbl->terminate(c), abi::kResultOk);
}

TEST(ComponentAbi, ControllerClassAndRoutingAreNotImplemented) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  abi::IComponent* c = instance.component;
  char cid[16];
  std::memset(cid, 0x77, sizeof cid);
  EXPECT_EQ(c->vtbl->getControllerClassId(c, cid), abi::kNotImplemented);
  // The fill pattern must survive: a call that is not implemented leaves the caller's buffer
  // alone.
  for (char b : cid) EXPECT_EQ(b, 0x77);
  abi::RoutingInfo in{}, out{};
  EXPECT_EQ(c->vtbl->getRoutingInfo(c, &in, &out), abi::kNotImplemented);
}

TEST(ComponentAbi, DescribesItsBuses) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  abi::IComponent* c = instance.component;
  ASSERT_EQ(c->vtbl->initialize(c, nullptr), abi::kResultOk);
  struct Case {
    abi::MediaType type;
    abi::BusDirection dir;
    int32_t count;
    const char16_t* name;
    int32_t channels;
  };
  const Case cases[] = {
      {abi::kAudio, abi::kInput, 1, u"Stereo In", 2},
      {abi::kAudio, abi::kOutput, 1, u"Stereo Out", 2},
      {abi::kEvent, abi::kInput, 1, u"Note In", 16},
      {abi::kEvent, abi::kOutput, 1, u"Note Out", 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + "/" + std::to_string(k.dir));
    EXPECT_EQ(c->vtbl->getBusCount(c, k.type, k.dir), k.count);
    abi::BusInfo bus;
    // Filled with a pattern so that a field the call leaves unset cannot pass by chance, and so
    // that the name needs a terminator written by the call.
    std::memset(&bus, 0x55, sizeof bus);
    ASSERT_EQ(c->vtbl->getBusInfo(c, k.type, k.dir, 0, &bus), abi::kResultOk);
    EXPECT_EQ(bus.mediaType, k.type);
    EXPECT_EQ(bus.direction, k.dir);
    EXPECT_EQ(bus.channelCount, k.channels);
    EXPECT_EQ(text16(bus.name, 128), k.name);
    EXPECT_EQ(bus.busType, abi::kMain);
    // A bus that does not exist answers false.
    EXPECT_EQ(c->vtbl->getBusInfo(c, k.type, k.dir, 1, &bus), abi::kResultFalse);
    // Each type and direction has one bus, so 0 is the only valid index; 1 and -1 test both sides
    // of it.
    EXPECT_EQ(c->vtbl->getBusInfo(c, k.type, k.dir, -1, &bus), abi::kResultFalse);
  }
  EXPECT_EQ(c->vtbl->getBusInfo(c, abi::kAudio, abi::kOutput, 0, nullptr), abi::kResultFalse);
  // An unknown media type has zero buses rather than an error code, as the function returns a
  // count.
  EXPECT_EQ(c->vtbl->getBusCount(c, 7, abi::kInput), 0);
  EXPECT_EQ(c->vtbl->activateBus(c, abi::kEvent, abi::kOutput, 0, 0), abi::kResultOk);
  // Bus index 4 is past the single audio output, so activation is refused.
  EXPECT_EQ(c->vtbl->activateBus(c, abi::kAudio, abi::kOutput, 4, 1), abi::kResultFalse);
}

// Through the core entry points, which the bundle keeps to itself: a host
// has no way to ask for an id once its object is gone.
TEST(ComponentAbi, ReleasedInstanceIdFindsNothing) {
  auto instance = std::make_unique<Instance>(kFullClassID);
  ASSERT_TRUE(instance->ok());
  // Read before the release, because id() reads the object's memory through the component pointer,
  // which release() sets to null.
  uintptr_t id = instance->id();
  instance->release();
  EXPECT_EQ(internal<int32_t(uintptr_t, uint8_t)>("GoComponentSetActive")(id, 1), abi::kResultFalse);
  EXPECT_EQ(internal<int32_t(uintptr_t, abi::FUnknown*)>("GoComponentInitialize")(id, nullptr), abi::kResultFalse);
  EXPECT_EQ(internal<int32_t(uintptr_t, int32_t, int32_t)>("GoComponentGetBusCount")(id, 0, 0), 0);
  abi::ProcessData data{};
  EXPECT_EQ(internal<int32_t(uintptr_t, abi::ProcessData*)>("GoAudioProcess")(id, &data), abi::kResultFalse);
  EXPECT_EQ(internal<uint32_t(uintptr_t)>("GoAudioGetLatencySamples")(id), 0u);
  // With no instance to ask, a conversion hands back the value it was given, while reading a
  // parameter answers 0.0.
  EXPECT_EQ(internal<double(uintptr_t, uint32_t, double)>("GoEditControllerNormalizedParamToPlain")(id, 0, 0.25),
            0.25);
  EXPECT_EQ(internal<double(uintptr_t, uint32_t)>("GoEditControllerGetParamNormalized")(id, 0), 0.0);
  // Ids never given out and 0 find nothing either.
  EXPECT_EQ(internal<int32_t(uintptr_t, uint8_t)>("GoComponentSetActive")(0, 1), abi::kResultFalse);
  // Far above the id just given out, so that no live instance is likely to hold it.
  EXPECT_EQ(internal<int32_t(uintptr_t, uint8_t)>("GoComponentSetActive")(id + 1000000, 1), abi::kResultFalse);
}

}  // namespace
}  // namespace abihost
