#pragma once
// The AVX2 radix-8 ladder codelets: every power of two n (src's length) from
// 32 to 65536, through Radix8Complex64Asm / Radix8Complex128Asm. twiddle is
// the prepared radix-8 table of n + 8 entries for n and the direction
// (tessel/internal/kernels/radix8_twiddle.h), scratch at least n; in place
// the work goes through scratch. False, touching nothing, for any other size
// or a view too short. Run only where AVX2 and FMA are present.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardRadix8AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix8AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardRadix8AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix8AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
