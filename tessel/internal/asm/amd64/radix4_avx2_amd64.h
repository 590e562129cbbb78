#pragma once
// The AVX2 radix-4 codelets for every power of two n from 16 to 65536 (n is
// the length of src; any other gives false, nothing written). Each hands the
// AVX2 radix-4 kernel the group-index table of n, the radix-4 length, its
// direction, its fused flag and its scale (1 forward, 1/n inverse). twiddle
// must be the prepared table of radix4_avx2_twiddle.h for n and the
// codelet's own direction (n + 4 entries). They run AVX2 (single precision)
// or AVX and FMA instructions without testing the processor: the registry's
// "avx2" level is their gate.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

bool forwardRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch);

bool forwardRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool forwardRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// The group-index table of a power of two n from 16 to 65536: n/4 entries,
// entry g = element 4g of the input permutation (base-4 digit reversal when
// log2 n is even, radix-4-then-2 when odd). Built on the first request for a
// size, once, and kept until ReleaseRadix4GroupIndices(); safe from any
// thread. Callers pass no other n.
std::span<const std::int32_t> radix4GroupIndices(std::int64_t n);

// Frees every table built so far; a later request builds its table anew.
// Nothing may still read one.
void ReleaseRadix4GroupIndices();

}  // namespace tessel::amd64
