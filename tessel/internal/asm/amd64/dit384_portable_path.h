#pragma once
// The 384-point codelet's steps in portable code, each giving the bits of its
// AVX2 counterpart (tessel/internal/asm/amd64/avx2/size384.h and the AVX2
// radix-4 kernel at 128 points): the same operations in the same order, with
// std::fma wherever the vector code fuses. The generic registry entries run
// these, so a processor without AVX2 and FMA computes the same transform.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// As Radix3Butterflies384{Forward,Inverse}*Asm: elements 0 to 383 in place,
// nothing when data holds fewer than 384.
template <typename C>
void radix3Butterflies384Portable(std::span<C> data, bool inverse);

// As ApplyTwiddle384*Asm / ApplyConjTwiddle384*Asm (twiddle: at least 255).
template <typename C>
void applyTwiddle384Portable(std::span<C> data, std::span<const C> twiddle, bool conjugate);

// The AVX2 radix-4 codelets at 128 points, fused or not (the same numbers):
// forward, or inverse with its 1/128, out of place, dst and src distinct
// arrays of 128 elements, twiddle the prepared table of 132. False, writing
// nothing, when a view is shorter than that.
template <typename C>
bool radix4Transform128Portable(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, bool inverse);

// The 384-point codelets of kernels/dit384_decomposition.h over these steps:
// the bits of forwardDIT384MixedComplex64 and its twins (avx2/codelets.h),
// with the same arguments, refusals and buffers, on any processor.
TESSEL_DECLARE_ENTRY(Complex64, forwardDIT384MixedPortableComplex64, inverseDIT384MixedPortableComplex64)
TESSEL_DECLARE_ENTRY(Complex128, forwardDIT384MixedPortableComplex128, inverseDIT384MixedPortableComplex128)

}  // namespace tessel::amd64
