#pragma once
// The mixed-radix driver's combine stages of radix 3, 5, 7 and 11 in AVX2
// and FMA. For a stage of n = r*m: for every processed column j,
// x0 = in[j], x_k = in[k*m + j] * tw[k*m + j] (k = 1 .. r-1, the fused
// product with the twiddle as the exchanged value), then the unscaled r-point
// DFT of x0 .. x_{r-1} (e^(-2*pi*i*pk/r) forward, e^(+...) inverse) into
// out[p*m + j]. Processed columns: j < m rounded down to a multiple of 4
// (single precision) or 2 (double precision); the caller finishes the rest.
// Nothing else of any array is read or written. out may be in itself (every
// column is read whole before it is written); any other overlap is outside
// the contract. tw is the stage twiddle table (rows 1 .. r-1 are read).
//
// out, in and tw must each hold at least r*m elements: a shorter one stops
// the process with "tessel: mixed-radix stage: ...". m below 4 (single) or 2
// (double) processes no column.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

void MixedRadixStage3Complex64AVX2Asm(std::span<Complex64> out, std::span<const Complex64> in,
                                      std::span<const Complex64> tw, std::int64_t m, bool inverse);
void MixedRadixStage5Complex64AVX2Asm(std::span<Complex64> out, std::span<const Complex64> in,
                                      std::span<const Complex64> tw, std::int64_t m, bool inverse);
void MixedRadixStage7Complex64AVX2Asm(std::span<Complex64> out, std::span<const Complex64> in,
                                      std::span<const Complex64> tw, std::int64_t m, bool inverse);
void MixedRadixStage11Complex64AVX2Asm(std::span<Complex64> out, std::span<const Complex64> in,
                                       std::span<const Complex64> tw, std::int64_t m, bool inverse);

void MixedRadixStage3Complex128AVX2Asm(std::span<Complex128> out, std::span<const Complex128> in,
                                       std::span<const Complex128> tw, std::int64_t m, bool inverse);
void MixedRadixStage5Complex128AVX2Asm(std::span<Complex128> out, std::span<const Complex128> in,
                                       std::span<const Complex128> tw, std::int64_t m, bool inverse);
void MixedRadixStage7Complex128AVX2Asm(std::span<Complex128> out, std::span<const Complex128> in,
                                       std::span<const Complex128> tw, std::int64_t m, bool inverse);
void MixedRadixStage11Complex128AVX2Asm(std::span<Complex128> out, std::span<const Complex128> in,
                                        std::span<const Complex128> tw, std::int64_t m, bool inverse);

}  // namespace tessel::amd64
