#pragma once
// The SSE radix-4 decimation-in-time codelets (CodeletFunc) of 4 to 16384
// points, and the double-precision 8-point pair (two 4-point butterflies
// joined by one radix-2 stage). Single precision from 16 points needs SSE3,
// the rest SSE2; none tests the processor. twiddle is the forward table of
// N points for both directions; the members of 16 points and more read the
// entries k*j for k = 1, 2, 3 and j < N/4, the 8-point pair entries 1 to 3,
// the 4-point pairs none. False, touching nothing, unless src holds exactly N
// elements and dst, twiddle and scratch at least N. In place the work goes
// through scratch (the 4-point pairs never touch it); out of place scratch is
// untouched, except by the 8-point inverse, which always leaves its unscaled
// result there. The inverse scales by 1/N. The members of 16 points and more
// read the index tables of sse2_index_tables.h.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// Single precision, 4 points: SSE2.
bool ForwardSSE2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Single precision, 16 points and more: SSE3.
bool ForwardSSE3Size16Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size16Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size256Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size256Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size1024Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size1024Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size4096Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size4096Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size16384Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size16384Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Double precision: SSE2.
bool ForwardSSE2Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size256Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size256Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size1024Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size1024Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size4096Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size4096Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size16384Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size16384Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
