// A bundle whose class registration fails while it loads: the host loads
// it, hears why on standard error, and finds no classes.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

TEST(FailedRegistrationAbi, LoadsLogsAndOffersNoClasses) {
  ::testing::internal::CaptureStderr();
  // Standard error is already being captured here, because the message is written while the
  // library loads.
  void* handle = dlopen(PLEXA_BROKEN_BUNDLE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
  auto* getFactory = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(getFactory, nullptr);
  // The failed registration does not make the entry call fail.
  EXPECT_TRUE(entry(handle));
  std::string logged = ::testing::internal::GetCapturedStderr();
  // Compares the whole captured text, so any further output on standard error also fails the test.
  EXPECT_EQ(logged, std::string("plexa: register class 1: duplicate class ID for \"") + testbundle::kFullClassID +
                        "\"\n");

  auto* factory = static_cast<abi::IPluginFactory*>(getFactory());
  ASSERT_NE(factory, nullptr);
  // The factory exists but is empty: not even the class that first used the duplicated id is
  // offered.
  EXPECT_EQ(factory->vtbl->countClasses(factory), 0);
  std::string cid = classIdOf(testbundle::kFullClassID);
  void* out = reinterpret_cast<void*>(uintptr_t{1});
  EXPECT_EQ(factory->vtbl->createInstance(factory, cid.data(), abi::IIDIComponent.data(), &out), abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
  // The last factory reference goes before ModuleExit and dlclose, since the factory's functions
  // live in the library.
  EXPECT_EQ(factory->vtbl->unknown.release(factory), 0u);
  EXPECT_TRUE(reinterpret_cast<bool (*)()>(dlsym(handle, "ModuleExit"))());
  EXPECT_EQ(dlclose(handle), 0);
}

}  // namespace
}  // namespace abihost
