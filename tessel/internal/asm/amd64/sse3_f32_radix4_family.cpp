/*
 * Computes forward and inverse complex FFTs of 16, 64, 256, 1024, 4096 and 16384 points, all
 * powers of four, with vectors of four floats, so two complex values each. Every size has a
 * constexpr descriptor that goes to radix4Codelet as a template argument, which gives a separate
 * instantiation per size and direction from one body. A call enters through an exported function,
 * passes to the internal function that adds the index table and the scale, and hands the codelet's
 * bool back unchanged. Only constants live here; the buffers all come from the caller.
 */
#include <bit>
#include <cstdint>

#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// The two headers that follow are included after the region opens, so the code they define falls
// under the same sse3 target as the functions that instantiate it. Moved above this macro, that
// code would lie outside the region.
TESSEL_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// The 16- and 64-point inverses scale by constants of their own, 0x3D800000
// and 0x3C800000.
constexpr float kSixteenth = 0x1p-4f;
// Both factors are 1/N: 0.0625 for 16 points and 0.015625 for 64. As powers of two they are exact
// in a float, so multiplying by them shifts the exponent and loses no bits unless the result
// underflows.
constexpr float kSixtyFourth = 0x1p-6f;
// Pins the encodings at compile time. For 2^-4 the biased exponent is 127 - 4 = 123 = 0x7B, and
// 0x7B << 23 is 0x3D800000; for 2^-6 it is 121 = 0x79, giving 0x3C800000.
static_assert(std::bit_cast<std::uint32_t>(kSixteenth) == 0x3D800000u);
static_assert(std::bit_cast<std::uint32_t>(kSixtyFourth) == 0x3C800000u);

// Has to stay constexpr, because it is used as a template argument. This is the one descriptor of
// the six with the ZeroMinus rotation; the larger sizes take MaskOppositeAdd and otherwise differ
// only in the point count.
constexpr Radix4Member kSize16{
    16, false, Radix4Rotation::ZeroMinus, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};
constexpr Radix4Member kSize64{
    64, false, Radix4Rotation::MaskOppositeAdd, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};
constexpr Radix4Member kSize256{
    256, false, Radix4Rotation::MaskOppositeAdd, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};
constexpr Radix4Member kSize1024{
    1024, false, Radix4Rotation::MaskOppositeAdd, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};
constexpr Radix4Member kSize4096{
    4096, false, Radix4Rotation::MaskOppositeAdd, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};
// 16384 is 4^7, so seven radix-4 factors cover it with nothing left over. A size such as 8192 = 2
// * 4^6 does leave a factor of two, and descriptors for such sizes set the second field to true.
constexpr Radix4Member kSize16384{
    16384, false, Radix4Rotation::MaskOppositeAdd, Conjugation::ZeroMinus, InverseScaling::PassThenCopy, false};

// The bool template argument selects the direction, true for forward and false for inverse. Both
// directions have the same signature, so a wrong value would still compile.
bool forwardSize16Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize16>(dst, src, twiddle, scratch, bitrevSSE2Size16Radix4.data(), kSixteenth);
}
bool inverseSize16Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // Takes the same table as the forward call, since the reordering depends on the size and not on
  // the direction.
  return radix4Codelet<F32x4, false, kSize16>(dst, src, twiddle, scratch, bitrevSSE2Size16Radix4.data(), kSixteenth);
}
bool forwardSize64Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix4.data(), kSixtyFourth);
}
bool inverseSize64Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                         std::span<Complex64> scratch) {
  // An unscaled forward transform followed by an unscaled inverse returns 64 times the input; the
  // factor 1/64 cancels that.
  return radix4Codelet<F32x4, false, kSize64>(dst, src, twiddle, scratch, bitrevSSE2Size64Radix4.data(), kSixtyFourth);
}
bool forwardSize256Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  // data() passes a bare pointer without a length, so the compiler cannot notice a table made for
  // another size. Descriptor, table and scale have to be changed together.
  return radix4Codelet<F32x4, true, kSize256>(dst, src, twiddle, scratch, bitrevSSE2Size256Radix4.data(),
                                              twoFiftySixth32);
}
bool inverseSize256Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                          std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize256>(dst, src, twiddle, scratch, bitrevSSE2Size256Radix4.data(),
                                               twoFiftySixth32);
}
bool forwardSize1024Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                           std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize1024>(dst, src, twiddle, scratch, bitrevSSE2Size1024Radix4.data(),
                                               oneThousandTwentyFourth32);
}
bool inverseSize1024Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                           std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize1024>(dst, src, twiddle, scratch, bitrevSSE2Size1024Radix4.data(),
                                                oneThousandTwentyFourth32);
}
bool forwardSize4096Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                           std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize4096>(dst, src, twiddle, scratch, bitrev4096_r4.data(),
                                               oneFourThousandNinetySixth32);
}
bool inverseSize4096Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                           std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize4096>(dst, src, twiddle, scratch, bitrev4096_r4.data(),
                                                oneFourThousandNinetySixth32);
}
bool forwardSize16384Radix4(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize16384>(dst, src, twiddle, scratch, bitrev16384_r4.data(),
                                                oneSixteenThousandThreeHundredEightyFourth32);
}
bool inverseSize16384Radix4(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize16384>(dst, src, twiddle, scratch, bitrev16384_r4.data(),
                                                 oneSixteenThousandThreeHundredEightyFourth32);
}

}  // namespace
}  // namespace tessel::amd64
// Closes the region before the exported functions, so it does not apply the sse3 target to their
// own code. The functions above have internal linkage and are reached from other translation units
// through these wrappers.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// Makes no processor check of its own, so the caller must already know that SSE3 is available.
bool ForwardSSE3Size16Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize16Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size16Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize16Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize64Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size64Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize64Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size256Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize256Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size256Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize256Radix4(dst, src, twiddle, scratch);
}

// dst and scratch have the same type, as do src and twiddle, so swapping either pair here would
// compile and give wrong results.
bool ForwardSSE3Size1024Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize1024Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size1024Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize1024Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size4096Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize4096Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size4096Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                           std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize4096Radix4(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size16384Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize16384Radix4(dst, src, twiddle, scratch);
}

bool InverseSSE3Size16384Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize16384Radix4(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
