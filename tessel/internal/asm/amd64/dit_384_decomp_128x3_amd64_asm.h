#pragma once
// The 384-point codelets (3 x 128, kernels/codelets/dit384.h) on the AVX2
// path: they run AVX2 and FMA instructions without testing the processor (the
// "avx2" entries). Their portable twins, the *DIT384MixedPortable* codelets of
// the portable table, give the same bits on any processor.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
