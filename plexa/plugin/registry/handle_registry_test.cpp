/*
 * Checks the handle registry through its public templates: giving out handles, typed look-up,
 * deletion and freeing the storage. The registry is process-wide, so the tests compare handles
 * with one another and delete each one they make. The last test depends on that, because the
 * storage can be freed only when no handle is live.
 */
#include "plexa/plugin/registry/handle_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace plexa::plugin {
namespace {

TEST(HandleRegistry, HandlesAreNonZeroDistinctAndNeverReused) {
  Handle a = NewHandle(std::make_shared<int>(1));
  Handle b = NewHandle(std::make_shared<int>(2));
  ASSERT_TRUE(DeleteHandle(a));
  Handle c = NewHandle(std::make_shared<int>(3));
  EXPECT_NE(a, 0u);
  EXPECT_LT(a, b);
  // Handles come from a counter that only rises: if a is 1 and b is 2, c is 3 although 1 is free
  // again.
  EXPECT_LT(b, c) << "a deleted handle is not given out again";
  EXPECT_EQ(*HandleValue<int>(b), 2);
  EXPECT_EQ(*HandleValue<int>(c), 3);
  EXPECT_TRUE(DeleteHandle(b));
  EXPECT_TRUE(DeleteHandle(c));
}

TEST(HandleRegistry, LookingUpWhatTheHandleDoesNotHoldThrows) {
  Handle h = NewHandle(std::make_shared<std::string>("bridge"));
  EXPECT_THROW((void)HandleValue<int>(h), std::logic_error) << "another type of value";
  // The failed look-up with the wrong type leaves the handle live and its value untouched.
  EXPECT_EQ(*HandleValue<std::string>(h), "bridge");
  ASSERT_TRUE(DeleteHandle(h));
  EXPECT_THROW((void)HandleValue<std::string>(h), std::logic_error) << "a deleted handle";
  EXPECT_THROW((void)HandleValue<std::string>(0), std::logic_error) << "handle 0 is never given out";
  EXPECT_FALSE(DeleteHandle(h)) << "deleting twice";
  // An empty pointer is refused before a handle is used up.
  EXPECT_THROW((void)NewHandle(std::shared_ptr<int>()), std::logic_error);
}

TEST(HandleRegistry, AValueHeldByACallerOutlivesItsHandle) {
  auto value = std::make_shared<int>(7);
  std::weak_ptr<int> watch = value;
  // Moving the pointer in leaves the registry as the only owner, so watch can later tell whether
  // it kept anything.
  Handle h = NewHandle(std::move(value));
  std::shared_ptr<int> held = HandleValue<int>(h);
  ASSERT_TRUE(DeleteHandle(h));
  EXPECT_EQ(*held, 7);
  held.reset();
  EXPECT_TRUE(watch.expired()) << "the registry keeps nothing once the handle is deleted";
}

TEST(HandleRegistry, FreedOnlyWithoutLiveHandlesAndHandlesGoOnAfterwards) {
  Handle h = NewHandle(std::make_shared<int>(1));
  EXPECT_FALSE(releaseHandleRegistry());
  EXPECT_EQ(*HandleValue<int>(h), 1);
  ASSERT_TRUE(DeleteHandle(h));
  ASSERT_TRUE(releaseHandleRegistry());
  // With the map already gone there is nothing to free, and the answer is still true.
  ASSERT_TRUE(releaseHandleRegistry());
  // A look-up without a map throws just as for an unknown handle and does not create a new map.
  EXPECT_THROW((void)HandleValue<int>(h), std::logic_error);
  EXPECT_FALSE(DeleteHandle(h));
  Handle next = NewHandle(std::make_shared<int>(2));
  // The counter is kept when the map is freed, so the old h cannot come to name the new value.
  EXPECT_GT(next, h);
  EXPECT_EQ(*HandleValue<int>(next), 2);
  EXPECT_TRUE(DeleteHandle(next));
  EXPECT_TRUE(releaseHandleRegistry());
}

}  // namespace
}  // namespace plexa::plugin
