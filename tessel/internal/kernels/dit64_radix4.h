#pragma once
// The portable 64-point radix-4 codelets (CodeletFunc): the base-4 digit
// reversal bitrevSize64Radix4 into a radix-4 stage of span 4, then radix-4
// stages of span 16 and 64, j = 0 multiplied by twiddle[0]. False, touching
// nothing, when any view holds fewer than 64 elements. The first two stages
// use two own arrays of the call; the last writes scratch in place (dst and
// src start at the same element) and dst otherwise, then the copy into dst
// (none when scratch starts at dst). The inverse scales dst by 1/64 after.
// Reads twiddle[0, 4, 8, 12, 16, 24, 36] and twiddle[j], [2j], [3j], j < 16.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT64Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT64Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT64Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT64Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
