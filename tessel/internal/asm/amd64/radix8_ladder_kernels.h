#pragma once
// The radix-8 ladder kernels: one decimation-in-time transform for every
// power of two n (the length of src) from 32 (64 for the AVX-512
// single-precision kernel) to 65536. A first radix-8 stage reads src through
// the group-index table and scales; radix-8 stages follow over the radix-8
// length c (n, n/2 or n/4); a radix-2 (c = n/2) or radix-4 (c = n/4) stage
// joins the parts. The drivers of avx2/codelets.h and avx512/codelets.h give
// them the codelet shape; the AVX-512 kernels are declared there too.
//
// groupIndex: tessel::kernels::radix8GroupIndices(n); twiddle: the prepared
// table of tessel/internal/kernels/radix8_twiddle.h for n and the direction
// (the kernels never conjugate); scale multiplies every output of the first
// stage (1/n for the inverse). False, writing nothing, unless, in this order,
// n is at least the minimum, dst and scratch hold at least n, twiddle at least
// n + 8 and groupIndex at least n/8. In place (dst and src the same array) the
// work runs in scratch and is copied out; otherwise scratch is never touched.
//
// Every kernel runs the same operations in the same order on every element,
// so all of them give the same numbers for one precision. Instruction sets:
// AVX2 single AVX2 (gathers) and FMA, AVX2 double AVX and FMA, AVX-512
// AVX-512F. None tests the processor. The tests' emulated AVX-512 kernels
// (tessel::amd64::emulated, avx512/codelets.h) run the AVX-512 body on pairs
// of AVX2 vectors (AVX2 and FMA): the native results, bit for bit, without
// AVX-512.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex,
                        std::int64_t radix8Length, bool inverse, float scale);
bool Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix8Length, bool inverse,
                         double scale);

}  // namespace tessel::amd64
