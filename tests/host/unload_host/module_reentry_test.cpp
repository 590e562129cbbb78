// One load of a bundle entered and exited more than once, as hosts do: the
// last exit frees what the module made (seen in the heap from outside), a
// later entry, or a factory asked for without one, builds it anew, nested
// entries keep it until the last exit, and a host that still holds objects
// at its last exit keeps them working.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/unload_host/bundle_cycle.h"

namespace unloadhost {
namespace {

using abihost::exported;

// What a module may keep over an entry and its last exit: the loader's slot
// for the runtime's thread-local data and similar once-per-load leftovers.
constexpr std::size_t kKeptOverAnExit = 1024;

std::size_t inUse() {
  const HeapInUse h = heapInUse();
  return h.chunks + h.mapped;
}

// One load, entered and exited by hand, unloaded at the end.
class Module {
 public:
  explicit Module(const BundleUnderTest& b) : bundle(b), handle(dlopen(b.path, RTLD_NOW | RTLD_LOCAL)) {
    if (handle == nullptr) ADD_FAILURE() << "dlopen " << b.path << ": " << dlerror();
  }
  ~Module() {
    if (handle == nullptr) return;
    EXPECT_EQ(dlclose(handle), 0);
    EXPECT_FALSE(mapped(bundle.path)) << "still mapped after dlclose";
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool enter() const { return exported<bool(void*)>("ModuleEntry", handle)(handle); }
  bool exit() const { return exported<bool()>("ModuleExit", handle)(); }
  void expectClasses() const {
    abihost::Factory factory(handle);
    ASSERT_NE(factory.get(), nullptr);
    EXPECT_EQ(factory->countClasses(factory.get()), bundle.classCount);
  }
  void expectOneBlock() const { expectShaped(bundle, processOneBlock(handle, bundle)); }

  const BundleUnderTest& bundle;
  void* const handle;
};

// The heap checks need the bundle to have a heap of its own (no sanitizer)
// and exact counts: without the allocator's per-thread caches, whose chunks
// count as in use. CTest runs these tests with the caches off.
bool measuring() {
  if (BUNDLES_SHARE_THE_HOST_RUNTIME) return false;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables != nullptr && std::strstr(tunables, "glibc.malloc.tcache_count=0") != nullptr;
}

// Back where the heap was at `loaded`, but for what a module keeps over an exit.
void expectFreedTo(std::size_t loaded) {
  if (measuring()) {
    EXPECT_LE(inUse(), loaded + kKeptOverAnExit) << "the exit left the module's state behind";
  }
}

class ModuleReentry : public ::testing::TestWithParam<BundleUnderTest> {};

TEST_P(ModuleReentry, EntryAfterTheLastExitBuildsTheModuleAnew) {
  Module m(GetParam());
  ASSERT_NE(m.handle, nullptr);
  const std::size_t loaded = inUse();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m.enter());
    m.expectClasses();
    m.expectOneBlock();
    ASSERT_TRUE(m.exit());
    expectFreedTo(loaded);
  }
}

TEST_P(ModuleReentry, NestedEntriesKeepTheModuleUntilTheLastExit) {
  Module m(GetParam());
  ASSERT_NE(m.handle, nullptr);
  const std::size_t loaded = inUse();
  ASSERT_TRUE(m.enter());
  ASSERT_TRUE(m.enter());
  m.expectOneBlock();
  const std::size_t entered = inUse();
  ASSERT_TRUE(m.exit());
  if (measuring()) {
    EXPECT_EQ(inUse(), entered) << "the inner exit freed the module's state";
  }
  m.expectClasses();
  m.expectOneBlock();
  ASSERT_TRUE(m.exit());
  expectFreedTo(loaded);
}

TEST_P(ModuleReentry, FactoryWithoutAnEntryBuildsTheModuleAndAnExitFreesIt) {
  Module m(GetParam());
  ASSERT_NE(m.handle, nullptr);
  const std::size_t loaded = inUse();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    m.expectClasses();
    m.expectOneBlock();
    ASSERT_TRUE(m.exit());  // an exit without an entry is the last one
    expectFreedTo(loaded);
  }
}

TEST_P(ModuleReentry, ObjectsTheHostStillHoldsAtItsLastExitKeepWorking) {
  const BundleUnderTest& b = GetParam();
  Module m(b);
  ASSERT_NE(m.handle, nullptr);
  const std::size_t loaded = inUse();
  ASSERT_TRUE(m.enter());
  {
    abihost::Factory factory(m.handle);
    abihost::Instance instance(b.classIdentifier, m.handle);
    ASSERT_TRUE(instance.ok());
    ::testing::internal::CaptureStderr();
    const std::size_t holding = inUse();
    ASSERT_TRUE(m.exit());
    const std::size_t exited = inUse();
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (measuring()) {
      EXPECT_EQ(exited, holding) << "the exit freed state that the held objects use";
    }
    EXPECT_NE(said.find("plexa: module exit while the host still holds 1 instance(s), the factory: the library's state is kept\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(factory->countClasses(factory.get()), b.classCount);
    expectShaped(b, runSession(instance, b));
  }
  // Released after the exit: the next last exit frees what they used.
  ASSERT_TRUE(m.enter());
  m.expectOneBlock();
  ASSERT_TRUE(m.exit());
  expectFreedTo(loaded);
}

INSTANTIATE_TEST_SUITE_P(Bundles, ModuleReentry, ::testing::ValuesIn(bundles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unloadhost
