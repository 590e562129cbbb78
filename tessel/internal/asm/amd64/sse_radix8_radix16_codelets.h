#pragma once
// Three small SSE codelet pairs (CodeletFunc) that compute in registers with
// no index table: one radix-8 butterfly of 8 points in both precisions and a
// 4 x 4 decomposition of 16 points in single precision. Single precision
// needs SSE3, double precision SSE2; none tests the processor. twiddle is
// the forward table of N points for both directions; every root other than
// 1 and +-i comes from it (8 points single: entries 0 to 3, all multiplied;
// double: 1 and 3; 16 points: 0, 1, 2, 3, 4 and 6, W16^9 as -twiddle[1]).
// False, touching nothing, unless src holds exactly N elements and dst,
// twiddle and scratch at least N. The 8-point single-precision pair goes
// through scratch in place; the double-precision forward never touches
// scratch, its inverse always leaves its unscaled results there; the
// 16-point pair copies src into W (dst, or scratch in place) and reads it
// back before computing. The inverse scales by 1/N.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool ForwardSSE3Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE3Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);

}  // namespace tessel::amd64
