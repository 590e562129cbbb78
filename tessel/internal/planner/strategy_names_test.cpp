/*
 * Pins both compile-time name tables to one hand-written map, so a changed tag value, a changed
 * name or a lost pair fails here.
 */
#include "tessel/internal/planner/strategy_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace tessel::planner {
namespace {

// Written as plain numbers so that the test does not follow a renumbering of the tags.
const std::map<std::uint32_t, std::string> kExpected = {
    {1, "dit_fallback"}, {2, "stockham"},   {3, "sixstep"},  {5, "bluestein"},
    {6, "recursive"},    {7, "splitradix"}, {8, "fourstep"}, {9, "mixedradix"},
};

TEST(StrategyNames, StrategyToNameHoldsTheEightPairs) {
  std::map<std::uint32_t, std::string> seen;
  for (const StrategyName& pair : strategyAlgorithmNames) {
    // The second member is false for a repeated key, which the map alone would hide.
    EXPECT_TRUE(seen.emplace(pair.strategy, std::string(pair.name)).second) << pair.strategy;
  }
  EXPECT_EQ(seen, kExpected);
  EXPECT_EQ(seen.count(0), 0u);
  EXPECT_EQ(seen.count(4), 0u);
}

TEST(StrategyNames, NameToStrategyHoldsTheSamePairs) {
  std::map<std::uint32_t, std::string> seen;
  std::map<std::string, std::uint32_t> byName;
  for (const NameStrategy& pair : algorithmNameStrategies) {
    // Names must be unique as well, or looking up by name would be ambiguous.
    EXPECT_TRUE(byName.emplace(std::string(pair.name), pair.strategy).second) << pair.name;
    seen.emplace(pair.strategy, std::string(pair.name));
  }
  EXPECT_EQ(seen, kExpected);
  EXPECT_EQ(byName.size(), 8u);
  EXPECT_EQ(byName.at("bluestein"), 5u);
}

}  // namespace
}  // namespace tessel::planner
