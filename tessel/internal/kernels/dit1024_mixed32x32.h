#pragma once
// The portable 1024-point 32 x 32 codelets (CodeletFunc) on the closed-form
// 16-point transform (two per 32-point transform); no permutation table.
// False, touching nothing, when any view holds fewer than 1024 elements; no
// entry above twiddle[961] is read. Both directions overwrite
// scratch[0..1024) on every call and accept dst being src.
//   Forward: the first step (below) into scratch, then the 32-point
//     transform of each row r of scratch into column r of dst.
//   Inverse: inverse 32-point transforms of the stride-32 columns of src,
//     result r of column c times conj(twiddle[c*r]) into row c of scratch;
//     inverse 32-point transforms of the columns of scratch, each output
//     times the complex 1/1024 + 0i, back into the same column; then the copy
//     of scratch into dst, skipped when dst starts at scratch.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardDIT1024Mixed32x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT1024Mixed32x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT1024Mixed32x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT1024Mixed32x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// The forward first step: the 32-point transform of each stride-32 column c
// of src, result r times twiddle[c*r] (twiddle[0] included) into
// out[c + 32*r]. Called by the forward codelet after its checks; any of the
// three views shorter than 1024 stops the process.
void stage1ForwardDIT1024Radix32x32Complex64(std::span<Complex64> out, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle);
void stage1ForwardDIT1024Radix32x32Complex128(std::span<Complex128> out, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle);

}  // namespace tessel::kernels
