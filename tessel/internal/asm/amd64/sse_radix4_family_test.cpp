/*
 * Checks the SSE radix-4 codelet pairs of 4 to 16384 points in both precisions. The tables give
 * size, level, twiddle reads and scratch behaviour for each pair, and checkMember tests every row
 * against them. A separate test calls the two 16-point forward codelets directly on negative
 * zeros, because the precisions build their rotations differently and the sign of a zero in the
 * result depends on it.
 */
#include <cmath>

#include "tessel/internal/asm/amd64/sse_codelet_test_support.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"

namespace tessel::amd64::ssetest {
namespace {

// From 16 points the reads are the entries k*j for k = 1, 2, 3 and j < N/4. For N = 16, j runs
// from 0 to 3, which gives 0, 1, 2, 3, 4, 6 and 9. The 4-point pair has no twiddled stage, hence
// its empty list.
const Member<Complex64> kSingle[] = {
    {"dit4_radix4_sse2",
     ForwardSSE2Size4Radix4Complex64Asm,
     InverseSSE2Size4Radix4Complex64Asm,
     4,
     Level::SSE2,
     {},
     kNeverTouched,
     kNeverTouched},
    {"dit16_radix4_sse3", ForwardSSE3Size16Radix4Complex64Asm, InverseSSE3Size16Radix4Complex64Asm, 16, Level::SSE3,
     radix4Reads(16)},
    {"dit64_radix4_sse3", ForwardSSE3Size64Radix4Complex64Asm, InverseSSE3Size64Radix4Complex64Asm, 64, Level::SSE3,
     radix4Reads(64)},
    {"dit256_radix4_sse3", ForwardSSE3Size256Radix4Complex64Asm, InverseSSE3Size256Radix4Complex64Asm, 256, Level::SSE3,
     radix4Reads(256)},
    {"dit1024_radix4_sse3", ForwardSSE3Size1024Radix4Complex64Asm, InverseSSE3Size1024Radix4Complex64Asm, 1024,
     Level::SSE3, radix4Reads(1024)},
    {"dit4096_radix4_sse3", ForwardSSE3Size4096Radix4Complex64Asm, InverseSSE3Size4096Radix4Complex64Asm, 4096,
     Level::SSE3, radix4Reads(4096)},
    {"dit16384_radix4_sse3", ForwardSSE3Size16384Radix4Complex64Asm, InverseSSE3Size16384Radix4Complex64Asm, 16384,
     Level::SSE3, radix4Reads(16384)},
};

// The double-precision inverses of 16 points and more scale while writing
// dst, so in place scratch keeps the unscaled result.
const Member<Complex128> kDouble[] = {
    {"dit4_radix4_sse2",
     ForwardSSE2Size4Radix4Complex128Asm,
     InverseSSE2Size4Radix4Complex128Asm,
     4,
     Level::SSE2,
     {},
     kNeverTouched,
     kNeverTouched},
    {"dit8_radix4_sse2",
     ForwardSSE2Size8Radix4Complex128Asm,
     InverseSSE2Size8Radix4Complex128Asm,
     8,
     Level::SSE2,
     {1, 2, 3},
     {},
     kAlwaysUnscaled},
    {"dit16_radix4_sse2",
     ForwardSSE2Size16Radix4Complex128Asm,
     InverseSSE2Size16Radix4Complex128Asm,
     16,
     Level::SSE2,
     radix4Reads(16),
     {},
     kUnscaledInPlace},
    {"dit64_radix4_sse2",
     ForwardSSE2Size64Radix4Complex128Asm,
     InverseSSE2Size64Radix4Complex128Asm,
     64,
     Level::SSE2,
     radix4Reads(64),
     {},
     kUnscaledInPlace},
    {"dit256_radix4_sse2",
     ForwardSSE2Size256Radix4Complex128Asm,
     InverseSSE2Size256Radix4Complex128Asm,
     256,
     Level::SSE2,
     radix4Reads(256),
     {},
     kUnscaledInPlace},
    {"dit1024_radix4_sse2",
     ForwardSSE2Size1024Radix4Complex128Asm,
     InverseSSE2Size1024Radix4Complex128Asm,
     1024,
     Level::SSE2,
     radix4Reads(1024),
     {},
     kUnscaledInPlace},
    {"dit4096_radix4_sse2",
     ForwardSSE2Size4096Radix4Complex128Asm,
     InverseSSE2Size4096Radix4Complex128Asm,
     4096,
     Level::SSE2,
     radix4Reads(4096),
     {},
     kUnscaledInPlace},
    {"dit16384_radix4_sse2",
     ForwardSSE2Size16384Radix4Complex128Asm,
     InverseSSE2Size16384Radix4Complex128Asm,
     16384,
     Level::SSE2,
     radix4Reads(16384),
     {},
     kUnscaledInPlace},
};

class SseRadix4Single : public ::testing::TestWithParam<Member<Complex64>> {};
class SseRadix4Double : public ::testing::TestWithParam<Member<Complex128>> {};

TEST_P(SseRadix4Single, Conforms) { checkMember(GetParam()); }
TEST_P(SseRadix4Double, Conforms) { checkMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, SseRadix4Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);
INSTANTIATE_TEST_SUITE_P(Members, SseRadix4Double, ::testing::ValuesIn(kDouble), rowName<Complex128>);

// Sixteen inputs of -0 - 0i: the single-precision pair builds its rotations
// by subtracting from zero, the double-precision one flips sign bits, and
// X[4] shows it.
TEST(SseRadix4SignedZero, SixteenPointX4) {
  // The 16-point codelets take their input order from the index tables, so these are filled before
  // the direct calls below.
  InitializeSSEIndexTables();
  // A condition instead of a skip, so that the double-precision half still runs on a processor
  // without SSE3; the codelet itself does not test for it.
  if (runsHere(Level::SSE3)) {
    const std::vector<Complex64> x(16, Complex64{-0.0f, -0.0f});
    std::vector<Complex64> dst(16), scratch(16);
    ASSERT_TRUE(ForwardSSE3Size16Radix4Complex64Asm(dst, x, conformance::ForwardTable<Complex64>(16), scratch));
    // +0 and -0 compare equal, so this shows only that the value is zero; the sign needs signbit.
    EXPECT_EQ(dst[4].re, 0.0f);
    EXPECT_FALSE(std::signbit(dst[4].re));
    // X[4] is y1 of the last butterfly at j = 0. There a1 and a3 are equal, so f1 is +0 and 0 -
    // f1.re is +0 as well; adding that to a zero e1.im of either sign gives +0.
    EXPECT_FALSE(std::signbit(dst[4].im));
  }
  const std::vector<Complex128> x(16, Complex128{-0.0, -0.0});
  std::vector<Complex128> dst(16), scratch(16);
  ASSERT_TRUE(ForwardSSE2Size16Radix4Complex128Asm(dst, x, conformance::ForwardTable<Complex128>(16), scratch));
  EXPECT_EQ(dst[4].re, 0.0);
  EXPECT_FALSE(std::signbit(dst[4].re));
  // Here the sign mask turns the +0 of f1.re into -0, and e1.im + (-0) stays -0 when e1.im is -0.
  // The real part adds f1.im = +0 in both forms, so it is +0 in both precisions.
  EXPECT_TRUE(std::signbit(dst[4].im));
}

}  // namespace
}  // namespace tessel::amd64::ssetest
