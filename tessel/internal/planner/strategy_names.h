#pragma once
// Printable names of the algorithm tags that registry entries carry, in both
// directions. Fixed at compile time, so loading the library does no work for
// them.

#include <array>
#include <cstddef>
#include <string_view>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::planner {

struct StrategyName {
  KernelStrategy strategy;
  std::string_view name;
};

struct NameStrategy {
  std::string_view name;
  KernelStrategy strategy;
};

// Values 0 and 4 have no name.
inline constexpr std::array<StrategyName, 8> strategyAlgorithmNames = {{
    {KernelDITFallback, "dit_fallback"},
    {KernelStockham, "stockham"},
    {KernelSixStep, "sixstep"},
    {KernelBluestein, "bluestein"},
    {KernelRecursive, "recursive"},
    {KernelSplitRadix, "splitradix"},
    {KernelFourStep, "fourstep"},
    {KernelMixedRadix, "mixedradix"},
}};

inline constexpr std::array<NameStrategy, strategyAlgorithmNames.size()> algorithmNameStrategies = [] {
  std::array<NameStrategy, strategyAlgorithmNames.size()> inverse{};
  for (std::size_t i = 0; i < strategyAlgorithmNames.size(); ++i) {
    inverse[i] = {strategyAlgorithmNames[i].name, strategyAlgorithmNames[i].strategy};
  }
  return inverse;
}();

}  // namespace tessel::planner
