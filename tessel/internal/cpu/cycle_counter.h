#pragma once
// The processor's time-stamp counter and its rate against the monotonic clock.

#include <cstdint>
#include <optional>

namespace tessel::cpu {

// LFENCE, then RDTSC: the counter after every earlier instruction finished.
std::uint64_t ReadCycleCounter();

// The package's load-time step, run once by the library's initialiser:
// clears the counter frequency (which nothing reads), then calibrates.
void InitializeCycleCounter();

// Busy-waits 10 ms on the monotonic clock, counting cycles, and sets
// CyclesPerNanosecond.
void CalibrateCycleCounter();

// Whole counter ticks per nanosecond (a 2.9 GHz counter gives 2); 0 until a
// calibration measured something.
std::uint64_t CyclesPerNanosecond();

// The rate from two counter readings and the nanoseconds between them; none
// when the time or the counter did not move forward.
std::optional<std::uint64_t> cyclesPerNanosecondFrom(std::uint64_t c0, std::uint64_t c1, std::int64_t elapsedNs);

}  // namespace tessel::cpu
