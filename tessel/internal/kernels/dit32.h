#pragma once
// The portable 32-point codelets (CodeletFunc), forward and inverse in both
// precisions. Each answers false, touching nothing, when any view holds fewer
// than 32 elements; otherwise it transforms src[0..32) into dst[0..32) and
// never touches elements from 32 on. In place (dst and src start at the same
// element) the result is computed into scratch and copied to dst; out of place
// scratch is not touched. The inverse then scales dst by 1/32. twiddle is the
// forward table of size 32.
//   Radix2: gather through bitrev32Radix2, five radix-2 stages in local values;
//     reads twiddle[1..15].
//   Radix4Then2: gather through bitrev32Radix4Then2, two radix-4 stages and one
//     radix-2 stage in the work array; reads twiddle[0..15] and twiddle[18].
//   Radix32: the direct sum over the whole table, in increasing input index.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT32Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT32Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT32Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT32Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT32Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT32Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT32Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT32Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT32Radix32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT32Radix32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT32Radix32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT32Radix32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
