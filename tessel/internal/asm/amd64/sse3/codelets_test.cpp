// Every member of the SSE3 table through the shared checks (skipped without
// SSE3), the 16-point radix-4 pair's signed zero and the 32768-point
// kernel's index array.

#include <cmath>

#include "tessel/internal/asm/amd64/sse3/codelets.h"
#include "tests/support/fft_models/sse_codelet_checks.h"

namespace tessel::amd64::ssetest {
namespace {

// In place the 16-point radix-16 pair leaves a copy of its input in scratch.
const Expectations kExpectations = {
    {"dit8_radix2_sse3", {{1, 2, 3}}},
    {"dit8_radix8_sse3", {{0, 1, 2, 3}}},
    {"dit16_radix16_sse3", {{0, 1, 2, 3, 4, 6}, kInputInPlace, kInputInPlace}},
    {"dit16_radix2_sse3", {{1, 2, 3, 5, 6, 7}}},
    {"dit16_radix4_sse3", {radix4Reads(16)}},
    {"dit32_radix2_sse3", {{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}}},
    {"dit32_radix4_then2_sse3", {radix4Then2Reads(32)}},
    {"dit64_radix4_sse3", {radix4Reads(64)}},
    {"dit64_radix2_sse3", {range(0, 31)}},
    {"dit128_radix4_then2_sse3", {radix4Then2Reads(128)}},
    {"dit128_radix2_sse3", {range(0, 63)}},
    {"dit256_radix4_sse3", {radix4Reads(256)}},
    {"dit256_radix2_sse3", {range(0, 127)}},
    {"dit512_radix2_sse3", {range(0, 255)}},
    {"dit512_radix4_then2_sse3", {radix4Then2Reads(512)}},
    {"dit1024_radix4_sse3", {radix4Reads(1024)}},
    {"dit2048_radix4_then2_sse3", {radix4Then2Reads(2048)}},
    {"dit4096_radix4_sse3", {radix4Reads(4096)}},
    {"dit8192_radix4_then2_sse3", {radix4Then2Reads(8192)}},
    {"dit16384_radix4_sse3", {radix4Reads(16384)}},
    {"dit32768_radix4_then2_sse3", {radix4Then2Reads(32768)}},
};

const auto kSingle = membersOf(TESSEL_TABLE_MEMBERS(Complex64, TESSEL_SSE3_CODELETS), Level::SSE3, kExpectations);

class Sse3Single : public ::testing::TestWithParam<Member<Complex64>> {};

TEST_P(Sse3Single, Conforms) { checkMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Sse3Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);

// Sixteen inputs of -0 - 0i: the pair builds its rotations by subtracting
// from zero (the double-precision one flips sign bits), and X[4] shows it.
TEST(Sse3Radix4SignedZero, SixteenPointX4) {
  if (!runsHere(Level::SSE3)) GTEST_SKIP() << "no SSE3";
  InitializeSSEIndexTables();
  const std::vector<Complex64> x(16, Complex64{-0.0f, -0.0f});
  std::vector<Complex64> dst(16), scratch(16);
  ASSERT_TRUE(ForwardSSE3Size16Radix4Complex64Asm(dst, x, conformance::ForwardTable<Complex64>(16), scratch));
  EXPECT_EQ(dst[4].re, 0.0f);
  EXPECT_FALSE(std::signbit(dst[4].re));
  EXPECT_FALSE(std::signbit(dst[4].im));
}

TEST(Sse3Radix4Then2IndexArray, SinglePrecision) {
  if (!runsHere(Level::SSE3)) GTEST_SKIP() << "no SSE3";
  checkIndexCases<Complex64>(ForwardSSE3Size32768Radix4Then2Complex64Asm, forwardDIT32768Radix4Then2SSE3Complex64);
  checkIndexCases<Complex64>(InverseSSE3Size32768Radix4Then2Complex64Asm, inverseDIT32768Radix4Then2SSE3Complex64);
}

}  // namespace
}  // namespace tessel::amd64::ssetest
