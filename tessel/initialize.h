#pragma once
// The FFT library's load-time work, in dependency order: the cycle counter's
// calibration, the permutation tables and the other precomputed tables, the
// butterflies' constants, the vector codelets' index tables, the mixed-radix
// driver's hooks, the transform package's Stockham values and the codelet
// registrations. Runs once; later calls return at once, after the first has
// finished. Everything it builds is read-only afterwards, until Release.

namespace tessel {

void Initialize();

// All of Initialize's work but the calibration, also once: Initialize runs
// it after calibrating; a benchmark times it alone.
void InitializeWithoutCalibration();

// Frees everything Initialize built and every table and buffer the library
// made since (twiddle caches, index tables, the registries' tables, idle
// scratch buffers), as at the module's last exit; the next Initialize builds
// it anew. Nothing may still run a transform, hold a table or look one up.
// The calibration and the tables in static storage are kept: they take no
// memory of their own and a rebuild would give them the same values.
void Release();

}  // namespace tessel
