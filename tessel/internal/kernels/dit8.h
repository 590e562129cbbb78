#pragma once
// The portable 8-point codelets (CodeletFunc), three strategies, forward and
// inverse in both precisions. False, touching nothing, when any view holds
// fewer than 8 elements. All read twiddle[1], twiddle[2], twiddle[3] only
// (the inverse conjugated), read every input before the first store, and put
// the result in scratch when dst and src start at the same element (copied to
// dst unless scratch starts at dst). The inverse scales dst by 0.125 after.
//   Radix2: inputs in the order 0, 4, 2, 6, 1, 5, 3, 7, three radix-2 stages;
//     j = 0 never multiplied, twiddle[2] a full product.
//   Radix4 and Radix8: one radix-8 butterfly with the table's rotation
//     factors; the two give the same bits.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT8Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT8Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT8Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT8Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT8Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT8Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT8Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT8Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT8Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT8Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT8Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT8Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
