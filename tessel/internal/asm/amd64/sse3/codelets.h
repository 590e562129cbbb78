#pragma once
// The SSE3 codelets (CodeletFunc): the single-precision ones from 8 points,
// registered at the sse3 level (the add-subtract of packed singles in their
// complex products); none tests the processor. twiddle is the forward table
// of N points for both directions. False, touching nothing, unless src holds
// exactly N elements and dst, twiddle and scratch at least N. The inverse
// scales by 1/N. In place (dst and src the same array) the work goes through
// scratch; out of place scratch is untouched. The 16-point radix-16 pair
// copies its input to the work buffer first, so in place scratch holds that
// copy.
//
// The members from 16 points but the radix-16 pair read the index tables of
// sse_index_tables.h. The 32768-point pair passes the core's
// radix-4-then-2 order (kernels/permutation_tables.h) to the kernel below;
// before the core's tables are built that order is empty and the pair
// answers false. The bodies: sse_radix2_body.h, sse_radix4_body.h and
// small_body.h.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"

// clang-format off
#define TESSEL_SSE3_CODELETS(CODELET, ENTRY, ROW)                                                                      \
  CODELET(Complex64, 8, "dit8_radix2_sse3", 18, DIT, Standard, Generic,                                                \
          ForwardSSE3Size8Radix2Complex64Asm, InverseSSE3Size8Radix2Complex64Asm,                                      \
          radix2Eight, StageForm::SkipZero, SmallOutput::WorkBuffer, SmallOutput::WorkBuffer)                          \
  CODELET(Complex64, 8, "dit8_radix8_sse3", 30, Core, Standard, Generic,                                               \
          ForwardSSE3Size8Radix8Complex64Asm, InverseSSE3Size8Radix8Complex64Asm, size8Radix8)                         \
  CODELET(Complex64, 16, "dit16_radix16_sse3", 40, DIT, Standard, Generic,                                             \
          ForwardSSE3Size16Radix16Complex64Asm, InverseSSE3Size16Radix16Complex64Asm, size16Radix16)                   \
  CODELET(Complex64, 16, "dit16_radix2_sse3", 17, DIT, Standard, Generic,                                              \
          ForwardSSE3Size16Radix2Complex64Asm, InverseSSE3Size16Radix2Complex64Asm,                                    \
          radix2, Radix2Member{16, Radix2Reorder::MergedFixed, StageForm::SkipTrivial, StageForm::SkipTrivial})        \
  CODELET(Complex64, 16, "dit16_radix4_sse3", 18, DIT, Standard, Generic,                                              \
          ForwardSSE3Size16Radix4Complex64Asm, InverseSSE3Size16Radix4Complex64Asm,                                    \
          radix4, Radix4Member{.n = 16, .rotation = Radix4Rotation::ZeroMinus,                                         \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 32, "dit32_radix2_sse3", 17, DIT, Standard, Generic,                                              \
          ForwardSSE3Size32Radix2Complex64Asm, InverseSSE3Size32Radix2Complex64Asm,                                    \
          radix2, Radix2Member{32, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::SkipTrivial})        \
  CODELET(Complex64, 32, "dit32_radix4_then2_sse3", 19, DIT, Standard, Generic,                                        \
          ForwardSSE3Size32Radix4Then2Complex64Asm, InverseSSE3Size32Radix4Then2Complex64Asm,                          \
          radix4, Radix4Member{.n = 32, .thenRadix2 = true, .span16SkipsZero = true})                                  \
  CODELET(Complex64, 64, "dit64_radix4_sse3", 18, DIT, Standard, Generic,                                              \
          ForwardSSE3Size64Radix4Complex64Asm, InverseSSE3Size64Radix4Complex64Asm,                                    \
          radix4, Radix4Member{.n = 64, .rotation = Radix4Rotation::MaskOppositeAdd,                                   \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 64, "dit64_radix2_sse3", 17, DIT, Standard, Generic,                                              \
          ForwardSSE3Size64Radix2Complex64Asm, InverseSSE3Size64Radix2Complex64Asm,                                    \
          radix2, Radix2Member{64, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::General})            \
  CODELET(Complex64, 128, "dit128_radix4_then2_sse3", 17, DIT, Standard, Generic,                                      \
          ForwardSSE3Size128Radix4Then2Complex64Asm, InverseSSE3Size128Radix4Then2Complex64Asm,                        \
          radix4, Radix4Member{.n = 128, .thenRadix2 = true})                                                          \
  CODELET(Complex64, 128, "dit128_radix2_sse3", 17, DIT, Standard, Generic,                                            \
          ForwardSSE3Size128Radix2Complex64Asm, InverseSSE3Size128Radix2Complex64Asm,                                  \
          radix2, Radix2Member{128, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::General})           \
  CODELET(Complex64, 256, "dit256_radix4_sse3", 12, DIT, Standard, Generic,                                            \
          ForwardSSE3Size256Radix4Complex64Asm, InverseSSE3Size256Radix4Complex64Asm,                                  \
          radix4, Radix4Member{.n = 256, .rotation = Radix4Rotation::MaskOppositeAdd,                                  \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 256, "dit256_radix2_sse3", 10, DIT, Standard, Generic,                                            \
          ForwardSSE3Size256Radix2Complex64Asm, InverseSSE3Size256Radix2Complex64Asm,                                  \
          radix2, Radix2Member{256, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General})           \
  CODELET(Complex64, 512, "dit512_radix2_sse3", 10, DIT, Standard, Generic,                                            \
          ForwardSSE3Size512Radix2Complex64Asm, InverseSSE3Size512Radix2Complex64Asm,                                  \
          radix2, Radix2Member{512, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General})           \
  CODELET(Complex64, 512, "dit512_radix4_then2_sse3", 12, DIT, Standard, Generic,                                      \
          ForwardSSE3Size512Radix4Then2Complex64Asm, InverseSSE3Size512Radix4Then2Complex64Asm,                        \
          radix4, Radix4Member{.n = 512, .thenRadix2 = true})                                                          \
  CODELET(Complex64, 1024, "dit1024_radix4_sse3", 12, DIT, Standard, Generic,                                          \
          ForwardSSE3Size1024Radix4Complex64Asm, InverseSSE3Size1024Radix4Complex64Asm,                                \
          radix4, Radix4Member{.n = 1024, .rotation = Radix4Rotation::MaskOppositeAdd,                                 \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 2048, "dit2048_radix4_then2_sse3", 12, DIT, Standard, Generic,                                    \
          ForwardSSE3Size2048Radix4Then2Complex64Asm, InverseSSE3Size2048Radix4Then2Complex64Asm,                      \
          radix4, Radix4Member{.n = 2048, .thenRadix2 = true})                                                         \
  CODELET(Complex64, 4096, "dit4096_radix4_sse3", 12, DIT, Standard, Generic,                                          \
          ForwardSSE3Size4096Radix4Complex64Asm, InverseSSE3Size4096Radix4Complex64Asm,                                \
          radix4, Radix4Member{.n = 4096, .rotation = Radix4Rotation::MaskOppositeAdd,                                 \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 8192, "dit8192_radix4_then2_sse3", 12, DIT, Standard, Generic,                                    \
          ForwardSSE3Size8192Radix4Then2Complex64Asm, InverseSSE3Size8192Radix4Then2Complex64Asm,                      \
          radix4, Radix4Member{.n = 8192, .thenRadix2 = true})                                                         \
  CODELET(Complex64, 16384, "dit16384_radix4_sse3", 12, DIT, Standard, Generic,                                        \
          ForwardSSE3Size16384Radix4Complex64Asm, InverseSSE3Size16384Radix4Complex64Asm,                              \
          radix4, Radix4Member{.n = 16384, .rotation = Radix4Rotation::MaskOppositeAdd,                                \
                                   .conjugation = Conjugation::ZeroMinus})                                             \
  CODELET(Complex64, 32768, "dit32768_radix4_then2_sse3", 12, DIT, Standard, Generic,                                  \
          forwardDIT32768Radix4Then2SSE3Complex64, inverseDIT32768Radix4Then2SSE3Complex64,                            \
          radix4WithCoreOrder, kSSE3Size32768)
// clang-format on

namespace tessel::amd64 {

TESSEL_DECLARE_ENTRIES(TESSEL_SSE3_CODELETS)

// The 32768-point kernels: the radix-4-then-2 order is their fifth argument,
// and they refuse one shorter than N or with any of its first N entries
// outside 0..N-1, before anything is read or written.
bool ForwardSSE3Size32768Radix4Then2Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> table);
bool InverseSSE3Size32768Radix4Then2Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> table);

}  // namespace tessel::amd64
