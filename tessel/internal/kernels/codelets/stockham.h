#pragma once
// A forward-only, self-sorting radix-2 (Stockham) transform for any power of
// two n = length of src, unscaled, result in natural order. Each stage reads
// contiguous blocks and writes two contiguous halves, ping-ponging between
// dst and scratch. It reads the plain forward table, entries below n/2 only.
// In place means dst starts at src, whatever dst's length: the first stage
// then writes scratch, and only dst[0 .. n) is written. Offered as the values
// ForwardStockhamComplex64/128; no registry entry carries it.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool forwardStockhamComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                              std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardStockhamComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch);

inline constexpr CodeletFunc<Complex64> ForwardStockhamComplex64 = &forwardStockhamComplex64;
inline constexpr CodeletFunc<Complex128> ForwardStockhamComplex128 = &forwardStockhamComplex128;

}  // namespace tessel::kernels
