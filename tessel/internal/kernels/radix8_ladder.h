#pragma once
// Radix-8 ladder codelets for every power of two n from 8 to 65536: radix-8
// decimation-in-time stages over the radix-8 length L (n, n/2 or n/4), then
// one radix-2 or radix-4 stage when log2 n is not a multiple of 3. They read
// the prepared table of radix8_twiddle.h for n and their own direction (the
// inverse relies on receiving the inverse table; the plain table of n roots is
// refused by its length). The inverse scales by 1/n in its first stage.
// Views dst and src may be the same array (the work then goes through
// scratch); entries of dst from n on are never touched.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardRadix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardRadix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
