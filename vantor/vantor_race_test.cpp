/*
 * Starts eight threads that all call Initialize and checks that the registry ends with three
 * entries in order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "vantor/internal/registry/op_registry.h"
#include "vantor/vantor.h"

namespace vantor {
namespace {

TEST(InitializeRace, ConcurrentCallsRegisterEachEntryOnce) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([] { Initialize(); });
  // Joining first ensures that every call has returned before the snapshot is taken.
  for (std::thread& t : threads) t.join();
  const auto entries = registry::Global->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "avx2");
  EXPECT_EQ(entries[1].Name, "sse2");
  EXPECT_EQ(entries[2].Name, "generic");
}

}  // namespace
}  // namespace vantor
