// A host that loads a bundle, runs one instance through one block and
// unloads it again, thirty times: every cycle gives the same correct audio,
// the library leaves the process at every dlclose, and the heap keeps
// (almost) nothing of it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <iostream>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/unload_host/bundle_cycle.h"

namespace unloadhost {
namespace {

constexpr int kCycles = 30;
constexpr int kMeasuredFrom = 5;  // the first cycles settle the loader's own tables
constexpr double kMostBytesPerCycle = 1024;

class UnloadCycles : public ::testing::TestWithParam<BundleUnderTest> {};

TEST_P(UnloadCycles, ProcessUnloadAndKeepAtMostOneKiBPerCycle) {
  const BundleUnderTest& b = GetParam();
  ASSERT_FALSE(mapped(b.path));
  HeapInUse from{}, to{};
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    void* handle = abihost::openBundle(b.path);
    ASSERT_NE(handle, nullptr) << "cycle " << cycle;
    const std::vector<float> out = processOneBlock(handle, b);
    expectShaped(b, out);
    ASSERT_TRUE(abihost::exported<bool()>("ModuleExit", handle)()) << "cycle " << cycle;
    ASSERT_EQ(dlclose(handle), 0) << "cycle " << cycle;
    // A thread_local with a destructor or a unique symbol would keep it.
    ASSERT_FALSE(mapped(b.path)) << "cycle " << cycle << ": still mapped after dlclose";
    if (cycle == kMeasuredFrom) from = heapInUse();
  }
  to = heapInUse();

  if (BUNDLES_SHARE_THE_HOST_RUNTIME) {
    GTEST_SKIP() << "the bundle shares the sanitizer's allocator and runtime: no heap of its own to measure";
  }
  const int measured = kCycles - kMeasuredFrom;
  const double chunksPerCycle = (static_cast<double>(to.chunks) - static_cast<double>(from.chunks)) / measured;
  const double mappedPerCycle = (static_cast<double>(to.mapped) - static_cast<double>(from.mapped)) / measured;
  std::cout << b.name << " keeps " << chunksPerCycle << " bytes in heap chunks and " << mappedPerCycle
            << " in mapped chunks per cycle\n";
  EXPECT_LE(chunksPerCycle, kMostBytesPerCycle);
  EXPECT_LE(mappedPerCycle, kMostBytesPerCycle);
}

INSTANTIATE_TEST_SUITE_P(Bundles, UnloadCycles, ::testing::ValuesIn(bundles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unloadhost
