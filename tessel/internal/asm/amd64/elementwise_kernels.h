#pragma once
// Element-wise kernels over one array, called directly by the FFT core (no
// codelet shape, no result). The caller runs each only where the processor
// has its sets: the multiplies AVX and FMA, the AVX2 scales AVX2, the SSE2
// scales SSE2.
//
// ComplexMulArrayInPlace*: dst[i] = dst[i] * second[i] for every i < the
// length of dst. second may be dst itself (every element squared); any other
// overlap is outside the contract. A second array shorter than dst stops the
// process ("tessel: complex multiply: ..."). Whole vectors (4 single- or 2
// double-precision elements) take the fused product (the cross term
// (s.im*d.im, s.re*d.im) rounded, then one multiply-add per part, s =
// second[i], d = dst[i]); the remaining elements take, in single precision,
// the plain product (four rounded products, then one add-subtract), in double
// precision the fused one again.
//
// Scale*: both parts of every element times factor, one rounded multiply
// each, so a vector body and an element-wise tail agree.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

void ComplexMulArrayInPlaceComplex64AVX2Asm(std::span<Complex64> dst, std::span<const Complex64> second);
void ComplexMulArrayInPlaceComplex128AVX2Asm(std::span<Complex128> dst, std::span<const Complex128> second);

void ScaleComplex64AVX2Asm(std::span<Complex64> x, float factor);
void ScaleComplex128AVX2Asm(std::span<Complex128> x, double factor);
void ScaleComplex64SSE2Asm(std::span<Complex64> x, float factor);
void ScaleComplex128SSE2Asm(std::span<Complex128> x, double factor);

}  // namespace tessel::amd64
