#pragma once
// Element-wise operations on complex arrays, each with a vector kernel chosen
// by the processor's features and the array's length, and a portable loop:
// the in-place product of two arrays (the stage twiddles of a combine stage)
// and the in-place scaling by a real factor (undoing a codelet's 1/n). None
// allocates; they write only dst or x.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft {

// dst[i] = dst[i] * src[i] for i < dst.size(): the kernel's fused products
// from 4 (single) or 2 (double) elements on where the processor has AVX2 and
// FMA, else (ac - bd) + i(ad + bc), each operation rounded on its own. A src
// shorter than dst stops the process.
void ComplexMulArrayInPlaceComplex64(std::span<Complex64> dst, std::span<const Complex64> src);
void ComplexMulArrayInPlaceComplex128(std::span<Complex128> dst, std::span<const Complex128> src);

// The same through the AVX2 kernel only: false, doing nothing, when the array
// is too short for it or the processor cannot run it.
bool complexMulArrayInPlaceComplex64SIMD(std::span<Complex64> dst, std::span<const Complex64> src);
bool complexMulArrayInPlaceComplex128SIMD(std::span<Complex128> dst, std::span<const Complex128> src);

// x[i] = x[i] * factor; a factor of exactly 1 leaves x untouched. The double
// loop multiplies by the complex factor + 0i, so an infinite or NaN part
// makes the other part NaN; every other path scales each part alone.
void ScaleComplex64InPlace(std::span<Complex64> x, float factor);
void ScaleComplex128InPlace(std::span<Complex128> x, double factor);

// The same through the AVX2 kernel (from 4 single or 2 double elements) or
// else the SSE2 kernel; false when the record says ForceGeneric or the
// processor has neither. An empty x answers true.
bool scaleComplex64SIMD(std::span<Complex64> x, float factor);
bool scaleComplex128SIMD(std::span<Complex128> x, double factor);

}  // namespace tessel::fft
