#pragma once
// The portable 512-point radix-8 codelets (CodeletFunc): the base-8 digit
// reversal bitrevSize512Radix8 into radix-8 butterflies of span 8, then
// radix-8 stages of span 64 and 512 (j = 0 multiplied by twiddle[0]), every
// butterfly the 8-point codelets' one with r1, r2, r3 = twiddle[64], [128],
// [192] read once per call. False, touching nothing, when any view holds
// fewer than 512 elements; no entry above twiddle[441] is read. The first two
// stages use two own arrays (kept per thread and size); the last writes
// scratch in place (dst and src start at the same element) and dst otherwise,
// then the copy into dst (none when scratch starts at dst). The inverse
// scales dst by 1/512 after.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT512Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT512Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT512Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT512Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
