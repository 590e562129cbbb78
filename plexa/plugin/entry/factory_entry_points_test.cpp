#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plexa/plugin/entry/component_object_maker.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/entry_test_support.h"
#include "plexa/plugin/registry/library_init.h"

// The test program's module initialiser: the tests register what they need.
base::Error plexaInitializeModule() { return {}; }
void plexaReleaseModule() {}

namespace plexa::plugin {
namespace {

using testing::FunctionPlugin;
using testing::pluginWithId;

// The last field is the text expected at the front of the buffer; the remaining bytes up to size
// must be zero.
struct CopyCase {
  const char* name;
  std::string text;
  size_t size;
  std::string kept;
};

TEST(CopyStringToChar8, CutsAtACharacterBoundaryAndZeroFills) {
  const CopyCase cases[] = {
      {"fits", "Plexa", 64, "Plexa"},
      {"empty", "", 8, ""},
      {"70 ASCII bytes", std::string(70, 'v'), 64, std::string(63, 'v')},
      {"exactly one short", std::string(63, 'w'), 64, std::string(63, 'w')},
      // "é" is two bytes; its second byte would be byte 63.
      {"two-byte character at the cut", std::string(62, 'n') + "\xC3\xA9" + "x", 64, std::string(62, 'n')},
      {"three-byte character at the cut", std::string(61, 'n') + "\xE2\x82\xAC", 64, std::string(61, 'n')},
      {"character ending at the cut", std::string(61, 'n') + "\xC3\xA9" + "x", 64, std::string(61, 'n') + "\xC3\xA9"},
      {"one-byte field", "abc", 1, ""},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts out filled with 0x55, so the zeros checked below can only have been written by the
    // function.
    std::string buffer(c.size, '\x55');
    copyStringToChar8(buffer.data(), buffer.size(), c.text);
    EXPECT_EQ(buffer.substr(0, c.kept.size()), c.kept);
    EXPECT_EQ(buffer.substr(c.kept.size()), std::string(c.size - c.kept.size(), '\0'));
  }
}

TEST(FactoryEntryPoints, FactoryInfoFillsPresentFieldsAndAlwaysTheUnicodeFlag) {
  const FactoryInfo& info = globalFactoryInfo();
  // These match the sizes the entry point fills in full; smaller arrays would be overrun.
  char vendor[64], url[256], email[128];
  int32_t flags = 0;
  GoGetFactoryInfo(vendor, url, email, &flags);
  EXPECT_EQ(std::string(vendor), info.Vendor);
  EXPECT_EQ(std::string(url), info.URL);
  EXPECT_EQ(std::string(email), info.Email);
  EXPECT_EQ(flags, 16);
  GoGetFactoryInfo(nullptr, nullptr, nullptr, &flags);  // missing buffers are skipped
  EXPECT_EQ(flags, 16);
}

TEST(FactoryEntryPoints, ClassInfoByIndex) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.info.a", "Alpha"), pluginWithId("org.test.info.b", "Beta")}).ok());
  EXPECT_EQ(GoCountClasses(), 2);
  unsigned char cid[16];
  int32_t cardinality = 0;
  char category[32];
  char name[64];
  ASSERT_EQ(GoGetClassInfo(1, cid, &cardinality, category, name), 0);
  framework::ClassID expected = registeredClasses()[1].cid;
  EXPECT_EQ(std::memcmp(cid, expected.data(), 16), 0);
  EXPECT_EQ(cardinality, 0x7FFFFFFF);
  // The initialiser pads the array with zeros to 32 bytes, so the comparison checks the zero fill
  // as well as the text.
  char wantCategory[32] = "Audio Module Class";
  EXPECT_EQ(std::memcmp(category, wantCategory, 32), 0);
  EXPECT_STREQ(name, "Beta");
  // 2 is one past the last class and -1 is below the first. Both must fail and leave the marker
  // bytes in name.
  for (int32_t index : {2, -1}) {
    std::memset(name, 0x55, sizeof name);
    EXPECT_EQ(GoGetClassInfo(index, cid, &cardinality, category, name), 1) << index;
    EXPECT_EQ(name[0], 0x55) << "written for index " << index;
  }
}

// Stands in for the host-facing object layer.
int madeObjects = 0;
// Written by both makers, because a failed creation returns null and would otherwise leave the
// test no way to find the id that was used.
uintptr_t lastMadeId = 0;
// Only its address matters: it serves as a recognisable non-null object.
unsigned char objectStandIn;
void* makeObject(uintptr_t id) {
  ++madeObjects;
  lastMadeId = id;
  return &objectStandIn;
}
void* makeNoObject(uintptr_t id) {
  lastMadeId = id;
  return nullptr;
}

class CreateInstance : public ::testing::Test {
 protected:
  void SetUp() override { setComponentObjectMaker(makeObject); }
  // Clears the global maker, so a test outside this fixture does not inherit it.
  void TearDown() override { setComponentObjectMaker(nullptr); }

  // The string is built with an explicit length because the id bytes may include zeros. Only the
  // plugin's id is filled in, so a lookup matches only if UID() depends on nothing else.
  std::string cidOf(const std::string& id) {
    framework::Info info{id, "", "", "", ""};
    framework::ClassID c = info.UID();
    return std::string(reinterpret_cast<const char*>(c.data()), c.size());
  }
};

TEST_F(CreateInstance, MakesTheObjectForANewlyEnteredInstance) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.create.a"), pluginWithId("org.test.create.b")}).ok());
  // Asks for the second of two classes, so a search that simply took the first one would not have
  // looked at the id.
  std::string cid = cidOf("org.test.create.b");
  EXPECT_EQ(GoCreateInstance(cid.data()), &objectStandIn);
  componentRef ref = getComponent(lastMadeId);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->handle, &objectStandIn);
  auto* impl = dynamic_cast<componentImpl*>(ref->component.get());
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->wrapper, ref.get());
  EXPECT_EQ(impl->factoryProgramState(), nullptr);
  // Drops the test's reference, so nothing here still refers to the instance when it is released.
  ref = componentRef();
  GoReleaseComponent(lastMadeId);
  EXPECT_FALSE(getComponent(lastMadeId));
}

TEST_F(CreateInstance, RefusesWhatItCannotMake) {
  auto noProcessor = std::make_shared<FunctionPlugin>(framework::Info{"org.test.none", "None", "1", "P", "Fx"},
                                                      nullptr);
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.create.c"), noProcessor}).ok());
  // The counter runs on across tests, so it is compared with its value at this point and not with
  // zero.
  int before = madeObjects;
  EXPECT_EQ(GoCreateInstance(nullptr), nullptr);
  EXPECT_EQ(GoCreateInstance(cidOf("org.test.unknown").data()), nullptr);
  EXPECT_EQ(GoCreateInstance(cidOf("org.test.none").data()), nullptr);
  EXPECT_EQ(madeObjects, before);
}

TEST_F(CreateInstance, NoObjectLeavesNoInstanceBehind) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.create.d")}).ok());
  setComponentObjectMaker(makeNoObject);
  EXPECT_EQ(GoCreateInstance(cidOf("org.test.create.d").data()), nullptr);
  // A nonzero id shows that the instance was in the table when the maker ran. The lookup that
  // follows shows that the failure took it out again.
  ASSERT_NE(lastMadeId, 0u);
  EXPECT_FALSE(getComponent(lastMadeId));
}

TEST_F(CreateInstance, FactoryProgramsAreReadyBeforeTheObjectExists) {
  auto programs = std::make_shared<FunctionPlugin>(framework::Info{"org.test.programs", "P", "1", "P", "Fx"}, [] {
    return std::make_unique<testing::ProgramProcessor>(testing::fivePrograms());
  });
  ASSERT_TRUE(RegisterClasses({programs}).ok());
  ASSERT_EQ(GoCreateInstance(cidOf("org.test.programs").data()), &objectStandIn);
  EXPECT_EQ(GoFactoryProgramListCount(lastMadeId), 1);
  char16_t name[128];
  // Index 4 is the last of five programs. Index 5 is past the end, and list 8 is not this
  // instance's list, so both are refused below.
  ASSERT_EQ(GoFactoryProgramName(lastMadeId, 7, 4, name), 0);
  EXPECT_EQ(std::u16string(name), u"Broken");
  EXPECT_EQ(GoFactoryProgramName(lastMadeId, 7, 5, name), 1);
  EXPECT_EQ(GoFactoryProgramName(lastMadeId, 8, 0, name), 1);
  abi::ProgramListInfo info;
  ASSERT_EQ(GoFactoryProgramListInfo(lastMadeId, &info), 0);
  EXPECT_EQ(info.id, 7);
  EXPECT_EQ(info.programCount, 5);
  EXPECT_EQ(std::u16string(info.name), u"Factory");
  GoReleaseComponent(lastMadeId);
  // The released id no longer leads to a program list, so the count falls to 0 and the info call
  // fails.
  EXPECT_EQ(GoFactoryProgramListCount(lastMadeId), 0);
  EXPECT_EQ(GoFactoryProgramListInfo(lastMadeId, &info), 1);
}

TEST_F(CreateInstance, InvalidFactoryProgramsAreLoggedAndRefused) {
  auto broken = std::make_shared<FunctionPlugin>(framework::Info{"org.test.broken", "B", "1", "P", "Fx"}, [] {
    return std::make_unique<testing::ProgramProcessor>(framework::FactoryProgramList{1, "Empty", 100, {}, 0});
  });
  ASSERT_TRUE(RegisterClasses({broken}).ok());
  // The program list is rejected before the instance is registered, so the maker must not run and
  // the counter must stay as it is.
  int before = madeObjects;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GoCreateInstance(cidOf("org.test.broken").data()), nullptr);
  std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(madeObjects, before);
  ASSERT_EQ(logged.rfind("plexa: ", 0), 0u) << logged;
  EXPECT_EQ(logged.back(), '\n');
  // If the first line end is also the last character, the log is exactly one line.
  EXPECT_EQ(logged.find('\n'), logged.size() - 1) << "one line: " << logged;
}

}  // namespace
}  // namespace plexa::plugin
