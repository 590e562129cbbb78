#pragma once
// The size adapters of the AVX-512 radix-2 kernel: for src of 1024, 4096,
// 8192 or 16384 elements they pass that size's bit-reversal table
// (tessel/internal/kernels/permutation_tables.h) to the kernel; any other
// length gives false, touching nothing. twiddle is the standard table of
// the size (forward roots) for both directions. The tests' Emulated pair is
// in emulated/avx512_emulated.h.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardAVX512Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseAVX512Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);

}  // namespace tessel::amd64
