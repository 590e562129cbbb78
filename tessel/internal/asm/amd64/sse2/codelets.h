#pragma once
// The SSE2 codelets (CodeletFunc): the single-precision 4-point pair and
// every double-precision one, registered at the sse2 level; none tests the
// processor. twiddle is the forward table of N points for both directions
// (the 4-point pairs read none of it). False, touching nothing, unless src
// holds exactly N elements and dst, twiddle and scratch at least N. The
// inverse scales by 1/N. In place (dst and src the same array) the work goes
// through scratch; out of place scratch is untouched. Except: the 4-point
// pairs and the forward 8-point radix-2 and radix-8 pairs never touch
// scratch; the 8-point inverses always leave their unscaled result there; the
// radix-4 inverses from 16 points and the radix-4-then-2 ones from 512 scale
// while writing dst, so in place scratch keeps the unscaled result.
//
// The members from 16 points read the index tables of sse_index_tables.h.
// The 32768-point pair passes the core's radix-4-then-2 order
// (kernels/permutation_tables.h) to the kernel below; before the core's
// tables are built that order is empty and the pair answers false. The
// bodies: sse_radix2_body.h, sse_radix4_body.h and small_body.h.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"

// clang-format off
#define TESSEL_SSE2_CODELETS(CODELET, ENTRY, ROW)                                                                      \
  CODELET(Complex64, 4, "dit4_radix4_sse2", 5, DIT, Standard, Generic,                                                 \
          ForwardSSE2Size4Radix4Complex64Asm, InverseSSE2Size4Radix4Complex64Asm, size4)                               \
  CODELET(Complex128, 4, "dit4_radix4_sse2", 5, DIT, Standard, Generic,                                                \
          ForwardSSE2Size4Radix4Complex128Asm, InverseSSE2Size4Radix4Complex128Asm, size4)                             \
  CODELET(Complex128, 8, "dit8_radix2_sse2", 17, DIT, Standard, Generic,                                               \
          ForwardSSE2Size8Radix2Complex128Asm, InverseSSE2Size8Radix2Complex128Asm,                                    \
          radix2Eight, StageForm::SkipTrivial, SmallOutput::Destination, SmallOutput::ScratchThenScaledCopy)           \
  CODELET(Complex128, 8, "dit8_radix8_sse2", 30, Core, Standard, Generic,                                              \
          ForwardSSE2Size8Radix8Complex128Asm, InverseSSE2Size8Radix8Complex128Asm, size8Radix8)                       \
  CODELET(Complex128, 8, "dit8_radix4_sse2", 18, DIT, Standard, Generic,                                               \
          ForwardSSE2Size8Radix4Complex128Asm, InverseSSE2Size8Radix4Complex128Asm, size8Radix4)                       \
  CODELET(Complex128, 16, "dit16_radix2_sse2", 17, DIT, Standard, Generic,                                             \
          ForwardSSE2Size16Radix2Complex128Asm, InverseSSE2Size16Radix2Complex128Asm,                                  \
          radix2, Radix2Member{16, Radix2Reorder::MergedFixed, StageForm::SkipTrivial, StageForm::General})            \
  CODELET(Complex128, 16, "dit16_radix4_sse2", 18, DIT, Standard, Generic,                                             \
          ForwardSSE2Size16Radix4Complex128Asm, InverseSSE2Size16Radix4Complex128Asm,                                  \
          radix4, Radix4Member{.n = 16, .scaling = InverseScaling::OnePassToDst})                                      \
  CODELET(Complex128, 32, "dit32_radix2_sse2", 17, DIT, Standard, Generic,                                             \
          ForwardSSE2Size32Radix2Complex128Asm, InverseSSE2Size32Radix2Complex128Asm,                                  \
          radix2, Radix2Member{32, Radix2Reorder::Pairs2, StageForm::General, StageForm::General})                     \
  CODELET(Complex128, 32, "dit32_radix4_then2_sse2", 19, DIT, Standard, Generic,                                       \
          ForwardSSE2Size32Radix4Then2Complex128Asm, InverseSSE2Size32Radix4Then2Complex128Asm,                        \
          radix4, Radix4Member{.n = 32, .thenRadix2 = true})                                                           \
  CODELET(Complex128, 64, "dit64_radix2_sse2", 18, DIT, Standard, Generic,                                             \
          ForwardSSE2Size64Radix2Complex128Asm, InverseSSE2Size64Radix2Complex128Asm,                                  \
          radix2, Radix2Member{64, Radix2Reorder::Pairs2, StageForm::General, StageForm::General})                     \
  CODELET(Complex128, 64, "dit64_radix4_sse2", 19, DIT, Standard, Generic,                                             \
          ForwardSSE2Size64Radix4Complex128Asm, InverseSSE2Size64Radix4Complex128Asm,                                  \
          radix4, Radix4Member{.n = 64, .scaling = InverseScaling::OnePassToDst})                                      \
  CODELET(Complex128, 128, "dit128_radix2_sse2", 17, DIT, Standard, Generic,                                           \
          ForwardSSE2Size128Radix2Complex128Asm, InverseSSE2Size128Radix2Complex128Asm,                                \
          radix2, Radix2Member{128, Radix2Reorder::Pairs2, StageForm::General, StageForm::General})                    \
  /* The 128-point radix-4-then-2 pair runs the radix-2 scheme. */                                                     \
  CODELET(Complex128, 128, "dit128_radix4_then2_sse2", 18, DIT, Standard, Generic,                                     \
          ForwardSSE2Size128Radix4Then2Complex128Asm, InverseSSE2Size128Radix4Then2Complex128Asm,                      \
          radix2, Radix2Member{128, Radix2Reorder::PermutationPass, StageForm::SkipTrivial, StageForm::General})       \
  CODELET(Complex128, 256, "dit256_radix2_sse2", 12, DIT, Standard, Generic,                                           \
          ForwardSSE2Size256Radix2Complex128Asm, InverseSSE2Size256Radix2Complex128Asm,                                \
          radix2, Radix2Member{256, Radix2Reorder::Pairs2, StageForm::General, StageForm::General})                    \
  CODELET(Complex128, 256, "dit256_radix4_sse2", 18, DIT, Standard, Generic,                                           \
          ForwardSSE2Size256Radix4Complex128Asm, InverseSSE2Size256Radix4Complex128Asm,                                \
          radix4, Radix4Member{.n = 256, .scaling = InverseScaling::OnePassToDst})                                     \
  CODELET(Complex128, 512, "dit512_radix2_sse2", 10, DIT, Standard, Generic,                                           \
          ForwardSSE2Size512Radix2Complex128Asm, InverseSSE2Size512Radix2Complex128Asm,                                \
          radix2, Radix2Member{512, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General})           \
  CODELET(Complex128, 512, "dit512_radix4_then2_sse2", 12, DIT, Standard, Generic,                                     \
          ForwardSSE2Size512Radix4Then2Complex128Asm, InverseSSE2Size512Radix4Then2Complex128Asm,                      \
          radix4, Radix4Member{.n = 512, .thenRadix2 = true, .scaling = InverseScaling::OnePassToDst})                 \
  CODELET(Complex128, 1024, "dit1024_radix4_sse2", 12, DIT, Standard, Generic,                                         \
          ForwardSSE2Size1024Radix4Complex128Asm, InverseSSE2Size1024Radix4Complex128Asm,                              \
          radix4, Radix4Member{.n = 1024, .scaling = InverseScaling::OnePassToDst})                                    \
  CODELET(Complex128, 2048, "dit2048_radix4_then2_sse2", 12, DIT, Standard, Generic,                                   \
          ForwardSSE2Size2048Radix4Then2Complex128Asm, InverseSSE2Size2048Radix4Then2Complex128Asm,                    \
          radix4, Radix4Member{.n = 2048, .thenRadix2 = true, .scaling = InverseScaling::OnePassToDst})                \
  CODELET(Complex128, 4096, "dit4096_radix4_sse2", 12, DIT, Standard, Generic,                                         \
          ForwardSSE2Size4096Radix4Complex128Asm, InverseSSE2Size4096Radix4Complex128Asm,                              \
          radix4, Radix4Member{.n = 4096, .scaling = InverseScaling::OnePassToDst})                                    \
  CODELET(Complex128, 8192, "dit8192_radix4_then2_sse2", 12, DIT, Standard, Generic,                                   \
          ForwardSSE2Size8192Radix4Then2Complex128Asm, InverseSSE2Size8192Radix4Then2Complex128Asm,                    \
          radix4, Radix4Member{.n = 8192, .thenRadix2 = true, .scaling = InverseScaling::OnePassToDst})                \
  CODELET(Complex128, 16384, "dit16384_radix4_sse2", 12, DIT, Standard, Generic,                                       \
          ForwardSSE2Size16384Radix4Complex128Asm, InverseSSE2Size16384Radix4Complex128Asm,                            \
          radix4, Radix4Member{.n = 16384, .scaling = InverseScaling::OnePassToDst})                                   \
  CODELET(Complex128, 32768, "dit32768_radix4_then2_sse2", 12, DIT, Standard, Generic,                                 \
          forwardDIT32768Radix4Then2SSE2Complex128, inverseDIT32768Radix4Then2SSE2Complex128,                          \
          radix4WithCoreOrder, kSSE2Size32768)
// clang-format on

namespace tessel::amd64 {

TESSEL_DECLARE_ENTRIES(TESSEL_SSE2_CODELETS)

// The 32768-point kernels: the radix-4-then-2 order is their fifth argument,
// and they refuse one shorter than N or with any of its first N entries
// outside 0..N-1, before anything is read or written.
bool ForwardSSE2Size32768Radix4Then2Complex128Asm(TESSEL_CODELET_PARAMS(Complex128),
                                                  std::span<const std::int64_t> table);
bool InverseSSE2Size32768Radix4Then2Complex128Asm(TESSEL_CODELET_PARAMS(Complex128),
                                                  std::span<const std::int64_t> table);

}  // namespace tessel::amd64
