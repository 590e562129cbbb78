#pragma once
// The portable 64-point radix-2 codelets (CodeletFunc): six radix-2 stages
// written out on local values, inputs through bitrev64Radix2, j = 0 never
// multiplied, twiddle[1..31] each read once (conjugated once, inverse). False,
// touching nothing, when any view holds fewer than 64 elements. In place only
// when dst and src have the same length and start: a longer dst at src's
// start is an out-of-place call, still correct since every input is read
// before the first store. The result goes to scratch in place, dst otherwise;
// the inverse scales that work array by 1/64 before the copy into dst, so in
// place scratch holds the scaled result. Out of place scratch is untouched.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT64Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT64Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT64Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT64Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
