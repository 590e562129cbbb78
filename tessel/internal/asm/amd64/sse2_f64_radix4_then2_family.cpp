/*
 * Supplies double-precision complex transforms, forward and inverse, for 32, 128, 512, 2048, 8192
 * and 32768 points, the odd powers of two in that range. All but one length run the shared radix-4
 * template with an extra radix-2 level; the 128-point pair runs the radix-2 template instead.
 * Exported functions call wrappers inside the SSE2 region, and these add the member description,
 * index table and scale factor. At 32768 points the caller supplies the table, so that pair has
 * one more parameter and uses a different codelet entry.
 */
#include "tessel/internal/asm/amd64/sse2_index_tables.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// Both body headers are needed in this region: the radix-4 one for most lengths, the radix-2 one
// for the 128-point pair. They follow vec_sse2.h because their templates are instantiated on
// F64x2.
TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_radix2_body.h"
#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// 32 = 4 * 4 * 2: two radix-4 levels and one radix-2 level, which goes with the true second field.
// This is also the one Radix4Member here that uses PassThenCopy for inverse scaling; the longer
// ones use OnePassToDst.
constexpr Radix4Member kSize32{32,   true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::PassThenCopy,
                               false};
// The 128-point pair runs the radix-2 scheme through the radix-2 table.
constexpr Radix2Member kSize128{128, Radix2Reorder::PermutationPass, StageForm::SkipTrivial, StageForm::General};
// 512 = 4^4 * 2, five levels in place of the nine of a pure radix-2 transform.
constexpr Radix4Member kSize512{512,  true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                false};
// 2048 = 4^5 * 2. With the second field false the levels would multiply to a power of four, 1024
// or 4096, and could not cover this length.
constexpr Radix4Member kSize2048{2048, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                 false};
constexpr Radix4Member kSize8192{8192, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst,
                                 false};
// 32768 = 4^7 * 2. This member is used with radix4CodeletWithTable, not with radix4Codelet as the
// other Radix4Member constants are.
constexpr Radix4Member kSize32768{
    32768, true, Radix4Rotation::Mask, Conjugation::SignMask, InverseScaling::OnePassToDst, false};

// The caller's table is a precondition here: it must hold the 4-then-2 order for 32768 points,
// because a permutation made for another factoring would feed the butterflies the wrong samples.
bool forwardSize32768Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                 std::span<const std::int64_t> table) {
  // The table goes on as a span, so its length reaches the codelet, unlike the bare pointers that
  // the shorter lengths pass.
  return radix4CodeletWithTable<F64x2, true, kSize32768>(dst, src, twiddle, scratch, table,
                                                         oneThirtyTwoThousandSevenHundredSixtyEighth64);
}
bool inverseSize32768Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                 std::span<const std::int64_t> table) {
  // Takes the same table as the forward direction; the sample order follows from how N is
  // factored, not from the sign of the exponent. The factor stands for 2^-15.
  return radix4CodeletWithTable<F64x2, false, kSize32768>(dst, src, twiddle, scratch, table,
                                                          oneThirtyTwoThousandSevenHundredSixtyEighth64);
}

bool forwardSize32Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                              std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The table is specific to the 4-then-2 factoring. Its length is not passed along, so it has to
  // cover all 32 points by construction.
  return radix4Codelet<F64x2, true, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix4Then2.data(),
                                             thirtySecond64);
}
bool inverseSize32Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                              std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // PassThenCopy in kSize32 governs how this inverse is scaled, while the factor comes in as the
  // last argument; both have to stay in step with N = 32.
  return radix4Codelet<F64x2, false, kSize32>(dst, src, twiddle, scratch, bitrevSSE2Size32Radix4Then2.data(),
                                              thirtySecond64);
}
bool forwardSize128Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Despite the function's name this is the radix-2 codelet: kSize128 is a Radix2Member, so the
  // table has to be the radix-2 one as well. Passing a 4-then-2 table here would order the samples
  // for a different set of stages.
  return radix2Codelet<F64x2, true, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix2.data(),
                                              oneTwentyEighth64);
}
bool inverseSize128Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The member asks for PermutationPass, so a table is required; the 128-point member of the
  // radix-2 family uses Pairs2 and passes nullptr.
  return radix2Codelet<F64x2, false, kSize128>(dst, src, twiddle, scratch, bitrevSSE2Size128Radix2.data(),
                                               oneTwentyEighth64);
}
bool forwardSize512Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // Two 512-point tables are in use across the families, one for pure radix-2 and this one for
  // 4-then-2. They belong to different stage orders and are not interchangeable.
  return radix4Codelet<F64x2, true, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix4Then2.data(),
                                              fiveHundredTwelfth64);
}
bool inverseSize512Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, false, kSize512>(dst, src, twiddle, scratch, bitrevSSE2Size512Radix4Then2.data(),
                                               fiveHundredTwelfth64);
}
bool forwardSize2048Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, true, kSize2048>(dst, src, twiddle, scratch, bitrevSSE2Size2048Radix4Then2.data(),
                                               twoThousandFortyEighth64);
}
bool inverseSize2048Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The factor cancels the gain of 2048 that a forward transform followed by an unscaled inverse
  // builds up.
  return radix4Codelet<F64x2, false, kSize2048>(dst, src, twiddle, scratch, bitrevSSE2Size2048Radix4Then2.data(),
                                                twoThousandFortyEighth64);
}
bool forwardSize8192Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  // The table's name does not state the factoring as the others do; it must hold the order for 4^6
  // * 2 = 8192 points, in line with kSize8192.
  return radix4Codelet<F64x2, true, kSize8192>(dst, src, twiddle, scratch, bitrev8192_m24.data(),
                                               eightThousandOneHundredThirtySecond64);
}
bool inverseSize8192Radix4Then2(std::span<Complex128> dst, std::span<const Complex128> src,
                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Codelet<F64x2, false, kSize8192>(dst, src, twiddle, scratch, bitrev8192_m24.data(),
                                                eightThousandOneHundredThirtySecond64);
}

}  // namespace
}  // namespace tessel::amd64
// The functions below handle spans alone and no vector type, so they can stay outside the region.
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE2Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize32Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize32Radix4Then2(dst, src, twiddle, scratch);
}

// Callers get a radix-2 transform under a 4-then-2 name. The values agree with a 4-then-2
// factoring mathematically, though their last bits may differ.
bool ForwardSSE2Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize128Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize128Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size512Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize512Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size512Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize512Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size2048Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize2048Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size2048Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize2048Radix4Then2(dst, src, twiddle, scratch);
}

bool ForwardSSE2Size8192Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize8192Radix4Then2(dst, src, twiddle, scratch);
}

bool InverseSSE2Size8192Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize8192Radix4Then2(dst, src, twiddle, scratch);
}

// The table parameter makes this signature different from that of the shorter lengths, so the
// function cannot share a function-pointer type with them. The span is a view, so the table behind
// it must stay alive for the whole call.
bool ForwardSSE2Size32768Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                                  std::span<const std::int64_t> table) {
  return forwardSize32768Radix4Then2(dst, src, twiddle, scratch, table);
}

// Pass the same table as for the forward call to get a matching round trip; the inverse already
// includes the factor 1/32768.
bool InverseSSE2Size32768Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                                  std::span<const std::int64_t> table) {
  return inverseSize32768Radix4Then2(dst, src, twiddle, scratch, table);
}

}  // namespace tessel::amd64
