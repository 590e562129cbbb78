#pragma once
// The FFT library's load-time work, in dependency order: the cycle counter's
// calibration, the permutation tables and the other precomputed tables, the
// butterflies' constants, the vector codelets' index tables, the mixed-radix
// driver's hooks, the transform package's Stockham values and the codelet
// registrations. Runs once per process; later
// calls return at once, after the first has finished. Everything it builds is
// read-only afterwards.

namespace tessel {

void Initialize();

// All of Initialize's work but the calibration, also once per process:
// Initialize runs it after calibrating; a benchmark times it alone.
void InitializeWithoutCalibration();

}  // namespace tessel
