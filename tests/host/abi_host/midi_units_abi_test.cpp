// IMidiMapping and IUnitInfo of the full class.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;

std::u16string text16(const char16_t* units) {
  size_t len = 0;
  while (len < 128 && units[len] != 0) ++len;
  return std::u16string(units, len);
}

// Returns null when the interface is refused. Otherwise the pointer carries a new reference that
// the caller must release.
template <typename Interface>
Interface* query(abi::IComponent* component, const abi::InterfaceID& iid) {
  void* out = nullptr;
  if (component->vtbl->unknown.queryInterface(component, iid.data(), &out) != abi::kResultOk) return nullptr;
  return static_cast<Interface*>(out);
}

TEST(MidiMappingAbi, MapsControllersWithinTheirRanges) {
  Instance instance(kFullClassID);
  ASSERT_TRUE(instance.ok());
  auto* mapping = query<abi::IMidiMapping>(instance.component, abi::IIDIMidiMapping);
  ASSERT_NE(mapping, nullptr);
  struct Case {
    const char* name;
    int32_t bus;
    int16_t channel;
    int16_t controller;
    abi::tresult result;
  };
  // The accepted ranges are bus 0, channels 0 to 15 and controllers up to 129, where 129 is pitch
  // bend. Within those ranges a controller can still be refused: 1 and 2 lead to no parameter.
  const Case cases[] = {
      {"volume", 0, 0, 7, abi::kResultOk},
      {"pitch bend", 0, 15, 129, abi::kResultOk},
      {"controller 130", 0, 0, 130, abi::kResultFalse},
      {"channel 16", 0, 16, 7, abi::kResultFalse},
      {"channel -1", 0, -1, 7, abi::kResultFalse},
      {"controller -1", 0, 0, -1, abi::kResultFalse},
      {"mapped to no parameter", 0, 0, 1, abi::kResultFalse},
      {"not mapped", 0, 0, 2, abi::kResultFalse},
      {"no such bus", 1, 0, 7, abi::kResultFalse},
      {"negative bus", -1, 0, 7, abi::kResultFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker that is not an expected id, so the check below also shows that a refused call
    // leaves the caller's variable as it was.
    abi::ParamID id = 0xDEAD;
    EXPECT_EQ(mapping->vtbl->getMidiControllerAssignment(mapping, c.bus, c.channel, c.controller, &id), c.result);
    // Volume and pitch bend both lead to the Gain parameter.
    EXPECT_EQ(id, c.result == abi::kResultOk ? kGainParam : 0xDEADu);
  }
  // Bus, channel and controller are those of the accepted volume case, so only the missing out
  // pointer can cause this answer.
  EXPECT_EQ(mapping->vtbl->getMidiControllerAssignment(mapping, 0, 0, 7, nullptr), abi::kInvalidArgument);
  mapping->vtbl->unknown.release(mapping);
}

// Holds an IUnitInfo reference of its own beside the three of the instance. TearDown runs before
// the members are destroyed, so that reference is dropped while the instance still keeps the
// object alive.
class UnitInfoAbi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(instance.ok());
    units = query<abi::IUnitInfo>(instance.component, abi::IIDIUnitInfo);
    ASSERT_NE(units, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, when units may still be null.
    if (units != nullptr) units->vtbl->unknown.release(units);
  }

  Instance instance{kFullClassID};
  abi::IUnitInfo* units = nullptr;
};

TEST_F(UnitInfoAbi, OneRootUnitCarriesTheProgramList) {
  EXPECT_EQ(units->vtbl->getUnitCount(units), 1);
  abi::UnitInfo unit;
  std::memset(&unit, 0x55, sizeof unit);
  ASSERT_EQ(units->vtbl->getUnitInfo(units, 0, &unit), abi::kResultOk);
  EXPECT_EQ(unit.id, 0);
  // The root unit has id 0, and -1 says that it has no parent.
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(text16(unit.name), u"Gain Programs");
  // The same number as list.id in the next test; this is how a host gets from the unit to its
  // programs.
  EXPECT_EQ(unit.programListId, 1);
  // With one unit, index 1 is the first past the end. Here a bad index answers kInvalidArgument,
  // whereas the controller's parameter lookup answers kResultFalse.
  EXPECT_EQ(units->vtbl->getUnitInfo(units, 1, &unit), abi::kInvalidArgument);
  EXPECT_EQ(units->vtbl->getUnitInfo(units, 0, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(units->vtbl->getSelectedUnit(units), 0);
  EXPECT_EQ(units->vtbl->selectUnit(units, 0), abi::kResultOk);
  EXPECT_EQ(units->vtbl->selectUnit(units, 1), abi::kInvalidArgument);
}

TEST_F(UnitInfoAbi, DescribesTheListAndNamesItsPrograms) {
  EXPECT_EQ(units->vtbl->getProgramListCount(units), 1);
  abi::ProgramListInfo list;
  std::memset(&list, 0x55, sizeof list);
  ASSERT_EQ(units->vtbl->getProgramListInfo(units, 0, &list), abi::kResultOk);
  EXPECT_EQ(list.id, 1);
  EXPECT_EQ(list.programCount, 3);
  EXPECT_EQ(text16(list.name), u"Gain Programs");
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 1, &list), abi::kInvalidArgument);
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 0, nullptr), abi::kInvalidArgument);

  const char16_t* names[] = {u"Unity", u"Half", u"Silent"};
  // The order matters as well as the names: the program parameter picks by position, so 0.0, 0.5
  // and 1.0 stand for Unity, Half and Silent.
  for (int32_t i = 0; i < 3; ++i) {
    char16_t name[128];
    ASSERT_EQ(units->vtbl->getProgramName(units, 1, i, name), abi::kResultOk);
    EXPECT_EQ(text16(name), names[i]);
  }
  char16_t name[128];
  // A program index outside 0 to 2 or an unknown list answers kResultFalse, while a missing buffer
  // answers kInvalidArgument.
  EXPECT_EQ(units->vtbl->getProgramName(units, 1, 3, name), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getProgramName(units, 1, -1, name), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getProgramName(units, 2, 0, name), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getProgramName(units, 1, 0, nullptr), abi::kInvalidArgument);
}

TEST_F(UnitInfoAbi, FixedAnswers) {
  char16_t text[128];
  abi::UnitID unit = 77;
  // List 1 and program 0 both exist, so these refusals do not come from a bad index.
  EXPECT_EQ(units->vtbl->getProgramInfo(units, 1, 0, "name", text), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->hasProgramPitchNames(units, 1, 0), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getProgramPitchName(units, 1, 0, 60, text), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getUnitByBus(units, abi::kAudio, abi::kInput, 0, 0, &unit), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->setUnitProgramData(units, 1, 0, nullptr), abi::kNotImplemented);
  // Its queries are the object's.
  void* out = nullptr;
  // A query through IUnitInfo must lead back to the same component pointer, and it takes a
  // reference that is released below.
  ASSERT_EQ(units->vtbl->unknown.queryInterface(units, abi::IIDIComponent.data(), &out), abi::kResultOk);
  EXPECT_EQ(out, instance.component);
  static_cast<abi::FUnknown*>(out)->vtbl->release(static_cast<abi::FUnknown*>(out));
}

TEST(UnitInfoWithoutProgramsAbi, AnswersFalseThroughTheTableTheObjectStillCarries) {
  Instance instance(kPlainClassID);
  ASSERT_TRUE(instance.ok());
  // The interface is refused, but its pair sits at +56 all the same.
  auto* units = reinterpret_cast<abi::IUnitInfo*>(reinterpret_cast<unsigned char*>(instance.component) + 56);
  EXPECT_EQ(units->vtbl->getProgramListCount(units), 0);
  abi::UnitInfo unit;
  std::memset(&unit, 0x55, sizeof unit);
  // Index 0 passes the argument check, and the call then answers kResultFalse because this class
  // has no programs.
  EXPECT_EQ(units->vtbl->getUnitInfo(units, 0, &unit), abi::kResultFalse);
  // Four untouched fill bytes of 0x55 read as 0x55555555, so the refused call wrote nothing to the
  // id.
  EXPECT_EQ(unit.id, 0x55555555);
  abi::ProgramListInfo list;
  std::memset(&list, 0x55, sizeof list);
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 0, &list), abi::kResultFalse);
  EXPECT_EQ(list.id, 0x55555555);
  char16_t name[128];
  EXPECT_EQ(units->vtbl->getProgramName(units, 1, 0, name), abi::kResultFalse);
  // Argument checks of the object layer still come first.
  EXPECT_EQ(units->vtbl->getUnitInfo(units, 1, &unit), abi::kInvalidArgument);
  // Index 1 is rejected before the programs are looked at, which is why it answers differently
  // from index 0 above.
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 1, &list), abi::kInvalidArgument);
}

}  // namespace
}  // namespace abihost
