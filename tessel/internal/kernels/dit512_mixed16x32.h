#pragma once
// The portable 512-point 16 x 32 codelets (CodeletFunc) on the closed-form
// 16-point transform; no permutation table. False, touching nothing, when any
// view holds fewer than 512 elements; no entry above twiddle[465] is read.
// No in-place test and no copy: src is read only by the first step, scratch
// written only by it, dst only by the second, so dst may be src.
//   Forward: 32-point transforms of the 16 stride-16 columns, result k2 of
//     column c times twiddle[c*k2] into scratch[c + 16*k2]; then 16-point
//     transforms of scratch[16*k2 ..] into dst[k2 + 32*k1].
//   Inverse: inverse 16-point transforms of the 32 stride-32 columns, result
//     i of column j times conj(twiddle[j*i]) into scratch[16*j + i]; then
//     inverse 32-point transforms of scratch[i + 16*j], each output times the
//     complex 1/512 + 0i as it is written to dst[i + 16*q].

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT512Mixed16x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT512Mixed16x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT512Mixed16x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT512Mixed16x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
