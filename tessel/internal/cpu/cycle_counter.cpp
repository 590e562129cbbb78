/*
 * Measures how many time-stamp counter ticks pass per nanosecond of the steady clock and keeps the
 * whole number in one atomic. Calibration brackets a busy wait with two counter readings and hands
 * the differences to a function that touches neither clock nor counter, so the arithmetic can be
 * tested alone. A measurement that yields no rate leaves the stored one as it was.
 */
#include "tessel/internal/cpu/cycle_counter.h"

#include <atomic>
#include <chrono>

namespace tessel::cpu {

namespace {

constexpr std::chrono::nanoseconds kCalibrationWait{10'000'000};

std::atomic<std::uint64_t> cyclesPerNanosecond{0};
std::int64_t counterFrequencyHz;

}  // namespace

std::uint64_t ReadCycleCounter() {
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  __asm__ volatile("lfence\n\trdtsc" : "=a"(lo), "=d"(hi) : : "memory");
  return (std::uint64_t{hi} << 32) | lo;
}

std::optional<std::uint64_t> cyclesPerNanosecondFrom(std::uint64_t c0, std::uint64_t c1, std::int64_t elapsedNs) {
  // The unsigned subtraction survives a counter wrap; the signed view makes a step back, or an
  // advance of 2^63 ticks or more, non-positive, which the next line refuses.
  const auto cycles = static_cast<std::int64_t>(c1 - c0);
  if (elapsedNs <= 0 || cycles <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(cycles) / static_cast<std::uint64_t>(elapsedNs);
}

void CalibrateCycleCounter() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const std::uint64_t c0 = ReadCycleCounter();
  while (Clock::now() - start < kCalibrationWait) {
  }
  const std::uint64_t c1 = ReadCycleCounter();
  const std::int64_t elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
  if (const std::optional<std::uint64_t> rate = cyclesPerNanosecondFrom(c0, c1, elapsedNs))
    cyclesPerNanosecond.store(*rate, std::memory_order_relaxed);
}

void InitializeCycleCounter() {
  counterFrequencyHz = 0;
  CalibrateCycleCounter();
}

std::uint64_t CyclesPerNanosecond() { return cyclesPerNanosecond.load(std::memory_order_relaxed); }

}  // namespace tessel::cpu
