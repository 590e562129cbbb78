/*
 * Entry points for fixed-size complex Fourier transforms, a forward and an inverse for each size
 * and precision. A call loads the source in bit-reversed order, runs log2 N butterfly stages of
 * doubling span, and leaves the result in natural order in dst. The forward result is unscaled, so
 * a forward followed by the inverse of the same size and precision gives back the input up to
 * rounding. Calls share no state that they write, apart from the buffers passed in.
 */
#pragma once
// The SSE radix-2 decimation-in-time codelets of 8 to 512 points (CodeletFunc):
// single precision needs SSE3, double precision SSE2; neither tests the
// processor. twiddle is the forward table of N points for both directions;
// no member reads an entry at or above N/2. False, touching nothing, unless
// src holds exactly N elements and dst, twiddle and scratch at least N. In
// place (dst and src the same array) the work goes through scratch; out of
// place scratch is untouched, except by the 8-point double-precision inverse,
// which always leaves its unscaled result there. The inverse scales by 1/N.
// The 32- to 512-point members read the index tables of sse2_index_tables.h.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// Single precision, SSE3.
bool ForwardSSE3Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// The eight results are still in registers when they are multiplied by 1/8, so no separate scaling
// pass over memory is needed, unlike in the inverses of 16 points and more.
bool InverseSSE3Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// There is no 16-entry bit-reversal table; the positions come from reverseBits, for example 3
// (0011) reads source element 12 (1100). Like the 8-point members, this size therefore does not
// depend on InitializeSSEIndexTables.
bool ForwardSSE3Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// From this size on the index tables must be filled before the call. The return value reports just
// the length test, so a call made too early still returns true, with a result computed from src[0]
// alone.
bool ForwardSSE3Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// A stage of span s steps through twiddle by 64/s: span 8 at j = 3 reads entry 24, and span 64 at
// j = 31 reads entry 31, the highest one used. The length test still asks for 64 entries.
bool ForwardSSE3Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size128Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// The factor is entry countr_zero(128) - 2 = 5 of the pool list, 1/128. Being a power of two, it
// adds no rounding error unless a value falls into the subnormal range.
bool InverseSSE3Size128Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size256Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size256Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// The work buffer must not overlap src, because writing starts before reading ends: position 1
// takes source element 256, while source element 1 is not read until position 256. This is why an
// in-place call needs scratch.
bool ForwardSSE3Size512Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size512Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Double precision, SSE2.
bool ForwardSSE2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// Scratch is written even when dst and src differ, so it must not hold anything the caller still
// needs. For eight inputs equal to 1, scratch[0] ends as 8 and dst[0] as 1.
bool InverseSSE2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// One Complex128 fills a vector, so the scale and copy passes move one element per step here,
// against two in single precision. Every N is even, so neither precision leaves a remainder.
bool ForwardSSE2Size16Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size16Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size32Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size32Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size64Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size64Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size128Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// Scaling runs over the work buffer before the copy, so in place both scratch and dst end up
// holding the scaled result.
bool InverseSSE2Size128Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size256Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size256Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size512Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// The inverse conjugates each twiddle after loading it, by flipping the sign bit of the imaginary
// part. The table itself stays unchanged, so both directions can share one.
bool InverseSSE2Size512Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
