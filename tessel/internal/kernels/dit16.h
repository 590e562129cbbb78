#pragma once
// The portable 16-point codelets (CodeletFunc), forward and inverse in both
// precisions. Each answers false, touching nothing, when any view holds fewer
// than 16 elements; otherwise it transforms src[0..16) into dst[0..16) (the
// inverse scaled by 1/16) and never touches elements from 16 on. In place
// means dst and src start at the same element. twiddle is the forward table of
// size 16.
//   Radix16: gather through bitrevSize16Radix2, the closed-form transform; reads
//     neither twiddle nor scratch.
//   Radix2: four radix-2 stages through scratch and dst (src -> scratch -> dst
//     -> scratch -> dst), always writing scratch; reads twiddle[1..7].
//   Radix4: two radix-4 stages in local values, through scratch in place only;
//     reads twiddle[0, 1, 2, 3, 4, 6, 9].

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT16Radix16Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT16Radix16Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT16Radix16Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT16Radix16Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT16Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT16Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT16Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT16Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

bool forwardDIT16Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT16Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT16Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT16Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
