#pragma once
// The portable radix-4 codelets of 256, 1024, 4096, 16384 and 65536 points
// (CodeletFunc), forward and inverse in both precisions. Each gathers src
// through the size's base-4 digit reversal (bitrevSize<N>Radix4) into a
// radix-4 stage of span 4, then radix-4 stages of span 16 .. N with j = 0
// multiplied by twiddle[0]. False, touching nothing, when any view holds
// fewer than N elements; twiddle entries from 3N/4 - 2 on are never read.
//   256, 1024, 4096: stages through own arrays; the last writes scratch in
//     place (dst and src start at the same element) and dst otherwise, then
//     the copy into dst; the inverse scales dst by 1/N after. Out of place
//     scratch is untouched; in place it keeps the unscaled result.
//   16384 single: the same with six own arrays, but the inverse scales the
//     inputs of every last-stage butterfly (scratch in place holds the
//     scaled result). 16384 double: no own arrays; stages alternate between
//     the work array and the other of dst and scratch.
//   65536: stages alternate src -> scratch -> dst -> ... -> dst, no in-place
//     test; scratch ends holding the span-16384 stage; scale as 16384.
// The own arrays are kept per thread and size (see codelet_work_arrays.h).

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT256Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT256Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT256Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT256Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT1024Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT1024Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT1024Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT1024Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT4096Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT4096Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT4096Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT4096Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT16384Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT16384Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT16384Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT16384Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT65536Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT65536Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT65536Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT65536Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
