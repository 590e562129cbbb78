#pragma once
// The prepared twiddle tables of the AVX2 radix-4 transforms, in portable code.
//
// For a power of two n from 16 to 65536, with c = n when log2 n is even and
// n/2 when odd, the table holds n + 4 elements: for each radix-4 stage of span
// d = 16, 64, ... up to c, starting at index d/4 - 4, three rows of d/4
// entries, row k entry j = W_d^(k*j); then, when c = n/2, the radix-2 row of
// n/2 entries W_n^j from index c - 4. W_d = e^(-2*pi*i/d) forward and
// e^(+2*pi*i/d) inverse. The last 8 elements are zero. Beside them, the
// group-index tables those transforms gather their first stage through.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::kernels {

// The sizes served: the powers of two from 16 to 65536. Tested without a
// population count, which without POPCNT in the baseline is a library call on
// every codelet call.
constexpr bool radix4Serves(std::int64_t n) { return n >= 16 && n <= 65536 && (n & (n - 1)) == 0; }

// n + 4 for a power of two n from 16 to 65536, else 0.
std::int64_t twiddleSizeRadix4AVX2(std::int64_t n);
std::int64_t twiddleSizeRadix4AVX2Complex128(std::int64_t n);

// Writes the table for n and the direction into the first n + 4 elements of
// dst; writes nothing when twiddleSize(n) is 0 or dst is shorter than that.
void prepareTwiddleRadix4AVX2(std::int64_t n, bool inverse, std::span<Complex64> dst);
void prepareTwiddleRadix4AVX2Complex128(std::int64_t n, bool inverse, std::span<Complex128> dst);

// A new 64-byte aligned table of 132 elements: the prepared table for n = 128.
memory::AlignedArray<Complex64> newDIT384Sub128TwiddleC64(bool inverse);
memory::AlignedArray<Complex128> newDIT384Sub128TwiddleC128(bool inverse);

// The group-index table of a power of two n from 16 to 65536: n/4 entries,
// entry g = element 4g of the input permutation (base-4 digit reversal when
// log2 n is even, radix-4-then-2 when odd). Built on the first request for a
// size, once, and kept until ReleaseRadix4GroupIndices(); safe from any
// thread. Callers pass no other n.
std::span<const std::int32_t> radix4GroupIndices(std::int64_t n);

// Frees every table built so far; a later request builds its table anew.
// Nothing may still read one.
void ReleaseRadix4GroupIndices();

}  // namespace tessel::kernels
