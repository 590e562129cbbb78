#pragma once
// The fixed-size AVX2 codelets of 4 to 64 points, each a forward/inverse pair
// with the codelet shape (dst, src, twiddle, scratch): twiddle is the standard
// table of N forward roots for both directions, the inverse scales by 1/N.
// False, touching nothing, unless src holds exactly N elements and dst,
// twiddle and scratch at least N. Only dst[0..N) is written; scratch only
// where a member says so. Run only where AVX2 and FMA are present.

#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// 4 points, single precision: reads no twiddle entry.
bool ForwardAVX2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// 8 points, radix-2: bit-reversed loads; the quarter turns are products with
// twiddle[2]. Registers only.
bool ForwardAVX2Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// 8 points, radix-4: through the work buffer (scratch[0..8) when in place).
bool ForwardAVX2Size8Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size8Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// 8 points, radix-8: natural-order loads, exact quarter turns. Registers only.
bool ForwardAVX2Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// 16, 32 and 64 points, radix-2, single precision: the 32- and 64-point pairs
// compute in the work buffer (scratch[0..N) when in place).
bool ForwardAVX2Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// 16 points, radix-16 (4 x 4, registers only) and 32 points, radix-32 (4 x 8,
// through scratch[0..32) on every call), single precision.
bool ForwardAVX2Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX2Size32Radix32Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX2Size32Radix32Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);

}  // namespace tessel::amd64
