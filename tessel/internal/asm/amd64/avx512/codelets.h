#pragma once
// The AVX-512 codelets: the fixed-size codelets of 4 to 256 points, the
// radix-2 kernel's size adapters and the radix-8 ladder drivers, as one table
// (fftypes/codelet_table.h) in registering order, and the kernels the
// adapters and drivers call.
//
// Every codelet has the codelet shape (dst, src, twiddle, scratch). A
// fixed-size codelet takes the standard table of N forward roots for both
// directions, the inverse scales by 1/N; false, touching nothing, unless src
// holds exactly N elements and dst, twiddle and scratch at least N. Only
// dst[0..N) is written, and scratch only where a member says so:
// - single precision, registers only, scratch never touched: 8 points
//   radix-8 and 16 points radix-16 read no twiddle entry; 32 points
//   radix-4-then-2 reads entries 0-15 and 18; both 64-point pairs entries 8
//   and 24 and give the same bits; 128 points radix-8-then-2 entries 0-63;
// - single precision, 256 points: works in dst, or in scratch when dst is src
//   (scratch then keeps the first half's transform and the odd inputs in
//   bit-reversed order); reads twiddle entries 0-127;
// - double precision, registers only, scratch never touched: 4, 8 and 64
//   points read no twiddle entry; 16 points entries 0-4, 6 and 9; 32 points
//   0-15 and 18;
// - double precision, 128 points radix-4-then-2: works in dst, or in scratch
//   when dst is src (scratch then keeps the odd samples and the first half's
//   transform); reads no twiddle entry.
// The radix-2 adapters serve src of 1024, 4096, 8192 or 16384 elements with
// that size's bit-reversal table (kernels/permutation_tables.h) and give
// false, touching nothing, for any other length; twiddle is the standard
// table of the size. The single-precision adapter rows rank among the AVX2
// entries (below their priorities) and still run only where the processor
// has AVX-512. The ladder drivers serve every power of two n (src's length)
// from 64 (single precision) or 32 (double precision) to 65536 through the
// ladder kernels (radix8_ladder_kernels.h, radix8_ladder_driver.h): twiddle
// is the prepared radix-8 table of n + 8 entries (kernels/radix8_twiddle.h),
// scratch at least n; in place the work goes through scratch.
//
// Each is written once over the vector layer's 512-bit names and compiled
// twice from codelets.cpp: natively here (AVX-512F, run only where the
// processor has it, none tests it), and on the emulated backend into the
// test-only library of emulated/, whose twins of every entry and kernel
// below carry the same names in tessel::amd64::emulated and give the native
// bits on any processor with AVX2 and FMA. The rotation tables must be built
// first (InitializeAVX512CodeletTables, codelet_tables.h).

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"

// clang-format off
#define TESSEL_AVX512_CODELETS(CODELET, ENTRY, ROW)                                                               \
  ENTRY(Complex64, forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64, radix2Adapter)                     \
  ROW(Complex64, 1024, "dit1024_radix2_avx512", 10, DIT, Standard, AVX2,                                          \
      forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64)                                                 \
  ROW(Complex64, 4096, "dit4096_radix2_avx512", 10, DIT, Standard, AVX2,                                          \
      forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64)                                                 \
  ROW(Complex64, 8192, "dit8192_radix2_avx512", 10, DIT, Standard, AVX2,                                          \
      forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64)                                                 \
  ROW(Complex64, 16384, "dit16384_radix2_avx512", 10, DIT, Standard, AVX2,                                        \
      forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64)                                                 \
  CODELET(Complex64, 8, "dit8_radix8_avx512", 9, Core, Standard, Generic,                                         \
          ForwardAVX512Size8Radix8Complex64Asm, InverseAVX512Size8Radix8Complex64Asm, size8Radix8Complex64)       \
  CODELET(Complex64, 16, "dit16_radix16_avx512", 50, DIT, Standard, Generic,                                      \
          ForwardAVX512Size16Radix16Complex64Asm, InverseAVX512Size16Radix16Complex64Asm, size16Radix16Complex64) \
  CODELET(Complex64, 32, "dit32_radix4_then2_avx512", 22, DIT, Standard, Generic,                                 \
          ForwardAVX512Size32Radix4Then2Complex64Asm, InverseAVX512Size32Radix4Then2Complex64Asm,                 \
          size32Radix4Then2Complex64)                                                                             \
  CODELET(Complex64, 64, "dit64_radix2_avx512", 30, DIT, Standard, Generic,                                       \
          ForwardAVX512Size64Radix2Complex64Asm, InverseAVX512Size64Radix2Complex64Asm,                           \
          size64Complex64, EightPoint::Radix2)                                                                    \
  CODELET(Complex64, 64, "dit64_radix4_avx512", 25, DIT, Standard, Generic,                                       \
          ForwardAVX512Size64Radix4Complex64Asm, InverseAVX512Size64Radix4Complex64Asm,                           \
          size64Complex64, EightPoint::Radix4)                                                                    \
  CODELET(Complex64, 128, "dit128_radix8_then2_avx512", 30, DIT, Standard, Generic,                               \
          ForwardAVX512Size128Radix8Then2Complex64Asm, InverseAVX512Size128Radix8Then2Complex64Asm,               \
          size128Radix8Then2)                                                                                     \
  CODELET(Complex64, 256, "dit256_radix8_then2_avx512", 30, DIT, Standard, Generic,                               \
          ForwardAVX512Size256Radix8Then2Complex64Asm, InverseAVX512Size256Radix8Then2Complex64Asm,               \
          size256Radix8Then2)                                                                                     \
  ENTRY(Complex64, forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, ladderDriver)                      \
  TESSEL_AVX512_LADDER_ROWS(ROW, Complex64, forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64)           \
  CODELET(Complex128, 4, "dit4_radix4_avx512", -1, Core, Standard, Generic,                                       \
          ForwardAVX512Size4Radix4Complex128Asm, InverseAVX512Size4Radix4Complex128Asm, size4Radix4Complex128)    \
  CODELET(Complex128, 8, "dit8_radix8_avx512", 10, Core, Standard, Generic,                                       \
          ForwardAVX512Size8Radix8Complex128Asm, InverseAVX512Size8Radix8Complex128Asm, size8Radix8Complex128)    \
  CODELET(Complex128, 16, "dit16_radix4_avx512", 30, DIT, Standard, Generic,                                      \
          ForwardAVX512Size16Radix4Complex128Asm, InverseAVX512Size16Radix4Complex128Asm, size16Radix4Complex128) \
  CODELET(Complex128, 32, "dit32_radix4_then2_avx512", 22, DIT, Standard, Generic,                                \
          ForwardAVX512Size32Radix4Then2Complex128Asm, InverseAVX512Size32Radix4Then2Complex128Asm,               \
          size32Radix4Then2Complex128)                                                                            \
  CODELET(Complex128, 64, "dit64_radix4_avx512", 25, DIT, Standard, Generic,                                      \
          ForwardAVX512Size64Radix4Complex128Asm, InverseAVX512Size64Radix4Complex128Asm, size64Radix4Complex128) \
  CODELET(Complex128, 128, "dit128_radix4_then2_avx512", 25, DIT, Standard, Generic,                              \
          ForwardAVX512Size128Radix4Then2Complex128Asm, InverseAVX512Size128Radix4Then2Complex128Asm,             \
          size128Radix4Then2Complex128)                                                                           \
  ENTRY(Complex128, forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, ladderDriver)                   \
  TESSEL_AVX512_LADDER_ROWS(ROW, Complex128, forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128)

// A ladder driver's rows, 256 to 32768 points.
#define TESSEL_AVX512_LADDER_ROWS(ROW, C, Forward, Inverse)                             \
  ROW(C, 256, "dit256_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)     \
  ROW(C, 512, "dit512_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)     \
  ROW(C, 1024, "dit1024_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)   \
  ROW(C, 2048, "dit2048_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)   \
  ROW(C, 4096, "dit4096_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)   \
  ROW(C, 8192, "dit8192_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)   \
  ROW(C, 16384, "dit16384_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse) \
  ROW(C, 32768, "dit32768_radix8ladder_avx512", 50, DIT, Radix8, Generic, Forward, Inverse)
// clang-format on

// The table's entries, and the kernels that are no codelets:
// - the radix-2 kernel of any power of two n from 16 (src's length), single
//   precision, given a bit-reversal table of at least n entries (entry i: the
//   source index of position i). n = 0: true, nothing written; dst, twiddle,
//   scratch and the table must hold at least n; n = 1: dst[0] = src[0] (also
//   for the inverse); other n not a power of two of at least 16: false. Works
//   in dst, or in scratch when dst is src (scratch then keeps the unscaled
//   result); reads twiddle entries 0 .. n/2 - 1; the table's contents are
//   not checked;
// - the radix-8 ladder kernels, with the contract of radix8_ladder_kernels.h.
#define TESSEL_AVX512_DECLARATIONS                                                                            \
  TESSEL_DECLARE_ENTRIES(TESSEL_AVX512_CODELETS)                                                              \
  bool ForwardAVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> bitrev);     \
  bool InverseAVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> bitrev);     \
  bool Radix8AVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int32_t> groupIndex,   \
                                std::int64_t radix8Length, bool inverse, float scale);                        \
  bool Radix8AVX512Complex128Asm(TESSEL_CODELET_PARAMS(Complex128), std::span<const std::int32_t> groupIndex, \
                                 std::int64_t radix8Length, bool inverse, double scale);

namespace tessel::amd64 {

TESSEL_AVX512_DECLARATIONS

// The emulated twins, a test fixture: defined only in the test-only library
// tessel_amd64_avx512_emulated, which only test binaries link.
namespace emulated {
TESSEL_AVX512_DECLARATIONS
}  // namespace emulated

}  // namespace tessel::amd64
