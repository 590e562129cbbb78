/*
 * Checks the rate arithmetic on a table of made-up readings, then the real counter and calibration
 * on the running processor. The table needs no clock, so its results are exact; the live tests
 * assert only bounds, because their readings differ from run to run.
 */
#include "tessel/internal/cpu/cycle_counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tessel::cpu {
namespace {

struct RateCase {
  const char* name;
  std::uint64_t c0;
  std::uint64_t c1;
  std::int64_t elapsedNs;
  std::optional<std::uint64_t> rate;
};

// The wrapping row runs from 0x100 below zero to 0x100 above it: c1 - c0 is 0x200, so 512 ticks
// over 256 ns give 2.
constexpr RateCase kRateCases[] = {
    {"2.9 GHz drops the fraction", 1000, 1000 + 29'000'000, 10'000'000, 2},
    {"3 GHz", 0, 30'000'000, 10'000'000, 3},
    {"slower than 1 GHz gives 0", 0, 9'999'999, 10'000'000, 0},
    {"counter wraps around zero", 0xFFFFFFFFFFFFFF00u, 0x100, 0x100, 2},
    {"counter did not move", 5, 5, 10'000'000, std::nullopt},
    {"counter went back", 10, 5, 10'000'000, std::nullopt},
    {"more than 2^63 cycles reads as going back", 0, 0x8000000000000000u, 1, std::nullopt},
    {"no time passed", 0, 1000, 0, std::nullopt},
    {"negative time", 0, 1000, -5, std::nullopt},
};

TEST(CycleCounter, RateFromReadings) {
  for (const RateCase& c : kRateCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cyclesPerNanosecondFrom(c.c0, c.c1, c.elapsedNs), c.rate);
  }
}

TEST(CycleCounter, ReadingsMoveForward) {
  const std::uint64_t first = ReadCycleCounter();
  const std::uint64_t second = ReadCycleCounter();
  // Compared as signed, so that a second reading below the first shows as negative and not as a
  // huge advance.
  EXPECT_GT(static_cast<std::int64_t>(second - first), 0);
}

// The calibration is a busy wait of at least 10 ms; a rate of 0 is possible only
// for a counter slower than 1 GHz, which no x86-64 time-stamp counter is.
TEST(CycleCounter, CalibrationWaitsTenMillisecondsAndFindsARate) {
  const auto start = std::chrono::steady_clock::now();
  CalibrateCycleCounter();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(10));
  EXPECT_GT(CyclesPerNanosecond(), 0u);
}

}  // namespace
}  // namespace tessel::cpu
