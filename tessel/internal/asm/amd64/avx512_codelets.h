#pragma once
// The AVX-512 fixed-size codelets of 4 to 256 points and the AVX-512 radix-2
// kernel. Every codelet has the codelet shape (dst, src, twiddle, scratch):
// twiddle is the standard table of N forward roots for both directions, the
// inverse scales by 1/N; false, touching nothing, unless src holds exactly N
// elements and dst, twiddle and scratch at least N. Only dst[0..N) is
// written, and scratch only where a member says so.
//
// Each is written once over the vector layer's 512-bit names; these are the
// native builds (AVX-512F, run only where the processor has it). The tests'
// AVX512Emulated twins are the same sources built on AVX2 and FMA
// (avx512_backend.h, emulated/avx512_emulated.h). None tests the processor.
// The rotation tables must be built first (InitializeAVX512CodeletTables,
// avx512_codelet_tables.h).

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// Single precision, registers only, scratch never touched. 8 points radix-8
// and 16 points radix-16 read no twiddle entry; 32 points radix-4-then-2 reads
// entries 0-15 and 18; both 64-point pairs entries 8 and 24 and give the same
// bits.
bool ForwardAVX512Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Single precision, 128 points radix-8-then-2: registers only, reads twiddle
// entries 0-63. 256 points: works in dst, or in scratch when dst is src
// (scratch then keeps the first half's transform and the odd inputs in
// bit-reversed order); reads twiddle entries 0-127.
bool ForwardAVX512Size128Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size128Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardAVX512Size256Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseAVX512Size256Radix8Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Double precision, registers only, scratch never touched. 4, 8 and 64 points
// read no twiddle entry; 16 points entries 0-4, 6 and 9; 32 points 0-15
// and 18.
bool ForwardAVX512Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardAVX512Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardAVX512Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardAVX512Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardAVX512Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// Double precision, 128 points radix-4-then-2: works in dst, or in scratch
// when dst is src (scratch then keeps the odd samples and the first half's
// transform); reads no twiddle entry.
bool ForwardAVX512Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseAVX512Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// The radix-2 kernel of any power of two n from 16 (src's length), single
// precision, given a bit-reversal table of at least n entries (entry i: the
// source index of position i). n = 0: true, nothing written; dst, twiddle,
// scratch and the table must hold at least n; n = 1: dst[0] = src[0] (also
// for the inverse); other n not a power of two of at least 16: false. Works
// in dst, or in scratch when dst is src (scratch then keeps the unscaled
// result); reads twiddle entries 0 .. n/2 - 1; the table's contents are not
// checked.
bool ForwardAVX512Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                               std::span<const std::int64_t> bitrev);
bool InverseAVX512Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                               std::span<const std::int64_t> bitrev);

}  // namespace tessel::amd64
