/*
 * Tests the registration of classes and of the vendor record against the one registry the whole
 * test program shares. State therefore carries over from test to test: those that look at classes
 * first register their own list, which replaces whatever an earlier test left. References obtained
 * from registeredClasses() are kept only within a test, because releaseClassRegistry() frees the
 * lists behind them.
 */
#include "plexa/plugin/registry/class_registry.h"

#include <gtest/gtest.h>

#include "plexa/plugin/registry/entry_test_support.h"

namespace plexa::plugin {
namespace {

using testing::pluginWithId;

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  for (const factoryClass& c : registeredClasses()) names.push_back(c.name);
  return names;
}

TEST(RegisterClasses, KeepsTheClassesInOrderWithTheirIds) {
  auto a = pluginWithId("org.test.a", "A");
  auto b = pluginWithId("org.test.b", "B");
  ASSERT_TRUE(RegisterClasses({a, b}).ok());
  const std::vector<factoryClass>& classes = registeredClasses();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].plugin, a);
  EXPECT_EQ(classes[0].name, "A");
  // Asks the plugin for its info again, so the same ID must give the same UID each time.
  EXPECT_EQ(classes[0].cid, a->GetInfo().UID());
  EXPECT_EQ(classes[1].plugin, b);
  EXPECT_EQ(classes[1].cid, b->GetInfo().UID());
  EXPECT_NE(classes[0].cid, classes[1].cid);
}

TEST(RegisterClasses, FailuresNameTheClassAndKeepTheListInForce) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.kept", "Kept")}).ok());
  // The address is kept because a republished copy with equal content would pass the check by
  // name.
  const std::vector<factoryClass>* before = &registeredClasses();
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Plugin>> plugins;
    std::string text;
  };
  // The index in the text is the position of the offending plugin. In the last case plugin 2
  // repeats plugin 0 and not its neighbour, so the comparison has to cover the whole list built so
  // far.
  const Case cases[] = {
      {"none", {}, "register classes: at least one plugin is required"},
      {"nil plugin", {pluginWithId("org.test.x"), nullptr}, "register class 1: plugin is nil"},
      {"empty id", {pluginWithId("")}, "register class 0: plugin ID cannot be empty"},
      {"duplicate",
       {pluginWithId("org.test.same", "One"), pluginWithId("org.test.same", "Two")},
       "register class 1: duplicate class ID for \"org.test.same\""},
      {"duplicate later",
       {pluginWithId("org.test.p"), pluginWithId("org.test.q"), pluginWithId("org.test.p")},
       "register class 2: duplicate class ID for \"org.test.p\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::Error err = RegisterClasses(c.plugins);
    ASSERT_TRUE(err.failed());
    EXPECT_EQ(err.text(), c.text);
    EXPECT_EQ(&registeredClasses(), before);
    EXPECT_EQ(registeredNames(), std::vector<std::string>{"Kept"});
  }
}

TEST(RegisterClasses, DuplicatesAreLookedForOnlyWithinOneCall) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.again", "First")}).ok());
  // The ID is still in the list in force, but this call replaces that list instead of adding to
  // it.
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.again", "Second")}).ok());
  EXPECT_EQ(registeredNames(), std::vector<std::string>{"Second"});
}

TEST(RegisterClasses, AListReplacedLaterStaysReadable) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.old", "Old")}).ok());
  // A reference, not a copy: reading it after the next registration works only because published
  // lists are retained.
  const std::vector<factoryClass>& old = registeredClasses();
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.new", "New")}).ok());
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0].name, "Old");
}

TEST(FactoryInfo, FrameworkRecordUntilAProductSetsItsOwn) {
  // This test owns the vendor record of the test program: the only other
  // one that sets it releases the registry afterwards, which restores the
  // default this one checks first.
  EXPECT_EQ(globalFactoryInfo().Vendor, "Plexa");
  EXPECT_FALSE(globalFactoryInfo().URL.empty());
  EXPECT_FALSE(globalFactoryInfo().Email.empty());
  // The record is replaced as a whole, so the empty e-mail is reported as empty and not filled
  // from the default.
  SetFactoryInfo({"Quillon", "https://quillon.example", ""});
  EXPECT_EQ(globalFactoryInfo().Vendor, "Quillon");
  EXPECT_EQ(globalFactoryInfo().URL, "https://quillon.example");
  EXPECT_EQ(globalFactoryInfo().Email, "");
}

TEST(ReleaseClassRegistry, ForgetsClassesAndVendorAndRegisteringStartsAfresh) {
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.kept", "Kept")}).ok());
  SetFactoryInfo({"Quillon", "https://quillon.example", ""});
  releaseClassRegistry();
  EXPECT_TRUE(registeredClasses().empty());
  EXPECT_EQ(globalFactoryInfo().Vendor, "Plexa");
  // A second release finds nothing published and must do no harm.
  releaseClassRegistry();
  ASSERT_TRUE(RegisterClasses({pluginWithId("org.test.kept", "Again")}).ok());
  EXPECT_EQ(registeredNames(), std::vector<std::string>{"Again"});
}

}  // namespace
}  // namespace plexa::plugin
