/*
 * Computes single-precision radix-2 transforms of 8 to 512 points with SSE3 vectors of two complex
 * values. Each exported function calls a wrapper of its own size and direction, which binds the
 * shared kernel to a member constant, an index table and a scale. The 8-point pair has a kernel of
 * its own; the others go through radix2Codelet, which takes the member as a template argument, so
 * stage choices are fixed at compile time. The kernel's bool is returned unchanged.
 */
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse_radix2_body.h"

namespace tessel::amd64 {
namespace {

// Reordering, stage of span 4, stages of span 8 .. N.
constexpr Radix2Member kSize16{16, Radix2Reorder::MergedFixed, StageForm::SkipTrivial, StageForm::SkipTrivial};
// SkipTrivial leaves out the factors 1 and -i, which are entries 0 and N/4. At 32 points the last
// stage would use entries 0 to 15, and of these 0 and 8 are never read.
constexpr Radix2Member kSize32{32, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::SkipTrivial};
// From 64 points the stages of span 8 and up are General and multiply by every factor, so entries
// 0 and 16 are read here as well.
constexpr Radix2Member kSize64{64, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::General};
constexpr Radix2Member kSize128{128, Radix2Reorder::MergedTable, StageForm::SkipTrivial, StageForm::General};
// Here the span-4 stage is General too: its two factors, entries 0 and 64 of the 256-point table,
// are multiplied rather than replaced by a copy and a rotation.
constexpr Radix2Member kSize256{256, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General};
constexpr Radix2Member kSize512{512, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General};

// SkipZero drops only the multiplication by entry 0. Entry 2, which is -i at 8 points, is still
// multiplied, so the table entries read are 1, 2 and 3.
bool forwardSize8Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch) {
  return radix2Eight<F32x4, true, StageForm::SkipZero, SmallOutput::WorkBuffer>(dst, src, twiddle, scratch, eighth32);
}
bool inverseSize8Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch) {
  // WorkBuffer is the output form of both directions: in place the results pass through scratch,
  // otherwise scratch is left alone.
  return radix2Eight<F32x4, false, StageForm::SkipZero, SmallOutput::WorkBuffer>(dst, src, twiddle, scratch, eighth32);
}
bool forwardSize16Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // No index table: MergedFixed has its order built in, so nullptr is passed. Only a member with
  // this reordering can go without one.
  return radix2Codelet<F32x4, true, kSize16>(dst, src, twiddle, scratch, nullptr, sixteenth32);
}
bool inverseSize16Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // The last argument is 1/N. The forward wrapper passes it too, but only the inverse scales by
  // it.
  return radix2Codelet<F32x4, false, kSize16>(dst, src, twiddle, scratch, nullptr, sixteenth32);
}
bool forwardSize32Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // The table gives the bit-reversed input order of a decimation in time. With 5 bits, index 1
  // (00001) pairs with 16 (10000) and index 3 (00011) with 24 (11000).
  return radix2Codelet<F32x4, true, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix2.data(), thirtySecond32);
}
bool inverseSize32Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  return radix2Codelet<F32x4, false, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix2.data(),
                                              thirtySecond32);
}
bool forwardSize64Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // data() drops the table's length, so member, table and scale must all belong to the same N. A
  // 32-entry table here would be read past its end.
  return radix2Codelet<F32x4, true, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix2.data(), sixtyFourth32);
}
bool inverseSize64Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // A scale of the wrong size would still compile: 1/32 in place of 1/64 would double each inverse
  // result.
  return radix2Codelet<F32x4, false, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix2.data(), sixtyFourth32);
}
bool forwardSize128Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // Seven index bits: 1 pairs with 64, and 3 with 96.
  return radix2Codelet<F32x4, true, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix2.data(),
                                              oneTwentyEighth32);
}
bool inverseSize128Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // The twiddles are the forward table here too; the false argument makes the kernel use their
  // conjugates.
  return radix2Codelet<F32x4, false, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix2.data(),
                                               oneTwentyEighth32);
}
bool forwardSize256Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // PermutationPass members need an index table just as the MergedTable ones do. Eight bits: 1
  // pairs with 128.
  return radix2Codelet<F32x4, true, kSize256>(dst, src, twiddle, scratch, bitrev256_r2.data(), twoFiftySixth32);
}
bool inverseSize256Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  return radix2Codelet<F32x4, false, kSize256>(dst, src, twiddle, scratch, bitrev256_r2.data(), twoFiftySixth32);
}
bool forwardSize512Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // Nine bits: index 6 (000000110) pairs with 192 (011000000).
  return radix2Codelet<F32x4, true, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix2.data(),
                                              fiveHundredTwelfth32);
}
bool inverseSize512Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // A 1 at index 0 becomes 512 ones forward; the inverse adds them to 512 at index 0, and the
  // scale of 1/512 restores the 1.
  return radix2Codelet<F32x4, false, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix2.data(),
                                               fiveHundredTwelfth32);
}

}  // namespace
}  // namespace tessel::amd64
// The vector code ends here; the exported functions below hold nothing but a call, so a change to
// the arithmetic belongs above this line or in the shared body.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// False means the spans were refused and dst was not written, so a caller must test the result
// before using dst.
bool ForwardSSE3Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize8Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size8Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize8Radix2(dst, src, twiddle, scratch);
}

// Twiddle entries read by this pair are 1, 2, 3, 5, 6 and 7: the span-8 stage steps through the
// table by two, the span-16 stage by one.
bool ForwardSSE3Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize16Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize16Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize32Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize32Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize64Radix2(dst, src, twiddle, scratch);
}

// Undoes the forward transform of the same size up to rounding, with no further scaling by the
// caller.
bool InverseSSE3Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize64Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size128Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize128Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size128Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize128Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size256Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize256Radix2(dst, src, twiddle, scratch);
}

// Takes the same twiddle table as the forward function; passing a conjugated one would conjugate
// the factors twice and compute a scaled forward transform.
bool InverseSSE3Size256Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize256Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size512Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize512Radix2(dst, src, twiddle, scratch);
}

// The largest size here: nine radix-2 stages, spans 2 to 512.
bool InverseSSE3Size512Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize512Radix2(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
