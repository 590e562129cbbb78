#pragma once
// The 384-point codelets (3 x 128): radix-3 butterflies across the three
// blocks of 128, the second and third block multiplied by twiddle[j] and
// twiddle[2j], three 128-point radix-4 transforms with the sub-twiddle tables
// of precomputed_tables.h (InitializePrecomputedTables() must have run; until
// then they refuse), the output interleaved as dst[3k + r]. twiddle is the
// standard forward table of 384 (entries 0 to 254 are read). False, writing
// nothing, unless dst, src, twiddle and scratch each hold at least 384
// elements; only dst elements 0 to 383 are written. The inverse is scaled by
// 1/128 in its sub-transforms and then by 1/3. The rows between the steps
// sit in scratch and in a work buffer of the calling thread's own (made on
// its first call, thread_blocks.h): after that a call allocates nothing and
// takes no lock, and calls on distinct dst and scratch arrays may run at once.
//
// Two paths with the same bits: the *DIT384Mixed* codelets run AVX2 and FMA
// instructions without testing the processor (the "avx2" entries); the
// *DIT384MixedPortable* codelets run portable code with std::fma where the
// vector code fuses, for the "generic" entries.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT384MixedPortableComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT384MixedPortableComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT384MixedPortableComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT384MixedPortableComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
