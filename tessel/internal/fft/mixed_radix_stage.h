#pragma once
// One combine stage in the stage-twiddle form: `in` holds the r sub-transform
// results of length m one after another (sub-transform j in in[j*m ..
// j*m + m - 1]), `table` is the stage table of stage_twiddle.h, and the stage
// writes dst[k + q*m] = y_q, the radix-r butterfly of x_j = in[k + j*m] *
// table[k + j*m], for every column k < m. dst and in do not overlap. Views
// shorter than the stage reads or writes stop the process.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft {

// The whole stage of length n = radix * m: the vector kernel where it runs,
// else the element-wise product of rows 1 .. r-1 (overwriting in[m .. n))
// followed by one butterfly per column. A radix outside 2, 3, 4, 5, 7, 8 and
// 11 stops the process after that product.
void mixedRadixStageComplex64(std::span<Complex64> dst, std::span<Complex64> in, std::span<const Complex64> table,
                              std::int64_t n, std::int64_t m, std::int64_t radix, bool inverse);
void mixedRadixStageComplex128(std::span<Complex128> dst, std::span<Complex128> in,
                               std::span<const Complex128> table, std::int64_t n, std::int64_t m,
                               std::int64_t radix, bool inverse);

// The stage through the AVX2 kernel of radix 3, 5, 7 or 11 (columns up to m
// rounded down to a multiple of 4 single, 2 double) and the scalar tail for
// the rest; `in` stays unchanged. False, doing nothing, for another radix,
// for m <= 3, for views shorter than the stage, or where the kernels cannot
// run (no AVX2 and FMA).
bool mixedRadixStageAsm64(std::span<Complex64> dst, std::span<const Complex64> in, std::span<const Complex64> table,
                          std::int64_t n, std::int64_t m, std::int64_t radix, bool inverse);
bool mixedRadixStageAsm128(std::span<Complex128> dst, std::span<const Complex128> in,
                           std::span<const Complex128> table, std::int64_t n, std::int64_t m, std::int64_t radix,
                           bool inverse);

// Columns start .. m-1 of a radix-3, 5, 7 or 11 stage in scalar code, each
// twiddle product (ac - bd) + i(ad + bc) rounded operation by operation; any
// other radix does nothing.
void mixedRadixStageTail64(std::span<Complex64> dst, std::span<const Complex64> in, std::span<const Complex64> table,
                           std::int64_t m, std::int64_t radix, bool inverse, std::int64_t start);
void mixedRadixStageTail128(std::span<Complex128> dst, std::span<const Complex128> in,
                            std::span<const Complex128> table, std::int64_t m, std::int64_t radix, bool inverse,
                            std::int64_t start);

}  // namespace tessel::fft
