#pragma once
// The generic AVX2 radix-4 kernels: one transform for every power of two n
// (the length of src) from 16 to 65536, radix-4 stages over the radix-4
// length c (n, or n/2 followed by one radix-2 stage). The drivers of the
// codelet table (codelets.h) give them the codelet shape.
//
// groupIndex: entry g is element 4g of the input permutation of n; twiddle:
// the prepared table of tessel/internal/kernels/radix4_avx2_twiddle.h for n
// and the direction; scale multiplies every output (1/n for the inverse).
// False, writing nothing, unless n >= 16, dst and scratch hold at least n,
// twiddle at least n + 4 and groupIndex at least n/4. The fused flag joins the
// last radix-4 stage with the radix-2 stage where both exist (single
// precision from n = 128, double from n = 32): the same numbers in one pass
// less. In place (dst and src the same array) the work goes through scratch;
// otherwise scratch is never touched.
//
// Single precision needs AVX2 and FMA, double precision AVX and FMA; neither
// tests the processor.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"

namespace tessel::amd64 {

bool Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex,
                        std::int64_t radix4Length, bool inverse, bool fused, float scale);
bool Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix4Length, bool inverse, bool fused,
                         double scale);

// The sizes served and their group-index tables, built by the portable
// package beside the prepared twiddle tables.
using kernels::radix4GroupIndices;
using kernels::radix4Serves;

}  // namespace tessel::amd64
