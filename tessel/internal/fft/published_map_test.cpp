#include "tessel/internal/fft/published_map.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel::fft {
namespace {

// A map of the test's own, cleared at the end: the leak checker of the
// sanitizer build sees whether clear() frees every value and every list,
// the replaced ones included.
TEST(PublishedMap, ClearForgetsEveryValueAndLaterLookUpsBuildAnew) {
  PublishedMap<int, std::string> map;
  int builds = 0;
  auto load = [&](int key) -> const std::string& {
    return map.loadOrStore(key, [&] {
      ++builds;
      return std::string(100, static_cast<char>('a' + key));
    });
  };
  for (int key : {3, 1, 2, 1, 3}) EXPECT_EQ(load(key)[99], 'a' + key);
  EXPECT_EQ(builds, 3);
  map.clear();
  map.clear();
  EXPECT_EQ(map.find(1), nullptr);
  EXPECT_EQ(load(2), std::string(100, 'c'));
  EXPECT_EQ(builds, 4);
  ASSERT_NE(map.find(2), nullptr);
  EXPECT_EQ(map.find(3), nullptr);
  map.clear();
}

}  // namespace
}  // namespace tessel::fft
