#pragma once
// The vector-math library: block operations on 64-bit (and a few 32-bit)
// floats, implemented per instruction-set level and catalogued in
// `registry::Global`.

#include "vantor/internal/registry/contract.h"

namespace vantor {

// Thrown, before any element is written, when the arrays of one operation
// differ in length. what() is "vantor: slice length mismatch".
using LengthMismatch = registry::LengthMismatch;

// Registers the "avx2", "sse2" and "generic" entries, in that order, without
// testing the processor. Idempotent and safe to call from several threads;
// the module's initialiser calls it once while the library loads.
void Initialize();

// Empties the registry, as at the module's last exit; the next Initialize
// registers the entries anew.
void Release();

}  // namespace vantor
