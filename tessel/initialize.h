#pragma once
// The FFT library's load-time work, in dependency order: the cycle counter's
// calibration, the permutation tables, the other precomputed tables and the
// butterflies' constants. Runs once per process; later calls return at once,
// after the first has finished. Everything it builds is read-only afterwards.

namespace tessel {

void Initialize();

}  // namespace tessel
