#pragma once
// Split-radix codelets for any power-of-two n = length of src: recursive
// decimation in time into the even-indexed half and the two quarters of
// inputs = 1 and = 3 mod 4. They read the plain forward table of roots and
// take its stride from its length: a table of M = b*n roots of M points is
// read at stride b (the table of n roots gives b = 1). The inverse conjugates
// the roots and scales by 1/n while writing dst.
//
// In place means dst starts at src, whatever dst's length: the work then goes
// through scratch and only dst[0 .. n) is written. Out of place, scratch is
// not touched at all. n = 0 answers true and touches nothing.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

bool ForwardSplitRadixComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSplitRadixComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSplitRadixComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSplitRadixComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

}  // namespace tessel::kernels
