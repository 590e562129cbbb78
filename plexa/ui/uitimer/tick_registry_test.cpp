/*
 * Runs the registry directly on the test's thread, without a run loop, so the order of calls is
 * fixed and no sleeps are needed. The callbacks record into locals that outlive the runs.
 */
#include "plexa/ui/uitimer/tick_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "plexa/ui/uitimer/test_ticks.h"

namespace plexa::uitimer {
namespace {

TickRegistry::Callback callbackAppending(std::vector<int>& calls, int tag) {
  return std::make_shared<const std::function<void()>>([&calls, tag] { calls.push_back(tag); });
}

TEST(TickRegistryTest, IdsStartAtOneAndAreNeverReused) {
  TickRegistry registry;
  std::vector<int> calls;
  EXPECT_EQ(registry.add(callbackAppending(calls, 1)), 1u);
  registry.remove(1);
  EXPECT_EQ(registry.add(callbackAppending(calls, 2)), 2u);
  EXPECT_EQ(registry.add(callbackAppending(calls, 3)), 3u);
  registry.remove(3);
  registry.remove(2);
  EXPECT_EQ(registry.add(callbackAppending(calls, 4)), 4u);

  // Late ticks of removed timers reach nothing, not the newer timers.
  for (std::uintptr_t id : {1u, 2u, 3u, 4u, 5u}) registry.run(id);
  // Id 4 is the only live entry: 1 to 3 were removed and 5 was never handed out.
  EXPECT_EQ(calls, std::vector<int>{4});
}

TEST(TickRegistryTest, ACallbackMayRemoveItselfAndAddOthers) {
  TickRegistry registry;
  std::vector<int> calls;
  std::uintptr_t added = 0;
  const std::uintptr_t self = registry.add(std::make_shared<const std::function<void()>>([&] {
    calls.push_back(1);
    // The literal 1 is this callback's own id, the first one a new registry gives.
    registry.remove(1);
    added = registry.add(callbackAppending(calls, 2));
  }));
  registry.run(self);
  // Finds no entry any more, so the second run adds nothing to `calls`.
  registry.run(self);
  registry.run(added);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(added, 2u);
}

TEST(TickRegistryTest, AFailingCallbackIsLoggedAndStaysRegistered) {
  TickRegistry registry;
  int calls = 0;
  const std::uintptr_t id = registry.add(std::make_shared<const std::function<void()>>([&] {
    ++calls;
    throw std::runtime_error("boom");
  }));
  ::testing::internal::CaptureStderr();
  registry.run(id);
  registry.run(id);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Two calls show that throwing did not remove the entry.
  EXPECT_EQ(calls, 2);
  const auto lines = testing::completeLines(err);
  // One line per failed run; output lacking its final line feed would yield a single empty entry
  // and fail here.
  ASSERT_EQ(lines.size(), 2u) << err;
  for (std::string_view line : lines) EXPECT_TRUE(testing::isTickPanicLine(line, "boom")) << err;
  registry.waitWhileRunning(id);  // the failure ended the tick: returns at once
}

}  // namespace
}  // namespace plexa::uitimer
