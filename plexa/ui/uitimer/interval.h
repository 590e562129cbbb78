#pragma once

#include <chrono>
#include <cstdint>

namespace plexa::uitimer {

// The interval in seconds: its whole seconds plus its remaining nanoseconds.
// Splitting first keeps the nanoseconds exact for intervals beyond 2^53 ns,
// where converting the count to double at once would round it.
inline double intervalSeconds(std::chrono::nanoseconds interval) {
  constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
  const std::int64_t ns = interval.count();
  return static_cast<double>(ns / kNanosecondsPerSecond) +
         static_cast<double>(ns % kNanosecondsPerSecond) / static_cast<double>(kNanosecondsPerSecond);
}

}  // namespace plexa::uitimer
