/*
 * Follows ResettableOnce on one thread through calls, resets and a throwing call, counting how
 * often the work and the undo run.
 */
#include "tessel/internal/memory/resettable_once.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessel::memory {
namespace {

TEST(ResettableOnce, RunsOnceUntilResetAndUndoesOnlyWhatRan) {
  ResettableOnce once;
  int runs = 0, undos = 0;
  once.Reset([&] { ++undos; });
  EXPECT_EQ(undos, 0);  // nothing had run
  once.Call([&] { ++runs; });
  once.Call([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  once.Reset([&] { ++undos; });
  // The Reset before this one cleared the flag, so this undo is skipped.
  once.Reset([&] { ++undos; });
  EXPECT_EQ(undos, 1);
  once.Call([&] { ++runs; });
  once.Call([&] { ++runs; });
  EXPECT_EQ(runs, 2);
}

TEST(ResettableOnce, WorkThatThrowsCountsAsNotRun) {
  ResettableOnce once;
  EXPECT_THROW(once.Call([] { throw std::runtime_error("no"); }), std::runtime_error);
  int runs = 0;
  // Also shows that the throw released the mutex, as this Call has to lock it.
  once.Call([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tessel::memory
