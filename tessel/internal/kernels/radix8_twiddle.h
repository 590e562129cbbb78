#pragma once
// The prepared twiddle table and the first-stage group indices of the radix-8
// transforms (the portable ladder and the SIMD radix-8 drivers share both,
// entry for entry).
//
// For n = 2^d, 8 <= n <= 65536: tail factor t = 1, 2, 4 as d mod 3 = 0, 1, 2,
// and radix-8 length L = n / t. The table holds n + 8 entries, each
// cos(theta) + i sin(theta) with theta = (l * sigma * 2pi) / n, sigma = -1
// forward and +1 inverse:
//   for each radix-8 stage after the first, span f = 64, 512, ... <= L, with
//   m = f / 8: seven blocks of m entries, block b = 1..7, entry j: l = b*j*(n/f)
//   mod n; then, when t > 1, t - 1 blocks of n / t entries, block b, entry j:
//   l = b*j mod n. That fills n - 8 entries; the last 16 are zero.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

// n + 8 for a power of two 8 <= n <= 65536, else 0. Both precisions.
std::int64_t twiddleSizeRadix8(std::int64_t n);

// Clears dst[0 .. n+8) and writes the table above; does nothing for an
// unsupported n or a dst shorter than n + 8.
void prepareTwiddleRadix8Complex64(std::int64_t n, bool inverse, std::span<Complex64> dst);
void prepareTwiddleRadix8Complex128(std::int64_t n, bool inverse, std::span<Complex128> dst);

// n / 8 entries: entry g is the source index of the first of the eight inputs
// of first-stage group g (the others follow at strides of n / 8). Built on the
// first request per length and shared read-only until
// ReleaseRadix8GroupIndices(); empty for an unsupported n.
std::span<const std::int32_t> radix8GroupIndices(std::int64_t n);

// Frees every list built so far; a later request builds its list anew.
// Nothing may still read one.
void ReleaseRadix8GroupIndices();

}  // namespace tessel::kernels
