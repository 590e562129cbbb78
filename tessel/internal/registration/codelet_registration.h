#pragma once
// Fills the two codelet registries with every codelet the library has: 111
// entries in Registry64, 101 in Registry128. Each function registers its rows
// once, in table order (ties of rank and priority keep that order); none tests
// the processor, Lookup sorts out what it can run. The library's initialiser
// calls them once, in the order declared here, after the permutation tables
// and the 384-point sub-twiddles are built.

namespace tessel::registration {

// Portable codelets, level generic: 44 single, 43 double.
void registerDITCodelets64();
void registerDITCodelets128();
// SSE codelets: 22 single (sse2 at 4 points, sse3 above), 22 double (sse2).
void registerSSE2DITCodelets64();
void registerSSE2DITCodelets128();
// AVX2 codelets and drivers: 26 single, 22 double.
void registerAVX2DITCodelets64();
void registerAVX2DITCodelets128();
// AVX-512 codelets and drivers: 19 single, 14 double.
void registerAVX512DITCodelets64();
void registerAVX512DITCodelets128();

}  // namespace tessel::registration
