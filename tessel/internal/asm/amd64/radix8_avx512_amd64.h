#pragma once
// The AVX-512 radix-8 ladder codelets: every power of two n (src's length)
// from 64 (single precision) or 32 (double precision) to 65536, through
// Radix8AVX512Complex64Asm / Radix8AVX512Complex128Asm; views as for the AVX2
// ladder (radix8_avx2_amd64.h). Run only where AVX-512F is present.
// Their Emulated twins, for the tests, are in emulated/avx512_emulated.h.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardRadix8AVX512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix8AVX512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardRadix8AVX512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix8AVX512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
