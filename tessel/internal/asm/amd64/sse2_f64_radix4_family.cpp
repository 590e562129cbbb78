/*
 * Supplies double-precision complex transforms, forward and inverse, for the powers of four from
 * 16 to 16384. Each exported function calls a wrapper inside the SSE2 region, which instantiates
 * one shared radix-4 template with a direction and a constant member description, then adds an
 * index table and a scale factor. The members differ in length alone; rotation, conjugation and
 * inverse scaling are the same throughout. Member, table and factor must agree on N, because
 * nothing in the wrappers compares them.
 */
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// Everything instantiated on F64x2 has to sit between this line and the matching end. The index
// tables and the codelet declarations are included earlier, outside the region.
TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// 16 = 4 * 4 splits into two radix-4 levels with nothing left over, and the second field is false.
// Members for lengths of the form 2 * 4^k, which need an extra radix-2 level, set it to true.
constexpr Radix4Member kSize16{16,   false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                               false};
// The rotation in a radix-4 butterfly is a multiplication by -i forward or +i inverse, which needs
// no real multiply: the parts swap and one sign flips. For example 3 + 5i becomes 5 - 3i forward
// and -5 + 3i inverse.
constexpr Radix4Member kSize64{64,   false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                               false};
constexpr Radix4Member kSize256{256,  false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                false};
// 1024 = 4^5, so five radix-4 levels do the work of ten radix-2 levels.
constexpr Radix4Member kSize1024{1024, false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                 false};
// The conjugation choice matters to the inverse, whose roots of unity are the conjugates of the
// forward ones; flipping the sign of an imaginary part is exact, so it adds no rounding error.
constexpr Radix4Member kSize4096{4096, false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                 false};
// 16384 = 4^7 is the longest length here. The next power of two, 32768, is not a power of four and
// cannot be described with a false second field.
constexpr Radix4Member kSize16384{
    16384, false, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst, false};

bool forwardSize16Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Each radix-4 member is paired with a table for its own length and factoring. A radix-2 order
  // will not do in general: for 16 points, reversing base-4 digits takes index 1 (01) to 4 (10),
  // while reversing bits takes 1 (0001) to 8 (1000).
  return radix4Codelet<F64x2, true, kSize16>(dst, src, twiddle, scratch, bitrevSSE2Size16Radix4.data(), sixteenth64);
}
bool inverseSize16Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Same member and table as the forward call; just the direction argument differs. The factor
  // 1/16 cancels the 16 that a forward and an unscaled inverse transform build up together.
  return radix4Codelet<F64x2, false, kSize16>(dst, src, twiddle, scratch, bitrevSSE2Size16Radix4.data(), sixteenth64);
}
bool forwardSize64Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, true, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix4.data(), sixtyFourth64);
}
bool inverseSize64Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // 1/64 = 2^-6 is exact in binary floating point, as is the reciprocal of each length here, so
  // multiplying by it changes the exponent alone unless the result underflows.
  return radix4Codelet<F64x2, false, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix4.data(), sixtyFourth64);
}
bool forwardSize256Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Passing the table as a pointer leaves its length behind. A table made for 64 points would be
  // too short for this member, and the wrapper has no check that would tell.
  return radix4Codelet<F64x2, true, kSize256>(dst, src, twiddle, scratch, bitrevSSE2Size256Radix4.data(),
                                              twoFiftySixth64);
}
bool inverseSize256Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, false, kSize256>(dst, src, twiddle, scratch, bitrevSSE2Size256Radix4.data(),
                                               twoFiftySixth64);
}
bool forwardSize1024Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, true, kSize1024>(dst, src, twiddle, scratch, bitrevSSE2Size1024Radix4.data(),
                                               oneThousandTwentyFourth64);
}
bool inverseSize1024Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // InverseScaling is part of the member description, but the factor itself arrives as an
  // argument, so a new length needs an edit in both places.
  return radix4Codelet<F64x2, false, kSize1024>(dst, src, twiddle, scratch, bitrevSSE2Size1024Radix4.data(),
                                                oneThousandTwentyFourth64);
}
bool forwardSize4096Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The table's name follows a different pattern from those of the shorter lengths, but it fills
  // the same argument and must match the 4096-point radix-4 order.
  return radix4Codelet<F64x2, true, kSize4096>(dst, src, twiddle, scratch, bitrev4096_r4.data(),
                                               oneFourThousandNinetySixth64);
}
bool inverseSize4096Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, false, kSize4096>(dst, src, twiddle, scratch, bitrev4096_r4.data(),
                                                oneFourThousandNinetySixth64);
}
bool forwardSize16384Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, true, kSize16384>(dst, src, twiddle, scratch, bitrev16384_r4.data(),
                                                oneSixteenThousandThreeHundredEightyFourth64);
}
bool inverseSize16384Radix4(std::span<Complex128> dst, std::span<const Complex128> src,
                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The factor stands for 2^-14. Taking the one of a neighbouring length, 2^-12, would leave the
  // inverse four times too large.
  return radix4Codelet<F64x2, false, kSize16384>(dst, src, twiddle, scratch, bitrev16384_r4.data(),
                                                 oneSixteenThousandThreeHundredEightyFourth64);
}

}  // namespace
}  // namespace tessel::amd64
// Code after this point is built with the translation unit's ordinary target settings; it reaches
// the vector code through plain function calls.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// The radix is part of the exported name because a 16-point radix-2 pair with the same signature
// exists too; the two compute the same transform by different factorings.
bool ForwardSSE2Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize16Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size16Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize16Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize64Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size64Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize64Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size256Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize256Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size256Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize256Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size1024Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize1024Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size1024Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize1024Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size4096Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize4096Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size4096Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                            std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize4096Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size16384Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize16384Radix4(dst, src, twiddle, scratch);
}

// A round trip through the 16384-point pair gives back the input up to rounding, since the inverse
// carries the whole factor 1/N and a caller need not scale again.
bool InverseSSE2Size16384Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize16384Radix4(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
