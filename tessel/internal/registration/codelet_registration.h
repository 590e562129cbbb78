#pragma once
// Fills the two codelet registries with every codelet the library has, the
// rows of the backends' codelet tables. Each function registers its rows
// once, in table order (ties of rank and priority keep that order); none tests
// the processor, Lookup sorts out what it can run. The library's initialiser
// calls them once, in the order declared here, after the permutation tables
// and the 384-point sub-twiddles are built.

namespace tessel::registration {

// Portable codelets, level generic (kernels/codelets/codelets.h).
void registerDITCodelets64();
void registerDITCodelets128();
// SSE codelets: single precision sse2 at 4 points and sse3 above, double
// precision sse2 (asm/amd64/sse2, sse3).
void registerSSE2DITCodelets64();
void registerSSE2DITCodelets128();
// AVX2 codelets and drivers (asm/amd64/avx2).
void registerAVX2DITCodelets64();
void registerAVX2DITCodelets128();
// AVX-512 codelets and drivers (asm/amd64/avx512).
void registerAVX512DITCodelets64();
void registerAVX512DITCodelets128();

}  // namespace tessel::registration
