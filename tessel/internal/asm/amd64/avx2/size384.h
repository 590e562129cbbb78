#pragma once
// The helper kernels of the 384-point codelet (3 x 128), AVX2 and FMA. Each
// works on data elements 0 to 383 in place and does nothing when data holds
// fewer than 384.
//
// Radix3Butterflies384*: for j < 128 the radix-3 butterfly on data[j],
// data[j + 128], data[j + 256]: t1 = x1 + x2, t2 = x1 - x2; x0 + t1;
// h = x0 + t1*(-0.5) (product rounded, then the sum); u = (s*t2)*(sqrt(3)/2)
// with s = -i forward, +i inverse as an exact rotation; h + u and h - u.
//
// ApplyTwiddle384* / ApplyConjTwiddle384*: data[128 + j] *= twiddle[j] and
// data[256 + j] *= twiddle[2j] (conjugated twiddles in the Conj kernels),
// each the fused product with the twiddle as the exchanged value: the cross
// term (w.im*x.im, w.re*x.im) rounded, then one multiply-add per part.
// twiddle must hold at least 255 entries (the process stops with "tessel:
// ..." otherwise); it reads entries 0 to 254 only.
//
// The codelet's passes, each the steps named with their operations in their
// order on every element, so the same bits in one pass over the data:
// Forward384Front*(work, src, twiddle): src's forward butterflies, then the
// twiddle step, written to work (work is src itself or does not overlap it).
// Inverse384Back*(dst, work, twiddle, third): the conjugate twiddle step, the
// inverse butterflies and both parts times third, written to dst (dst is
// work itself or does not overlap it). Interleave384*(dst, rows):
// dst[3j + r] = rows[128r + j]; Deinterleave384*(rows, src): rows[128r + j] =
// src[3j + r], for j < 128 and r < 3, between arrays that do not overlap.
// Each does nothing when one of its data arrays holds fewer than 384
// elements, and needs the twiddle length above.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

void Radix3Butterflies384ForwardComplex64Asm(std::span<Complex64> data);
void Radix3Butterflies384InverseComplex64Asm(std::span<Complex64> data);
void ApplyTwiddle384Complex64Asm(std::span<Complex64> data, std::span<const Complex64> twiddle);
void ApplyConjTwiddle384Complex64Asm(std::span<Complex64> data, std::span<const Complex64> twiddle);
void Forward384FrontComplex64Asm(std::span<Complex64> work, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle);
void Inverse384BackComplex64Asm(std::span<Complex64> dst, std::span<const Complex64> work,
                                std::span<const Complex64> twiddle, float third);
void Interleave384Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> rows);
void Deinterleave384Complex64Asm(std::span<Complex64> rows, std::span<const Complex64> src);

void Radix3Butterflies384ForwardComplex128Asm(std::span<Complex128> data);
void Radix3Butterflies384InverseComplex128Asm(std::span<Complex128> data);
void ApplyTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle);
void ApplyConjTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle);
void Forward384FrontComplex128Asm(std::span<Complex128> work, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle);
void Inverse384BackComplex128Asm(std::span<Complex128> dst, std::span<const Complex128> work,
                                 std::span<const Complex128> twiddle, double third);
void Interleave384Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> rows);
void Deinterleave384Complex128Asm(std::span<Complex128> rows, std::span<const Complex128> src);

}  // namespace tessel::amd64
