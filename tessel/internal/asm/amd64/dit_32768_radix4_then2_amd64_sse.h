#pragma once
// The 32768-point SSE radix-4-then-2 codelets (CodeletFunc): each passes its
// four views and the core's radix-4-then-2 order bitrevSize32768Radix4Then2
// (tessel/internal/kernels/permutation_tables.h) to its kernel and returns
// the kernel's answer. Single precision needs SSE3, double precision SSE2.
// Before the core's tables are built the order is empty and they answer
// false.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardDIT32768Radix4Then2SSE3Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseDIT32768Radix4Then2SSE3Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardDIT32768Radix4Then2SSE2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseDIT32768Radix4Then2SSE2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::amd64
