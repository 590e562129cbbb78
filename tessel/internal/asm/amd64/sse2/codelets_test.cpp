// Every member of the SSE2 table through the shared checks, the 16-point
// radix-4 pair's signed zero, the 32768-point kernel's index array, and the
// 8-point radix-8 pair against the radix-2 one.

#include <cmath>
#include <utility>

#include "tessel/internal/asm/amd64/sse2/codelets.h"
#include "tests/support/fft_models/sse_codelet_checks.h"

namespace tessel::amd64::ssetest {
namespace {

// The double-precision 8-point pairs write the forward results straight into
// dst (radix-4: through W) and pass the inverse through scratch, in place or
// not; the radix-4 inverses from 16 points and the radix-4-then-2 ones from
// 512 scale while writing dst, so in place scratch keeps the unscaled result.
const Expectations kExpectations = {
    {"dit4_radix4_sse2", {{}, kNeverTouched, kNeverTouched}},
    {"dit8_radix2_sse2", {{1, 3}, kNeverTouched, kAlwaysUnscaled}},
    {"dit8_radix8_sse2", {{1, 3}, kNeverTouched, kAlwaysUnscaled}},
    {"dit8_radix4_sse2", {{1, 2, 3}, {}, kAlwaysUnscaled}},
    {"dit16_radix2_sse2", {range(0, 7)}},
    {"dit16_radix4_sse2", {radix4Reads(16), {}, kUnscaledInPlace}},
    {"dit32_radix2_sse2", {range(0, 15)}},
    {"dit32_radix4_then2_sse2", {radix4Then2Reads(32)}},
    {"dit64_radix2_sse2", {range(0, 31)}},
    {"dit64_radix4_sse2", {radix4Reads(64), {}, kUnscaledInPlace}},
    {"dit128_radix2_sse2", {range(0, 63)}},
    {"dit128_radix4_then2_sse2", {range(0, 63)}},
    {"dit256_radix2_sse2", {range(0, 127)}},
    {"dit256_radix4_sse2", {radix4Reads(256), {}, kUnscaledInPlace}},
    {"dit512_radix2_sse2", {range(0, 255)}},
    {"dit512_radix4_then2_sse2", {radix4Then2Reads(512), {}, kUnscaledInPlace}},
    {"dit1024_radix4_sse2", {radix4Reads(1024), {}, kUnscaledInPlace}},
    {"dit2048_radix4_then2_sse2", {radix4Then2Reads(2048), {}, kUnscaledInPlace}},
    {"dit4096_radix4_sse2", {radix4Reads(4096), {}, kUnscaledInPlace}},
    {"dit8192_radix4_then2_sse2", {radix4Then2Reads(8192), {}, kUnscaledInPlace}},
    {"dit16384_radix4_sse2", {radix4Reads(16384), {}, kUnscaledInPlace}},
    {"dit32768_radix4_then2_sse2", {radix4Then2Reads(32768), {}, kUnscaledInPlace}},
};

const auto kSingle = membersOf(TESSEL_TABLE_MEMBERS(Complex64, TESSEL_SSE2_CODELETS), Level::SSE2, kExpectations);
const auto kDouble = membersOf(TESSEL_TABLE_MEMBERS(Complex128, TESSEL_SSE2_CODELETS), Level::SSE2, kExpectations);

class Sse2Single : public ::testing::TestWithParam<Member<Complex64>> {};
class Sse2Double : public ::testing::TestWithParam<Member<Complex128>> {};

TEST_P(Sse2Single, Conforms) { checkMember(GetParam()); }
TEST_P(Sse2Double, Conforms) { checkMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Sse2Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);
INSTANTIATE_TEST_SUITE_P(Members, Sse2Double, ::testing::ValuesIn(kDouble), rowName<Complex128>);

// Sixteen inputs of -0 - 0i: the pair flips sign bits, and X[4] shows it
// (the single-precision one, which subtracts from zero, gives +0 there).
TEST(Sse2Radix4SignedZero, SixteenPointX4) {
  InitializeSSEIndexTables();
  const std::vector<Complex128> x(16, Complex128{-0.0, -0.0});
  std::vector<Complex128> dst(16), scratch(16);
  ASSERT_TRUE(ForwardSSE2Size16Radix4Complex128Asm(dst, x, conformance::ForwardTable<Complex128>(16), scratch));
  EXPECT_EQ(dst[4].re, 0.0);
  EXPECT_FALSE(std::signbit(dst[4].re));
  EXPECT_TRUE(std::signbit(dst[4].im));
}

TEST(Sse2Radix4Then2IndexArray, DoublePrecision) {
  checkIndexCases<Complex128>(ForwardSSE2Size32768Radix4Then2Complex128Asm, forwardDIT32768Radix4Then2SSE2Complex128);
  checkIndexCases<Complex128>(InverseSSE2Size32768Radix4Then2Complex128Asm, inverseDIT32768Radix4Then2SSE2Complex128);
}

// The double-precision radix-8 butterfly is the 8-point radix-2 codelet's
// operations in another grouping: the same bits, forward and inverse, and
// the same unscaled results left in scratch by the inverse.
TEST(Sse2Radix8Double, MatchesRadix2EightPoint) {
  const auto x = conformance::RandomInput<Complex128>(8, 5);
  const auto twiddle = conformance::ForwardTable<Complex128>(8);
  const std::pair<CodeletFunc<Complex128>, CodeletFunc<Complex128>> pairs[] = {
      {ForwardSSE2Size8Radix8Complex128Asm, ForwardSSE2Size8Radix2Complex128Asm},
      {InverseSSE2Size8Radix8Complex128Asm, InverseSSE2Size8Radix2Complex128Asm}};
  for (const auto& [radix8, radix2] : pairs) {
    std::vector<Complex128> a(8), b(8), sa(8), sb(8);
    ASSERT_TRUE(radix8(a, x, twiddle, sa));
    ASSERT_TRUE(radix2(b, x, twiddle, sb));
    for (int k = 0; k < 8; ++k) {
      EXPECT_TRUE(sameBits(a[k], b[k])) << k;
      EXPECT_TRUE(sameBits(sa[k], sb[k])) << k;
    }
  }
}

}  // namespace
}  // namespace tessel::amd64::ssetest
