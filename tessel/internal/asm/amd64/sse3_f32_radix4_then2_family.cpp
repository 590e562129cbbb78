/*
 * Computes forward and inverse complex FFTs for sizes that are twice a power of four: 32, 128,
 * 512, 2048, 8192 and 32768 points. Radix-4 steps alone cannot cover these, so each descriptor
 * sets its second field to true to account for the remaining factor of two. Exported functions
 * call internal ones, which choose descriptor, direction, index table and scale and return the
 * codelet's bool as it is. The 32768-point pair takes a different path: its table comes from the
 * caller and goes to radix4CodeletWithTable, while the other sizes name a fixed table.
 */
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// Must come before the next two includes, so that the vector operations and the shared radix-4
// body are compiled under the same target as the instantiations in this region.
TESSEL_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// 32 = 2 * 4^2. This descriptor alone has its last field set to true; the other five leave it
// false, so a row cannot be copied to another size by changing the number only.
constexpr Radix4Member kSize32{32,  true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                               true};
// 128 = 2 * 4^3. From here up to 32768 the descriptors differ only in the point count, each size
// being four times the one before.
constexpr Radix4Member kSize128{128,  true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                                false};
constexpr Radix4Member kSize512{512,  true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                                false};
constexpr Radix4Member kSize2048{2048, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                                 false};
constexpr Radix4Member kSize8192{8192, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                                 false};
// 32768 = 2 * 4^7, the largest size here. It is used only with radix4CodeletWithTable, whereas the
// smaller descriptors go to radix4Codelet.
constexpr Radix4Member kSize32768{
    32768, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy, false};

// The fifth parameter gives this pair a different function type from the other sizes, so the two
// kinds cannot share one array of plain function pointers.
bool forwardSize32768Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                 std::span<const std::int64_t> table) {
  // The table is passed on as a span, so its length travels with it, unlike the bare pointers used
  // for the smaller sizes. At one std::int64_t per point, 32768 entries take 262144 bytes.
  return radix4CodeletWithTable<F32x4, true, kSize32768>(dst, src, twiddle, scratch, table,
                                                         oneThirtyTwoThousandSevenHundredSixtyEighth32);
}
bool inverseSize32768Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                 std::span<const std::int64_t> table) {
  // Expects the same table layout as the forward function, so a caller can build one table and use
  // it for both directions.
  return radix4CodeletWithTable<F32x4, false, kSize32768>(dst, src, twiddle, scratch, table,
                                                          oneThirtyTwoThousandSevenHundredSixtyEighth32);
}

bool forwardSize32Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                              std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // The scale is an argument of the shared template, so the forward call supplies it too, with the
  // same value as the inverse.
  return radix4Codelet<F32x4, true, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix4Then2.data(),
                                             thirtySecond32);
}
bool inverseSize32Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                              std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // For 32 points the inverse factor is 1/32 = 0.03125. It undoes the growth by N that an unscaled
  // forward and inverse pair produces.
  return radix4Codelet<F32x4, false, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix4Then2.data(),
                                              thirtySecond32);
}
bool forwardSize128Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // The table has to match both the size and the split into radix-4 and radix-2 steps; a table for
  // a pure radix-4 transform would put elements in the wrong places.
  return radix4Codelet<F32x4, true, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix4Then2.data(),
                                              oneTwentyEighth32);
}
bool inverseSize128Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix4Then2.data(),
                                               oneTwentyEighth32);
}
bool forwardSize512Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix4Then2.data(),
                                              fiveHundredTwelfth32);
}
bool inverseSize512Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // Differs from the forward call only in the false argument. Keep table and scale equal in both
  // when changing either one.
  return radix4Codelet<F32x4, false, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix4Then2.data(),
                                               fiveHundredTwelfth32);
}
bool forwardSize2048Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, true, kSize2048>(dst, src, twiddle, scratch, bitrevSSE2Size2048Radix4Then2.data(),
                                               twoThousandFortyEighth32);
}
bool inverseSize2048Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize2048>(dst, src, twiddle, scratch, bitrevSSE2Size2048Radix4Then2.data(),
                                                twoThousandFortyEighth32);
}
bool forwardSize8192Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // This table's name follows another pattern than those of the smaller sizes, but it fills the
  // same role and is again shared by both directions.
  return radix4Codelet<F32x4, true, kSize8192>(dst, src, twiddle, scratch, bitrev8192_m24.data(),
                                               eightThousandOneHundredThirtySecond32);
}
bool inverseSize8192Radix4Then2(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Codelet<F32x4, false, kSize8192>(dst, src, twiddle, scratch, bitrev8192_m24.data(),
                                                eightThousandOneHundredThirtySecond32);
}

}  // namespace
}  // namespace tessel::amd64
// The wrappers below lie outside the region and contain no vector code; they only forward their
// arguments.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// Spans are passed by value, which copies a pointer and a length but no elements, so the codelet
// works directly on the caller's buffers.
bool ForwardSSE3Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize32Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize32Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size128Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize128Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size128Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize128Radix4Then2(dst, src, twiddle, scratch);
}

// The returned bool is the codelet's own result, passed through two calls without being changed or
// acted on, so handling it is left to the caller.
bool ForwardSSE3Size512Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize512Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size512Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize512Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size2048Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize2048Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size2048Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize2048Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE3Size8192Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize8192Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE3Size8192Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize8192Radix4Then2(dst, src, twiddle, scratch);
}

// The caller owns the table and must keep it alive for the whole call, because the span refers to
// its storage without holding it.
bool ForwardSSE3Size32768Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                                 std::span<const std::int64_t> table) {
  return forwardSize32768Radix4Then2(dst, src, twiddle, scratch, table);
}

// Adds no check of the table before passing it on. A table built for a different size or factor
// order has the same type, so the compiler accepts it.
bool InverseSSE3Size32768Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                                 std::span<const std::int64_t> table) {
  return inverseSize32768Radix4Then2(dst, src, twiddle, scratch, table);
}

}  // namespace tessel::amd64
