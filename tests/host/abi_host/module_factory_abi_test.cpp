// The module functions and the factory, as a host reaches them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;

// Calls the loaded bundle as a host would, through its exported functions and the factory's
// function table, and checks answers, reference counts and the bytes handed back. The entry test
// runs each entry and exit function and ends by entering once more, because the bundle stays
// loaded for the tests that follow in the same process. The factory tests cover its lifetime, its
// interface queries, its records and its instance creation. The last two work with instance ids,
// which run on across tests, so they compare ids with an earlier one and not with fixed numbers.
TEST(ModuleAbi, EntryAndExitFunctionsAnswerTrue) {
  EXPECT_TRUE(exported<bool(void*)>("ModuleEntry")(bundleHandle()));
  EXPECT_TRUE(exported<bool(void*)>("bundleEntry")(nullptr));
  EXPECT_EQ(exported<int32_t()>("plexaModuleEntry")(), 1);
  EXPECT_TRUE(exported<bool()>("bundleExit")());
  EXPECT_EQ(exported<int32_t()>("plexaModuleExit")(), 1);
  EXPECT_TRUE(exported<bool()>("ModuleExit")());
  // A host enters again before it goes on using the module.
  EXPECT_TRUE(exported<bool(void*)>("ModuleEntry")(bundleHandle()));
}

// Both exported names must hand out the same object, each call adding one reference. The counts
// are checked against the first one seen, because something else in the process may hold the
// factory as well.
TEST(FactoryAbi, IsSharedAndCountedUntilTheLastRelease) {
  auto* get = exported<void*()>("GetPluginFactory");
  auto* first = static_cast<abi::IPluginFactory*>(get());
  ASSERT_NE(first, nullptr);
  // Already includes the reference just taken, so 1 means that this test is the only holder. In
  // that case the counts run 1, 2, 1, 0 down to the second release.
  uint32_t base = countOf(first);
  auto* second = static_cast<abi::IPluginFactory*>(exported<void*()>("plexaGetPluginFactory")());
  EXPECT_EQ(second, first);
  EXPECT_EQ(countOf(first), base + 1);
  EXPECT_EQ(second->vtbl->unknown.release(second), base);
  EXPECT_EQ(first->vtbl->unknown.release(first), base - 1);
  if (base == 1) {
    // That was the last reference: the next call makes a fresh factory.
    auto* fresh = static_cast<abi::IPluginFactory*>(get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(countOf(fresh), 1u);
    EXPECT_EQ(fresh->vtbl->countClasses(fresh), 2);
    EXPECT_EQ(fresh->vtbl->unknown.release(fresh), 0u);
  }
}

// Interfaces the factory lacks must be refused with the output cleared and the count untouched, so
// that a host can fall back to an older interface without leaking a reference.
TEST(FactoryAbi, AnswersOnlyItsOwnInterfaces) {
  Factory factory;
  ASSERT_NE(factory.get(), nullptr);
  struct Case {
    const char* name;
    const abi::InterfaceID* iid;
    abi::tresult result;
  };
  const Case cases[] = {
      {"FUnknown", &abi::IIDFUnknown, abi::kResultOk},
      {"IPluginFactory", &abi::IIDIPluginFactory, abi::kResultOk},
      {"IPluginFactory2", &abi::IIDIPluginFactory2, abi::kNoInterface},
      {"IPluginFactory3", &abi::IIDIPluginFactory3, abi::kNoInterface},
      {"IComponent", &abi::IIDIComponent, abi::kNoInterface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t before = countOf(factory.get());
    // A non-null start value shows whether a refusal really clears the output; starting from null
    // would hide a missing write.
    void* out = reinterpret_cast<void*>(uintptr_t{1});
    EXPECT_EQ(factory->unknown.queryInterface(factory.get(), c.iid->data(), &out), c.result);
    if (c.result == abi::kResultOk) {
      EXPECT_EQ(out, factory.get());
      EXPECT_EQ(countOf(factory.get()), before + 1);
      // A successful query hands over a reference. Without this release the count would creep up
      // from row to row.
      factory->unknown.release(factory.get());
    } else {
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(countOf(factory.get()), before);
    }
  }
  void* out = reinterpret_cast<void*>(uintptr_t{1});
  // A missing interface ID still clears the output, while a missing output pointer leaves nothing
  // to clear and only the code can tell.
  EXPECT_EQ(factory->unknown.queryInterface(factory.get(), nullptr, &out), abi::kInvalidArgument);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(factory->unknown.queryInterface(factory.get(), abi::IIDFUnknown.data(), nullptr), abi::kInvalidArgument);
}

TEST(FactoryAbi, ReportsTheVendorRecordWithTheUnicodeFlag) {
  Factory factory;
  abi::PFactoryInfo info;
  // The 0x55 pattern makes every byte the factory fails to write visible to the zero checks below.
  std::memset(&info, 0x55, sizeof info);
  ASSERT_EQ(factory->getFactoryInfo(factory.get(), &info), abi::kResultOk);
  EXPECT_STREQ(info.vendor, "Plexa Test");
  EXPECT_STREQ(info.url, "https://plexa-audio.org/test");
  EXPECT_STREQ(info.email, "test@plexa-audio.org");
  EXPECT_EQ(info.flags, 16);
  // Each field is zero-filled behind its text.
  for (size_t i = std::strlen(info.vendor); i < sizeof info.vendor; ++i) EXPECT_EQ(info.vendor[i], 0) << i;
  EXPECT_EQ(factory->getFactoryInfo(factory.get(), nullptr), abi::kInvalidArgument);
}

TEST(FactoryAbi, DescribesTheClassesInRegistrationOrder) {
  Factory factory;
  ASSERT_EQ(factory->countClasses(factory.get()), 2);
  struct Case {
    const char* id;
    const char* name;
  };
  // The order is part of the check: row i is compared with what the factory reports for index i.
  const Case cases[] = {{kFullClassID, kFullClassName}, {kPlainClassID, kPlainClassName}};
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    abi::PClassInfo info;
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(factory->getClassInfo(factory.get(), i, &info), abi::kResultOk);
    // The class ID is 16 raw bytes that may contain zeros, so it is compared with an explicit
    // length and not as a C string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.cid), 16), classIdOf(cases[i].id));
    EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
    // The initializer zero-fills the array behind the 18 characters of text, so the comparison
    // also covers the 14 bytes of padding in the record.
    char category[32] = "Audio Module Class";
    EXPECT_EQ(std::memcmp(info.category, category, sizeof category), 0);
    EXPECT_STREQ(info.name, cases[i].name);
    // The last byte must be zero whatever the length of the name, or a host reading it as a C
    // string would run on past the field.
    EXPECT_EQ(info.name[sizeof info.name - 1], 0);
  }
}

TEST(FactoryAbi, ClassIndexOutOfRangeAnswersFalseWithTheRecordZeroed) {
  Factory factory;
  // With two classes the valid indices are 0 and 1, so 2 is the first one past the end; -1 covers
  // the lower side.
  for (int32_t index : {2, -1, 1000}) {
    SCOPED_TRACE(index);
    abi::PClassInfo info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(factory->getClassInfo(factory.get(), index, &info), abi::kResultFalse);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
  EXPECT_EQ(factory->getClassInfo(factory.get(), 0, nullptr), abi::kInvalidArgument);
}

TEST(FactoryAbi, CreateInstanceAnswersPerClassAndInterface) {
  Factory factory;
  // The rows below keep bare pointers into these strings, so both must outlive the table.
  const std::string full = classIdOf(kFullClassID);
  const std::string unknown = classIdOf("org.plexa-audio.test.nothing");
  struct Case {
    const char* name;
    const char* cid;
    const abi::InterfaceID* iid;
    abi::tresult result;
    size_t offset;  // of the interface handed out
  };
  const Case cases[] = {
      {"IComponent", full.data(), &abi::IIDIComponent, abi::kResultOk, 0},
      {"FUnknown", full.data(), &abi::IIDFUnknown, abi::kResultOk, 0},
      {"IAudioProcessor", full.data(), &abi::IIDIAudioProcessor, abi::kResultOk, 8},
      {"IEditController", full.data(), &abi::IIDIEditController, abi::kResultOk, 24},
      {"IPlugView", full.data(), &abi::IIDIPlugView, abi::kNoInterface, 0},
      {"unknown class", unknown.data(), &abi::IIDIComponent, abi::kNoInterface, 0},
      {"no class ID", nullptr, &abi::IIDIComponent, abi::kInvalidArgument, 0},
      {"no interface ID", full.data(), nullptr, abi::kInvalidArgument, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* out = reinterpret_cast<void*>(uintptr_t{1});
    // The null row has no ID to call data() on, so the null is passed on as it is.
    EXPECT_EQ(factory->createInstance(factory.get(), c.cid, c.iid != nullptr ? c.iid->data() : nullptr, &out),
              c.result);
    if (c.result != abi::kResultOk) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_NE(out, nullptr);
    // Every interface table starts with the three FUnknown functions, so the result can be counted
    // and released without knowing which interface was asked for.
    auto* unknownIface = static_cast<abi::FUnknown*>(out);
    // The host holds the only reference.
    EXPECT_EQ(countOf(unknownIface), 1u);
    // The interface's owner word leads back to the object's start.
    const void* object = c.offset == 0 ? out : reinterpret_cast<const void*>(wordAt(out, 8));
    // For IAudioProcessor the pointer handed out lies 8 bytes behind the object's start, for
    // IEditController 24. Code that steps from an interface to its object relies on these
    // distances.
    EXPECT_EQ(static_cast<const unsigned char*>(out) - static_cast<const unsigned char*>(object),
              static_cast<ptrdiff_t>(c.offset));
    // One count serves all interfaces of the object, so releasing through any of them brings it to
    // 0.
    EXPECT_EQ(unknownIface->vtbl->release(unknownIface), 0u);
  }
  EXPECT_EQ(factory->createInstance(factory.get(), full.data(), abi::IIDIComponent.data(), nullptr),
            abi::kInvalidArgument);
}

TEST(FactoryAbi, InstanceIdsFollowOneAnotherAndAreNeverReused) {
  Instance a(kPlainClassID);
  Instance b(kPlainClassID);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(b.id(), a.id() + 1);
  // Kept before the first instance goes away, so the next id can be compared with the highest one
  // given out.
  uintptr_t last = b.id();
  a.release();
  Instance c(kPlainClassID);
  ASSERT_TRUE(c.ok());
  // With ids 5 and 6 for the first two, the third must get 7 although 5 is free again. A reused id
  // could lead a stale reference to the wrong instance.
  EXPECT_EQ(c.id(), last + 1);
}

TEST(FactoryAbi, ARefusedInterfaceLeavesNoInstanceBehind) {
  Factory factory;
  // Whether an id finds an instance, asked of the bundle's inside.
  auto* setActive = internal<int32_t(uintptr_t, uint8_t)>("GoComponentSetActive");
  Instance before(kFullClassID);
  ASSERT_TRUE(before.ok());
  // Proves that the probe answers OK for a living instance; otherwise the kResultFalse answers
  // below would say nothing.
  ASSERT_EQ(setActive(before.id(), 0), abi::kResultOk);
  const std::string full = classIdOf(kFullClassID);
  for (const abi::InterfaceID* iid : {&abi::IIDIPlugView, &abi::IIDIPluginFactory}) {
    void* out = reinterpret_cast<void*>(uintptr_t{1});
    EXPECT_EQ(factory->createInstance(factory.get(), full.data(), iid->data(), &out), abi::kNoInterface);
    EXPECT_EQ(out, nullptr);
  }
  // The two refused instances took the next ids and are gone again.
  EXPECT_EQ(setActive(before.id() + 1, 0), abi::kResultFalse);
  EXPECT_EQ(setActive(before.id() + 2, 0), abi::kResultFalse);
  Instance after(kFullClassID);
  ASSERT_TRUE(after.ok());
  // If the first instance has id 10, the refused ones used up 11 and 12, and this one gets 13.
  EXPECT_EQ(after.id(), before.id() + 3);
  EXPECT_EQ(setActive(after.id(), 0), abi::kResultOk);
}

}  // namespace
}  // namespace abihost
