/*
 * Checks speakerArrangement against a fixed table that covers each named layout, the low-bits rule
 * and both ends of the int32_t range.
 */
#include "plexa/plugin/core/speaker_arrangement.h"

#include <gtest/gtest.h>

#include <limits>

namespace plexa::plugin {
namespace {

TEST(SpeakerArrangement, NamedLayoutsAndLowBitsForTheRest) {
  struct Case {
    int32_t channels;
    uint64_t arrangement;
  };
  // 3 and 9 have no named layout, so 3 gives (1 << 3) - 1 = 0x7. A shift by 64 would be undefined,
  // hence the rows around it.
  const Case cases[] = {
      {1, 0x80000},
      {2, 0x3},
      {3, 0x7},
      {4, 0x33},
      {5, 0x37},
      {6, 0x3F},
      {7, 0x637},
      {8, 0x63F},
      {9, 0x1FF},
      {32, 0xFFFFFFFFull},
      {63, 0x7FFFFFFFFFFFFFFFull},
      {64, 0xFFFFFFFFFFFFFFFFull},
      {65, 0xFFFFFFFFFFFFFFFFull},
      {std::numeric_limits<int32_t>::max(), 0xFFFFFFFFFFFFFFFFull},
      {0, 0},
      {-1, 0},
      {std::numeric_limits<int32_t>::min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(speakerArrangement(c.channels), c.arrangement) << c.channels;
}

}  // namespace
}  // namespace plexa::plugin
