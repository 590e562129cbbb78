#pragma once
// The AVX2 backend's codelets, one table (fftypes/codelet_table.h) in
// registering order: the entries below, their registry rows, and the tests'
// and benchmarks' member lists all come from it. Every entry has the codelet
// shape (dst, src, twiddle, scratch), runs AVX2 (or AVX) and FMA instructions
// without testing the processor (the registry's "avx2" level is its gate),
// and answers false, touching nothing, when it refuses its arguments.
//
// Fixed-size codelets of 4 to 64 points (the *Asm pairs): twiddle is the
// standard table of N forward roots for both directions, the inverse scales
// by 1/N. False unless src holds exactly N elements and dst, twiddle and
// scratch at least N. Only dst[0..N) is written; scratch only where a member
// says so (small_codelets_body.h, radix2_body.h, four_step_body.h).
//
// The radix-4 drivers (forwardRadix4AVX2*): every power of two n (src's
// length) from 16 to 65536, any other n refused. Each hands the radix-4
// kernel (radix4.h) the group-index table of n, the radix-4 length, its
// direction, its fused flag and its scale (1 forward, 1/n inverse). twiddle
// is the prepared table of kernels/radix4_avx2_twiddle.h for n and the
// driver's own direction (n + 4 entries).
//
// The radix-8 ladder drivers (forwardRadix8AVX2*): every power of two n from
// 32 to 65536 through the radix-8 ladder kernels (radix8_ladder_kernels.h);
// twiddle is the prepared radix-8 table of n + 8 entries for n and the
// direction (kernels/radix8_twiddle.h), scratch at least n; in place the
// work goes through scratch.
//
// The 384-point codelets (*DIT384Mixed*): the decomposition of
// kernels/dit384_decomposition.h (3 x 128) over the helper kernels of
// size384.h and the fused radix-4 drivers. twiddle is the standard forward
// table of 384 (entries 0 to 254 are read). False unless dst, src, twiddle
// and scratch each hold at least 384 elements, or before
// kernels::InitializePrecomputedTables() has run; only dst[0..384) is
// written. The inverse is scaled by 1/128 in its sub-transforms and then by
// 1/3. A call allocates nothing after the calling thread's first and takes
// no lock. Their portable twin, bit for bit, is the generic entry.
//
// In the double registry the 4-point entry is the portable codelet at the
// avx2 level.

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/codelets/codelets.h"

#define TESSEL_AVX2_CODELETS(CODELET, ENTRY, ROW)                                                                     \
  CODELET(Complex64, 4, "dit4_radix4_avx2", 5, DIT, Standard, Generic, ForwardAVX2Size4Radix4Complex64Asm,            \
          InverseAVX2Size4Radix4Complex64Asm, size4Radix4)                                                            \
  CODELET(Complex64, 8, "dit8_radix2_avx2", 12, DIT, Standard, Generic, ForwardAVX2Size8Radix2Complex64Asm,           \
          InverseAVX2Size8Radix2Complex64Asm, size8Radix2)                                                            \
  CODELET(Complex64, 8, "dit8_radix4_avx2", 10, DIT, Standard, Generic, ForwardAVX2Size8Radix4Complex64Asm,           \
          InverseAVX2Size8Radix4Complex64Asm, size8Radix4)                                                            \
  CODELET(Complex64, 8, "dit8_radix8_avx2", 11, Core, Standard, Generic, ForwardAVX2Size8Radix8Complex64Asm,          \
          InverseAVX2Size8Radix8Complex64Asm, size8Radix8)                                                            \
  CODELET(Complex64, 16, "dit16_radix2_avx2", 55, DIT, Standard, Generic, ForwardAVX2Size16Radix2Complex64Asm,        \
          InverseAVX2Size16Radix2Complex64Asm, radix2Codelet, 16)                                                     \
  CODELET(Complex64, 16, "dit16_radix16_avx2", 50, DIT, Standard, Generic, ForwardAVX2Size16Radix16Complex64Asm,      \
          InverseAVX2Size16Radix16Complex64Asm, size16Radix16)                                                        \
  CODELET(Complex64, 32, "dit32_radix32_avx2", 25, Core, Standard, Generic, ForwardAVX2Size32Radix32Complex64Asm,     \
          InverseAVX2Size32Radix32Complex64Asm, size32Radix32)                                                        \
  CODELET(Complex64, 32, "dit32_radix2_avx2", 30, DIT, Standard, Generic, ForwardAVX2Size32Radix2Complex64Asm,        \
          InverseAVX2Size32Radix2Complex64Asm, radix2Codelet, 32)                                                     \
  CODELET(Complex64, 64, "dit64_radix2_avx2", 26, DIT, Standard, Generic, ForwardAVX2Size64Radix2Complex64Asm,        \
          InverseAVX2Size64Radix2Complex64Asm, radix2Codelet, 64)                                                     \
  CODELET(Complex64, 384, "dit384_mixed_avx2", 25, DIT, Standard, Generic, forwardDIT384MixedComplex64,               \
          inverseDIT384MixedComplex64, kernels::dit384, VectorSteps)                                                  \
  ENTRY(Complex64, forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, radix4Driver, false)                       \
  ENTRY(Complex64, forwardRadix4AVX2FusedComplex64, inverseRadix4AVX2FusedComplex64, radix4Driver, true)              \
  ENTRY(Complex64, forwardRadix8AVX2Complex64, inverseRadix8AVX2Complex64, radix8Driver)                              \
  ROW(Complex64, 256, "dit256_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                     \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 256, "dit256_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex64,               \
      inverseRadix8AVX2Complex64)                                                                                     \
  ROW(Complex64, 1024, "dit1024_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                   \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 1024, "dit1024_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex64,             \
      inverseRadix8AVX2Complex64)                                                                                     \
  ROW(Complex64, 4096, "dit4096_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                   \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 16384, "dit16384_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                 \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 128, "dit128_radix4fused_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2FusedComplex64,           \
      inverseRadix4AVX2FusedComplex64)                                                                                \
  ROW(Complex64, 128, "dit128_radix4_avx2", 80, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                     \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 512, "dit512_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                     \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 512, "dit512_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex64,               \
      inverseRadix8AVX2Complex64)                                                                                     \
  ROW(Complex64, 2048, "dit2048_radix4fused_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2FusedComplex64,         \
      inverseRadix4AVX2FusedComplex64)                                                                                \
  ROW(Complex64, 2048, "dit2048_radix4_avx2", 80, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                   \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 2048, "dit2048_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex64,             \
      inverseRadix8AVX2Complex64)                                                                                     \
  ROW(Complex64, 8192, "dit8192_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                   \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 32768, "dit32768_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                 \
      inverseRadix4AVX2Complex64)                                                                                     \
  ROW(Complex64, 65536, "dit65536_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex64,                 \
      inverseRadix4AVX2Complex64)                                                                                     \
  CODELET(Complex128, 384, "dit384_mixed_avx2", 25, DIT, Standard, Generic, forwardDIT384MixedComplex128,             \
          inverseDIT384MixedComplex128, kernels::dit384, VectorSteps)                                                 \
  ROW(Complex128, 4, "dit4_radix4_avx2", 5, DIT, Standard, Generic, kernels::forwardDIT4Radix4Complex128,             \
      kernels::inverseDIT4Radix4Complex128)                                                                           \
  CODELET(Complex128, 8, "dit8_radix8_avx2", 35, Core, Standard, Generic, ForwardAVX2Size8Radix8Complex128Asm,        \
          InverseAVX2Size8Radix8Complex128Asm, size8Radix8)                                                           \
  CODELET(Complex128, 8, "dit8_radix2_avx2", 25, DIT, Standard, Generic, ForwardAVX2Size8Radix2Complex128Asm,         \
          InverseAVX2Size8Radix2Complex128Asm, size8Radix2)                                                           \
  CODELET(Complex128, 8, "dit8_radix4_avx2", 30, DIT, Standard, Generic, ForwardAVX2Size8Radix4Complex128Asm,         \
          InverseAVX2Size8Radix4Complex128Asm, size8Radix4)                                                           \
  ENTRY(Complex128, forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, radix4Driver, false)                    \
  ENTRY(Complex128, forwardRadix4AVX2FusedComplex128, inverseRadix4AVX2FusedComplex128, radix4Driver, true)           \
  ENTRY(Complex128, forwardRadix8AVX2Complex128, inverseRadix8AVX2Complex128, radix8Driver)                           \
  ROW(Complex128, 16, "dit16_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                     \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 32, "dit32_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                     \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 64, "dit64_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                     \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 128, "dit128_radix4fused_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2FusedComplex128,         \
      inverseRadix4AVX2FusedComplex128)                                                                               \
  ROW(Complex128, 128, "dit128_radix4_avx2", 80, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                   \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 256, "dit256_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                   \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 512, "dit512_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                   \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 512, "dit512_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex128,             \
      inverseRadix8AVX2Complex128)                                                                                    \
  ROW(Complex128, 1024, "dit1024_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                 \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 2048, "dit2048_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                 \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 2048, "dit2048_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex128,           \
      inverseRadix8AVX2Complex128)                                                                                    \
  ROW(Complex128, 4096, "dit4096_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                 \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 8192, "dit8192_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,                 \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 16384, "dit16384_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,               \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 32768, "dit32768_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,               \
      inverseRadix4AVX2Complex128)                                                                                    \
  ROW(Complex128, 32768, "dit32768_radix8ladder_avx2", 95, DIT, Radix8, Generic, forwardRadix8AVX2Complex128,         \
      inverseRadix8AVX2Complex128)                                                                                    \
  ROW(Complex128, 65536, "dit65536_radix4_avx2", 90, DIT, Radix4, Generic, forwardRadix4AVX2Complex128,               \
      inverseRadix4AVX2Complex128)

namespace tessel::amd64 {

TESSEL_DECLARE_ENTRIES(TESSEL_AVX2_CODELETS)

}  // namespace tessel::amd64
