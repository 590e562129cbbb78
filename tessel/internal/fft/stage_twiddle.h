#pragma once
// The twiddles of one combine stage of length n and radix r, laid out like
// the stage's data: r rows of m = n/r entries, entry j*m + k = W^(j*k) with
// W^e = e^(-2*pi*i*e/n), rows 1 .. r-1 conjugated for the inverse, row 0
// exactly 1 + 0i. Built once per (n, radix, direction) and shared until
// ReleaseStageTwiddles(); look-ups take no lock and allocate nothing.

#include <compare>
#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft {

struct stageTwiddleKey {
  std::int64_t n = 0;
  std::int64_t radix = 0;
  bool inverse = false;
  friend auto operator<=>(const stageTwiddleKey&, const stageTwiddleKey&) = default;
};

// Whether a stage of this length and radix takes the stage-twiddle form: at
// least 64 twiddled entries (n - n/radix) and radix 2, 3, 4, 5, 8 or 11, or
// radix 7 with m >= 4 on a processor whose stage kernels run (AVX2 and FMA).
// Radix 0 stops the process.
bool mixedRadixStageVectorizable(std::int64_t n, std::int64_t radix);

// The stage table for (n, radix, inverse), or an empty view unless n > 0,
// twiddleStride > 0, twiddleCount = n * twiddleStride and the stage is
// vectorisable. The table is computed from n's own roots, never from the
// driver's shared table.
std::span<const Complex64> stageTwiddle64(std::int64_t n, std::int64_t radix, std::int64_t twiddleStride,
                                          std::int64_t twiddleCount, bool inverse);
std::span<const Complex128> stageTwiddle128(std::int64_t n, std::int64_t radix, std::int64_t twiddleStride,
                                            std::int64_t twiddleCount, bool inverse);

// Frees every stage table; a later request builds its table anew. Nothing
// may still read one.
void ReleaseStageTwiddles();

}  // namespace tessel::fft
