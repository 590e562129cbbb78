/*
 * Holds the function pointers through which mixed-radix steps recurse and pick leaves, and the
 * initialisers that fill them. InitializeFFT runs the portable setter and then the x86-64 one,
 * which replaces each pointer. The pointers are plain variables without locks or atomics, so a
 * thread must not run a transform while another is still inside its first InitializeFFT.
 */
#include "tessel/internal/fft/mixed_radix_hooks.h"

#include <mutex>

namespace tessel::fft {
namespace {

bool neverSchedulable(std::int64_t) { return false; }

template <typename C>
const registry::CodeletEntry<C>* noLeaf(std::int64_t) {
  return nullptr;
}

// Asks the same lookup that setAMD64Hooks installs as the leaf hook, so both hooks decide by one
// rule.
bool schedulable64(std::int64_t size) { return mixedRadixCodelet64(size) != nullptr; }
bool schedulable128(std::int64_t size) { return mixedRadixCodelet128(size) != nullptr; }

}  // namespace

// constinit fills these before any dynamic initialiser runs, so early callers never meet a null
// pointer.
constinit RecursiveStepFunc<Complex64> recursiveStep64 = &mixedRadixRecursivePingPongComplex64;
constinit RecursiveStepFunc<Complex128> recursiveStep128 = &mixedRadixRecursivePingPongComplex128;
constinit CodeletSchedulableFunc codeletSchedulable64 = &neverSchedulable;
constinit CodeletSchedulableFunc codeletSchedulable128 = &neverSchedulable;
constinit LeafCodeletFunc<Complex64> leafCodelet64 = &noLeaf<Complex64>;
constinit LeafCodeletFunc<Complex128> leafCodelet128 = &noLeaf<Complex128>;

void setPortableHooks() {
  recursiveStep64 = &mixedRadixRecursivePingPongComplex64;
  recursiveStep128 = &mixedRadixRecursivePingPongComplex128;
  codeletSchedulable64 = &neverSchedulable;
  codeletSchedulable128 = &neverSchedulable;
  leafCodelet64 = &noLeaf<Complex64>;
  leafCodelet128 = &noLeaf<Complex128>;
}

void setAMD64Hooks() {
  recursiveStep64 = &mixedRadixRecursivePingPongComplex64AVX2;
  recursiveStep128 = &mixedRadixRecursivePingPongComplex128AVX2;
  codeletSchedulable64 = &schedulable64;
  codeletSchedulable128 = &schedulable128;
  leafCodelet64 = &mixedRadixCodelet64;
  leafCodelet128 = &mixedRadixCodelet128;
}

void InitializeFFT() {
  static std::once_flag once;
  std::call_once(once, [] {
    setPortableHooks();
    // Must come second: in the other order the scalar hooks would win.
    setAMD64Hooks();
  });
}

}  // namespace tessel::fft
