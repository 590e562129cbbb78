#pragma once
// The portable 4-point codelets (CodeletFunc): one radix-4 butterfly on
// src[0..4) in natural order. False, touching nothing, when any view holds
// fewer than 4 elements (the twiddle table included, though it is never
// read). In place (dst and src start at the same element) the result goes to
// scratch and is copied to dst; scratch may start at dst. The inverse scales
// each output by the complex 0.25 + 0i as it is produced, so an infinite part
// makes the other part NaN.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT4Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT4Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT4Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT4Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
