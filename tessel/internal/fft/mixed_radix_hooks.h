#pragma once
// The package's hooks into the mixed-radix driver, set while the library
// loads and never changed afterwards: how a step runs its children, whether
// a size can be a leaf, and the leaf entry for a size.

#include <cstdint>
#include <span>

#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/registry/codelet_entry.h"

namespace tessel::fft {

template <typename C>
using RecursiveStepFunc = void (*)(std::span<C> dst, std::span<const C> src, std::span<C> scratch,
                                   const mixedRadixPlanStep<C>& step);
using CodeletSchedulableFunc = bool (*)(std::int64_t size);
template <typename C>
using LeafCodeletFunc = const registry::CodeletEntry<C>* (*)(std::int64_t size);

// Until the initialisers run they hold what the first one sets.
extern RecursiveStepFunc<Complex64> recursiveStep64;
extern RecursiveStepFunc<Complex128> recursiveStep128;
extern CodeletSchedulableFunc codeletSchedulable64;
extern CodeletSchedulableFunc codeletSchedulable128;
extern LeafCodeletFunc<Complex64> leafCodelet64;
extern LeafCodeletFunc<Complex128> leafCodelet128;

// The first initialiser: scalar steps, no size schedulable, no leaf.
void setPortableHooks();
// The second, of the x86-64 build: leaf steps, and mixedRadixCodelet64 /
// mixedRadixCodelet128 deciding which sizes are leaves.
void setAMD64Hooks();

// The package's initialisation, once: the first, then the second
// initialiser. Later calls return at once; safe from several threads. The
// steps also need the butterfly tables of package kernels, whose
// initialisation runs before this one.
void InitializeFFT();

}  // namespace tessel::fft
