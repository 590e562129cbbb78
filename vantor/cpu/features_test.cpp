/*
 * Checks that SupportsLevel agrees with the HasSSE2 and HasAVX2 queries on whatever processor runs
 * the tests.
 */
#include "vantor/cpu/features.h"

#include <gtest/gtest.h>

namespace vantor::cpu {
namespace {

TEST(Features, LevelsFollowTheFeatureQueries) {
  EXPECT_TRUE(SupportsLevel(0));
  EXPECT_EQ(SupportsLevel(1), HasSSE2());
  EXPECT_EQ(SupportsLevel(3), HasAVX2());
  // SSE2 is part of every x86-64 processor.
  EXPECT_TRUE(HasSSE2());
}

TEST(Features, LevelsWithoutKernelsAreNeverSupported) {
  // Level 2 lies between two registered levels, so a plain range check in SupportsLevel would fail
  // here.
  for (int level : {-1, 2, 4, 5, 6, 100}) EXPECT_FALSE(SupportsLevel(level)) << level;
}

TEST(Features, AVX2ImpliesSSE2) {
  if (HasAVX2()) {
    EXPECT_TRUE(HasSSE2());
  }
}

}  // namespace
}  // namespace vantor::cpu
