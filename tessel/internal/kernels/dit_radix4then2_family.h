#pragma once
// The portable radix-4-then-2 codelets of 128, 512, 2048, 8192 and 32768
// points (CodeletFunc), forward and inverse in both precisions: radix-4
// stages of span 4 .. N/2 turn the first half into the N/2-point transform of
// the even-indexed inputs and the second half into that of the odd ones, and
// one radix-2 stage of span N joins them (k = 0 multiplied by twiddle[0]).
// The gather order is 2*rev4(j mod N/2) + j div (N/2). False, touching
// nothing, when any view holds fewer than N elements. The inverse scales dst
// by 1/N last.
//   128, 32768: no in-place test; stages alternate src -> scratch -> dst ->
//     ... -> dst, so scratch is always written (it ends holding the two half
//     transforms). The 128-point order is computed from constants.
//   512, 2048, 8192: radix-4 stages through own arrays (kept per thread and
//     size), the radix-2 stage into scratch in place (dst and src start at
//     the same element) and dst otherwise, then the copy into dst. Out of
//     place scratch is untouched; in place it keeps the unscaled result.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT128Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT128Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT128Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT128Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT512Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT512Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT512Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT512Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT2048Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT2048Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT2048Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT2048Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT8192Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT8192Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT8192Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT8192Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT32768Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT32768Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT32768Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT32768Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
