/*
 * Supplies double-precision complex transforms, forward and inverse, for the powers of two from 8
 * to 512, built from radix-2 stages with one complex value per SSE2 register. A call enters an
 * exported function at the bottom, passes to its wrapper inside the target region, and from there
 * to a shared template instantiated with the direction and, from 16 points up, a member
 * description. The wrapper also adds the index table, where one is used, and the scale factor. No
 * arithmetic is done here, so a correct result rests on those arguments all describing the same N.
 * No mutable state is kept between calls.
 */
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// The vector header and the radix-2 body are both included inside the region, in that order,
// because the wrappers below instantiate the body's templates on F64x2 and the two have to be
// compiled for one target.
TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_radix2_body.h"

namespace tessel::amd64 {
namespace {

// Reordering, stage of span 4, stages of span 8 .. N.
constexpr Radix2Member kSize16{16, Radix2Reorder::MergedFixed, StageForm::SkipTrivial, StageForm::General};
// The span-4 stage is General here, unlike in the 16-point member. Its factors are 1 and -i
// forward, 1 and +i inverse, so a change of form leaves the mathematics alone but can move the
// last bits of a result. The spans after it are 8, 16 and 32.
constexpr Radix2Member kSize32{32, Radix2Reorder::Pairs2, StageForm::General, StageForm::General};
// 64 = 2^6 takes six levels of butterflies: spans 8, 16, 32 and 64 account for four of them, and
// spans 2 and 4 come first.
constexpr Radix2Member kSize64{64, Radix2Reorder::Pairs2, StageForm::General, StageForm::General};
constexpr Radix2Member kSize128{128, Radix2Reorder::Pairs2, StageForm::General, StageForm::General};
// The longest member here that reorders without an index table; its wrappers pass nullptr, as
// those for 16 to 128 points do.
constexpr Radix2Member kSize256{256, Radix2Reorder::Pairs2, StageForm::General, StageForm::General};
// PermutationPass goes with a real table: both 512-point wrappers pass one, while the MergedFixed
// and Pairs2 members get nullptr. Change this field and the table argument together.
constexpr Radix2Member kSize512{512, Radix2Reorder::PermutationPass, StageForm::General, StageForm::General};

bool forwardSize8Radix2(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                        std::span<Complex128> scratch) {
  // Eight points have a template of their own, so there is no Radix2Member for them, and the
  // output mode is a template argument instead. Destination sends the forward results straight to
  // dst.
  return radix2Eight<F64x2, true, StageForm::SkipTrivial, SmallOutput::Destination>(dst, src, twiddle, scratch,
                                                                                    eighth64);
}
bool inverseSize8Radix2(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                        std::span<Complex128> scratch) {
  // The inverse goes through scratch and then makes a scaled copy into dst, so the old contents of
  // scratch are lost. Example for the factor: eight samples of 1 transform to X[0] = 8 and zeros
  // elsewhere, the unscaled inverse gives 8 at each position, and 1/8 brings back 1.
  return radix2Eight<F64x2, false, StageForm::SkipTrivial, SmallOutput::ScratchThenScaledCopy>(dst, src, twiddle,
                                                                                               scratch, eighth64);
}
bool forwardSize16Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The fixed 16-point reordering takes no index table, hence nullptr. The scale factor is an
  // ordinary argument of the codelet and is passed in both directions.
  return radix2Codelet<F64x2, true, kSize16>(dst, src, twiddle, scratch, nullptr, sixteenth64);
}
bool inverseSize16Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The factor has to be the reciprocal of the member's N: an unscaled inverse after a 16-point
  // forward transform returns 16 times the input.
  return radix2Codelet<F64x2, false, kSize16>(dst, src, twiddle, scratch, nullptr, sixteenth64);
}
bool forwardSize32Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, true, kSize32>(dst, src, twiddle, scratch, nullptr, thirtySecond64);
}
bool inverseSize32Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Direction is a template argument, so forward and inverse are separate instantiations with no
  // runtime branch between them in the wrapper.
  return radix2Codelet<F64x2, false, kSize32>(dst, src, twiddle, scratch, nullptr, thirtySecond64);
}
bool forwardSize64Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, true, kSize64>(dst, src, twiddle, scratch, nullptr, sixtyFourth64);
}
bool inverseSize64Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, false, kSize64>(dst, src, twiddle, scratch, nullptr, sixtyFourth64);
}
bool forwardSize128Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, true, kSize128>(dst, src, twiddle, scratch, nullptr, oneTwentyEighth64);
}
bool inverseSize128Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The table argument, member and factor are a matched set for 128 points; a copy of this wrapper
  // for another length needs all of them revised.
  return radix2Codelet<F64x2, false, kSize128>(dst, src, twiddle, scratch, nullptr, oneTwentyEighth64);
}
bool forwardSize256Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, true, kSize256>(dst, src, twiddle, scratch, nullptr, twoFiftySixth64);
}
bool inverseSize256Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix2Codelet<F64x2, false, kSize256>(dst, src, twiddle, scratch, nullptr, twoFiftySixth64);
}
bool forwardSize512Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // data() hands over a bare pointer, so the table's length does not travel with it. The table
  // must therefore cover the 512 points that kSize512 announces.
  return radix2Codelet<F64x2, true, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix2.data(),
                                              fiveHundredTwelfth64);
}
bool inverseSize512Radix2(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Both directions use the same table, since the order of the samples depends on the factoring of
  // N and not on the sign of the exponent.
  return radix2Codelet<F64x2, false, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix2.data(),
                                               fiveHundredTwelfth64);
}

}  // namespace
}  // namespace tessel::amd64
// The region closes before the exported functions. They name no vector type and only forward their
// spans, while the wrappers above stay local to this translation unit through the unnamed
// namespace.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// The codelet's bool is handed back unchanged, here and in the other exported functions, so a
// caller sees directly whether the transform was accepted.
bool ForwardSSE2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize8Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize8Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size16Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize16Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size16Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize16Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size32Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize32Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size32Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize32Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size64Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize64Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size64Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize64Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size128Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize128Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size128Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize128Radix2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size256Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize256Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size256Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize256Radix2(dst, src, twiddle, scratch);
}

// The one length in this family whose call path reads an index table; the caller does not supply
// it, so the signature matches the shorter lengths.
bool ForwardSSE2Size512Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize512Radix2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size512Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize512Radix2(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
