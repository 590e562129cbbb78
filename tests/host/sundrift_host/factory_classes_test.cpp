// The bundle's module functions and factory as a host finds them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/sundrift_host/sundrift_editions.h"

namespace sundrifthost {
namespace {

using abihost::Factory;

TEST(SundriftFactory, ReportsTheVendorRecord) {
  Factory factory;
  ASSERT_NE(factory.get(), nullptr);
  abi::PFactoryInfo info;
  std::memset(&info, 0x55, sizeof info);
  ASSERT_EQ(factory->getFactoryInfo(factory.get(), &info), abi::kResultOk);
  EXPECT_STREQ(info.vendor, "Quillon");
  EXPECT_STREQ(info.url, "https://quillon.example");
  EXPECT_STREQ(info.email, "");
  EXPECT_EQ(info.flags, abi::kFactoryFlagsUnicode);
}

TEST(SundriftFactory, ListsTheThreeEditionsInOrder) {
  Factory factory;
  ASSERT_NE(factory.get(), nullptr);
  ASSERT_EQ(factory->countClasses(factory.get()), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Edition& e = editions()[static_cast<size_t>(i)];
    abi::PClassInfo info;
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(factory->getClassInfo(factory.get(), i, &info), abi::kResultOk);
    EXPECT_EQ(std::memcmp(info.cid, e.cid.data(), 16), 0);
    EXPECT_EQ(info.cardinality, abi::kManyInstances);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, e.name);
  }
  abi::PClassInfo beyond{};
  EXPECT_EQ(factory->getClassInfo(factory.get(), 3, &beyond), abi::kResultFalse);
}

TEST(SundriftFactory, TheClassIDsFollowFromTheIdentifiers) {
  // The hand-written bytes and the derivation agree, so the bytes above are
  // the ones a host stores in its session files.
  for (const Edition& e : editions()) {
    EXPECT_EQ(abihost::classIdOf(e.classIdentifier), std::string(reinterpret_cast<const char*>(e.cid.data()), 16))
        << e.classIdentifier;
  }
}

TEST(SundriftFactory, CreatesEachEditionByItsClassID) {
  Factory factory;
  ASSERT_NE(factory.get(), nullptr);
  for (const Edition& e : editions()) {
    SCOPED_TRACE(e.name);
    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(factory.get(), reinterpret_cast<const char*>(e.cid.data()),
                                      abi::IIDIComponent.data(), &obj),
              abi::kResultOk);
    ASSERT_NE(obj, nullptr);
    auto* component = static_cast<abi::IComponent*>(obj);
    EXPECT_EQ(abihost::countOf(component), 1u);
    EXPECT_EQ(component->vtbl->initialize(component, nullptr), abi::kResultOk);
    EXPECT_EQ(component->vtbl->terminate(component), abi::kResultOk);
    EXPECT_EQ(component->vtbl->unknown.release(component), 0u);
  }
}

TEST(SundriftFactory, RefusesAnUnknownClassID) {
  Factory factory;
  ASSERT_NE(factory.get(), nullptr);
  // Edition 0's ID before the version and variant bits are set.
  const unsigned char raw[16] = {0x43, 0x40, 0x9a, 0xc4, 0x3b, 0x52, 0x41, 0xeb,
                                 0xdf, 0x8a, 0xe9, 0xd3, 0xd6, 0x8f, 0x57, 0xff};
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->createInstance(factory.get(), reinterpret_cast<const char*>(raw), abi::IIDIComponent.data(), &obj),
            abi::kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

}  // namespace
}  // namespace sundrifthost
