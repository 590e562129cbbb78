#pragma once
// The portable radix-2 codelets of 128, 256 and 512 points (CodeletFunc),
// forward and inverse in both precisions: the pairs of the size's bit
// reversal (bitrev128Radix2, bitrevSize256Radix2, bitrevSize512Radix2) into
// the work array, then radix-2 stages of span 4 .. N in that array. The work
// array is scratch when dst and src start at the same element (whatever
// their lengths) and dst otherwise; in place it is copied into dst after.
// The inverse scales dst by 1/N last, so scratch in place keeps the unscaled
// result; out of place scratch is untouched. Only twiddle[0 .. N/2) is read.
// The 128- and 512-point members multiply j = 0 by twiddle[0] in every
// stage; the 256-point members leave it unmultiplied in the spans 4, 8, 16.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT128Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT128Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT128Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT128Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT256Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT256Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT256Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT256Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
