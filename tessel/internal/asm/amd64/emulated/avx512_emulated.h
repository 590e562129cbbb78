/*
 * Declares entries in two shapes. Codelets, radix-8 drivers and radix-2 adapters take four spans,
 * while the kernels beneath the drivers and adapters also take an index table and, for radix-8, a
 * length, a direction and a scale. A test can therefore run a kernel directly with its own table
 * or go through the four-span entry that supplies one. The caller must first make sure that the
 * processor has AVX2 and FMA, and should read the bool result before it compares dst.
 */
#pragma once
// The emulated AVX-512 entries, a test fixture: the AVX-512 kernels and
// drivers compiled a second time on the emulated backend (pairs of AVX2
// vectors, AVX2 and FMA), each the twin of the native entry without
// "Emulated" in its name, with its contract (avx512_codelets.h,
// radix8_ladder_kernels.h, radix8_avx512_amd64.h, dit_avx512_amd64.h) and its
// bits. Defined in the test-only library tessel_amd64_emulated, which only
// test binaries link; nothing registers them and none tests the processor.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// The fixed-size codelets and the single-precision radix-2 kernel.
bool ForwardAVX512EmulatedSize8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// Forward and inverse share one signature, so a single function-pointer type holds both; swapping
// them compiles, and only the results would show it.
bool InverseAVX512EmulatedSize8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// Sixteen single-precision elements fill two emulated vectors, that is, four AVX2 halves.
bool ForwardAVX512EmulatedSize16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512EmulatedSize16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// 32 is not a power of four: 4 * 4 * 2 needs the closing factor of two.
bool ForwardAVX512EmulatedSize32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                        std::span<const Complex64> twiddle,
                                                        std::span<Complex64> scratch);
// Parameter types are part of a C++ function's identity. If the definition's list changes and this
// one does not, the two become different overloads and a test calling this one fails to link.
bool InverseAVX512EmulatedSize32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                        std::span<const Complex64> twiddle,
                                                        std::span<Complex64> scratch);
// Size 64 comes in two factorizations, 2^6 here and 4^3 in the Radix4 pair. They may round
// differently, so bits should be compared with the native twin of the same factorization, not
// across the pairs.
bool ForwardAVX512EmulatedSize64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512EmulatedSize64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512EmulatedSize64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512EmulatedSize64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// 128 lies between the powers 64 and 512 of eight, so two factors of eight leave one factor of
// two.
bool ForwardAVX512EmulatedSize128Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                         std::span<const Complex64> twiddle,
                                                         std::span<Complex64> scratch);
bool InverseAVX512EmulatedSize128Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                         std::span<const Complex64> twiddle,
                                                         std::span<Complex64> scratch);
// Two factors of eight leave 256 / 64 = 4 here, twice what they leave at size 128.
bool ForwardAVX512EmulatedSize256Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                         std::span<const Complex64> twiddle,
                                                         std::span<Complex64> scratch);
bool InverseAVX512EmulatedSize256Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                         std::span<const Complex64> twiddle,
                                                         std::span<Complex64> scratch);
// Four double-precision elements fill one emulated vector, F64x8 having kComplex = 4; in single
// precision one vector takes eight.
bool ForwardAVX512EmulatedSize4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// At this size the data spans two vectors, where the Complex64 codelet of size 8 needs one, so the
// movement between slots cannot be the same in both precisions.
bool ForwardAVX512EmulatedSize8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardAVX512EmulatedSize16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// The factors are again 4 * 4 * 2, but the 32 elements take eight vectors here against four in
// single precision.
bool ForwardAVX512EmulatedSize32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                         std::span<const Complex128> twiddle,
                                                         std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                         std::span<const Complex128> twiddle,
                                                         std::span<Complex128> scratch);
// 64 elements of 16 bytes are 1024 bytes: sixteen emulated vectors, or thirty-two AVX2 halves.
bool ForwardAVX512EmulatedSize64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch);
// The product is 4 * 4 * 4 * 2, one factor of four more than at size 32.
bool ForwardAVX512EmulatedSize128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                          std::span<const Complex128> twiddle,
                                                          std::span<Complex128> scratch);
bool InverseAVX512EmulatedSize128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                          std::span<const Complex128> twiddle,
                                                          std::span<Complex128> scratch);
// The bitrev table must belong to the length of src: with ten index bits for 1024 points, index 1
// pairs with 512, but with twelve bits for 4096 it pairs with 2048.
bool ForwardAVX512EmulatedComplex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                       std::span<const std::int64_t> bitrev);
// Takes the same bitrev table and the same forward roots as the forward kernel; the caller must
// not conjugate twiddle for the inverse.
bool InverseAVX512EmulatedComplex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                       std::span<const std::int64_t> bitrev);

// The radix-8 ladder kernels and their codelet-shaped drivers.
bool Radix8AVX512EmulatedComplex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                      std::span<const std::int32_t> groupIndex, std::int64_t radix8Length, bool inverse,
                                      float scale);
// One entry serves both directions through the inverse flag. Here scale is a double, and
// groupIndex holds 32-bit values, so a 64-bit bitrev table cannot be passed by mistake.
bool Radix8AVX512EmulatedComplex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                       std::span<const std::int32_t> groupIndex, std::int64_t radix8Length,
                                       bool inverse, double scale);
// Has no parameter for groupIndex, radix8Length, inverse or scale, so the driver has to settle
// these itself before the kernel can run.
bool forwardRadix8AVX512EmulatedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool inverseRadix8AVX512EmulatedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool forwardRadix8AVX512EmulatedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool inverseRadix8AVX512EmulatedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// The radix-2 kernel's size adapters.
bool forwardAVX512EmulatedRadix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
// Serves the lengths 1024, 4096, 8192 and 16384. For another, such as 2048, it returns false and
// leaves dst as it was, so comparing dst then would only test old contents.
bool inverseAVX512EmulatedRadix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);

}  // namespace tessel::amd64
