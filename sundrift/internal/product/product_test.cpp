/*
 * Registers small fake plugins through Product and checks what then stands in the process-wide
 * vendor record and class list. The helpers build a Product from fakes and read the registered
 * names back, so a test states its result as a list such as "Fake a.one", "Fake a.two". That
 * global state outlives each test, so a test that expects something to stay unchanged first
 * registers a class of its own or copies the vendor record.
 */
#include "sundrift/internal/product/product.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sundrift::product {
namespace {

using plexa::plugin::FactoryInfo;
using plexa::plugin::Plugin;

class FakePlugin : public Plugin {
 public:
  explicit FakePlugin(std::string id) : id(std::move(id)) {}
  // Null is enough because the tests compare only the registered names, the vendor record and the
  // errors, and never use a processor.
  std::unique_ptr<plexa::framework::Processor> CreateProcessor() override { return nullptr; }
  plexa::framework::Info GetInfo() override {
    plexa::framework::Info info;
    info.ID = id;
    // The name is derived from the ID, so registeredNames shows which IDs were taken: "c.kept" is
    // listed as "Fake c.kept".
    info.Name = "Fake " + id;
    return info;
  }

 private:
  std::string id;
};

std::shared_ptr<Plugin> fake(std::string id) { return std::make_shared<FakePlugin>(std::move(id)); }

// All arguments are taken by value, so moving out of them leaves the caller's case tables intact
// for the comparisons made after Register.
Product make(std::string name, std::vector<std::shared_ptr<Plugin>> plugins, FactoryInfo vendor = {}) {
  Product p;
  p.Name = std::move(name);
  p.Vendor = std::move(vendor.Vendor);
  p.URL = std::move(vendor.URL);
  p.Email = std::move(vendor.Email);
  p.Plugins = std::move(plugins);
  return p;
}

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  for (const auto& c : plexa::plugin::registeredClasses()) names.push_back(c.name);
  return names;
}

bool sameInfo(const FactoryInfo& a, const FactoryInfo& b) {
  return a.Vendor == b.Vendor && a.URL == b.URL && a.Email == b.Email;
}

TEST(Product, WithoutPluginsNothingChanges) {
  ASSERT_TRUE(make("Before", {fake("before.one")}).Register().ok());
  // Held as a copy, not a reference, so a later change to the global record would show up in the
  // comparison.
  const FactoryInfo info = plexa::plugin::globalFactoryInfo();
  const Product empty = make("Empty", {}, {"V", "https://v.example", "e@v.example"});
  EXPECT_TRUE(empty.Register().ok());
  EXPECT_NO_THROW(empty.MustRegister());
  EXPECT_TRUE(sameInfo(plexa::plugin::globalFactoryInfo(), info));
  // An empty product leaves the earlier class in the list instead of clearing it.
  EXPECT_EQ(registeredNames(), std::vector<std::string>{"Fake before.one"});
}

TEST(Product, EmptyVendorFieldsKeepTheVendorRecord) {
  const FactoryInfo info = plexa::plugin::globalFactoryInfo();
  const Product p = make("P", {fake("a.one"), fake("a.two")});
  ASSERT_TRUE(p.Register().ok());
  EXPECT_TRUE(sameInfo(plexa::plugin::globalFactoryInfo(), info));
  // The exact list is expected, so a successful Register replaces the classes of earlier tests and
  // does not append to them.
  EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Fake a.one", "Fake a.two"}));
}

TEST(Product, AnyVendorFieldReplacesTheWholeRecord) {
  struct Case {
    FactoryInfo record;
  };
  const Case kCases[] = {
      {{"Quillon", "https://quillon.example", ""}},
      {{"", "", "only@mail.example"}},
      {{"", "https://only.example", ""}},
      {{"V", "U", "E"}},
  };
  for (const Case& c : kCases) {
    const Product p = make("P", {fake("b.one")}, c.record);
    ASSERT_TRUE(p.Register().ok());
    const FactoryInfo& now = plexa::plugin::globalFactoryInfo();
    // Empty fields are compared too: with only an e-mail given, the vendor and URL of the previous
    // case must be gone.
    EXPECT_EQ(now.Vendor, c.record.Vendor);
    EXPECT_EQ(now.URL, c.record.URL);
    EXPECT_EQ(now.Email, c.record.Email);
  }
}

TEST(Product, ARegistryFailureIsNamedAndKeepsTheClassesInForce) {
  ASSERT_TRUE(make("First", {fake("c.kept")}).Register().ok());
  struct Case {
    std::vector<std::shared_ptr<Plugin>> plugins;
    const char* cause;
  };
  // The number in each cause is the zero-based position of the refused plugin: with c.one, c.two,
  // c.one the repeat sits at 2.
  const Case kCases[] = {
      {{fake("c.one"), fake("c.one")}, "register class 1: duplicate class ID for \"c.one\""},
      {{fake("c.one"), fake("c.two"), fake("c.one")}, "register class 2: duplicate class ID for \"c.one\""},
      {{nullptr}, "register class 0: plugin is nil"},
      {{fake("c.one"), fake("")}, "register class 1: plugin ID cannot be empty"},
  };
  for (const Case& c : kCases) {
    const Product p = make("Sundrift", c.plugins, {"Failing vendor", "", ""});
    const base::Error err = p.Register();
    ASSERT_TRUE(err.failed()) << c.cause;
    EXPECT_EQ(err.text(), std::string("Sundrift: ") + c.cause);
    ASSERT_NE(err.cause(), nullptr);
    EXPECT_EQ(err.cause()->text(), c.cause);
    // The vendor record was replaced before the registry refused.
    EXPECT_EQ(plexa::plugin::globalFactoryInfo().Vendor, "Failing vendor");
    EXPECT_EQ(registeredNames(), std::vector<std::string>{"Fake c.kept"});
  }
}

TEST(Product, MustRegisterThrowsTheFailure) {
  const Product bad = make("Sundrift", {fake("d.one"), fake("d.one")});
  try {
    bad.MustRegister();
    // Reached only when MustRegister returns normally.
    FAIL() << "no failure raised";
  } catch (const RegistrationFailure& f) {
    EXPECT_STREQ(f.what(), "Sundrift: register class 1: duplicate class ID for \"d.one\"");
    EXPECT_EQ(f.error().text(), f.what());
    ASSERT_NE(f.error().cause(), nullptr);
  }
  // Reuses d.one, which shows that the failed attempt above left no claim on that ID.
  const Product good = make("Sundrift", {fake("d.one"), fake("d.two")});
  EXPECT_NO_THROW(good.MustRegister());
  EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Fake d.one", "Fake d.two"}));
}

}  // namespace
}  // namespace sundrift::product
