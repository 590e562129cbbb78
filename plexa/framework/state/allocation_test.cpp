// Tracks the largest single allocation of this test binary, to show that a
// blob's claimed sizes never decide how much memory loading takes.

#include <gtest/gtest.h>

#include <limits>

#include "plexa/framework/param/builder.h"
#include "plexa/framework/state/manager.h"
#include "tests/support/allocation_counter.h"

namespace plexa::state {
namespace {

std::vector<uint8_t> blobClaiming(int32_t count, uint64_t customLength, size_t recordsPresent) {
  std::vector<uint8_t> b = {'P', 'L', 'E', 'X', 'A', 'S', 2, 0, 0, 0};
  auto le = [&](uint64_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  le(static_cast<uint32_t>(count), 4);
  for (size_t i = 0; i < recordsPresent; ++i) {
    le(1, 4);
    le(0x3FE0000000000000, 8);  // 0.5
  }
  if (customLength > 0) {
    le(1, 4);
    le(customLength, 8);
    b.insert(b.end(), {'a', 'b', 'c'});
  }
  return b;
}

TEST(LoadAllocation, ClaimedCountsAndLengthsAllocateNothingLarge) {
  param::Registry registry;
  auto p = param::New(1, "P").Build();
  ASSERT_TRUE(registry.Add({p}).ok());
  struct Case {
    const char* name;
    std::vector<uint8_t> blob;
    bool withLoader;
  };
  const Case cases[] = {
      {"huge count", blobClaiming(std::numeric_limits<int32_t>::max(), 0, 100), false},
      {"huge custom length, no loader", blobClaiming(100, 67108864, 100), false},
      {"huge custom length, loader", blobClaiming(100, 67108864, 100), true},
  };
  for (const auto& c : cases) {
    Manager m(&registry);
    if (c.withLoader)
      m.SetCustomLoadFunc([](Reader& r) {
        uint8_t small[8];
        return readFull(r, small);
      });
    BytesReader reader(c.blob);
    testsupport::resetLargestAllocation();
    base::Error err = m.Load(reader);
    size_t largest = testsupport::largestAllocation();
    EXPECT_TRUE(err.failed()) << c.name;
    EXPECT_EQ(p->GetNormalized(), 0) << c.name;
    // The pending list of 100 records and the error texts: a few KiB at most.
    EXPECT_LT(largest, 8192u) << c.name;
  }
}

}  // namespace
}  // namespace plexa::state
