/*
 * Checks the SSE radix-2 codelet pairs of 8 to 512 points, single precision at the SSE3 level and
 * double precision at the SSE2 level. Each table row describes one forward and inverse pair: its
 * size, the level it needs, the twiddle entries it reads and, where the defaults do not fit, what
 * becomes of scratch. The rows become test parameters, and the shared checkMember does the
 * checking for each, so a new pair needs only a new row.
 */
#include "tessel/internal/asm/amd64/sse_codelet_test_support.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"

namespace tessel::amd64::ssetest {
namespace {

// Members of 64 points and more read entries 0 .. N/2 - 1.
const Member<Complex64> kSingle[] = {
    {"dit8_radix2_sse3",
     ForwardSSE3Size8Radix2Complex64Asm,
     InverseSSE3Size8Radix2Complex64Asm,
     8,
     Level::SSE3,
     {1, 2, 3}},
    {"dit16_radix2_sse3",
     ForwardSSE3Size16Radix2Complex64Asm,
     InverseSSE3Size16Radix2Complex64Asm,
     16,
     Level::SSE3,
     {1, 2, 3, 5, 6, 7}},
    {"dit32_radix2_sse3",
     ForwardSSE3Size32Radix2Complex64Asm,
     InverseSSE3Size32Radix2Complex64Asm,
     32,
     Level::SSE3,
     {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}},
    {"dit64_radix2_sse3", ForwardSSE3Size64Radix2Complex64Asm, InverseSSE3Size64Radix2Complex64Asm, 64, Level::SSE3,
     range(0, 31)},
    {"dit128_radix2_sse3", ForwardSSE3Size128Radix2Complex64Asm, InverseSSE3Size128Radix2Complex64Asm, 128, Level::SSE3,
     range(0, 63)},
    {"dit256_radix2_sse3", ForwardSSE3Size256Radix2Complex64Asm, InverseSSE3Size256Radix2Complex64Asm, 256, Level::SSE3,
     range(0, 127)},
    {"dit512_radix2_sse3", ForwardSSE3Size512Radix2Complex64Asm, InverseSSE3Size512Radix2Complex64Asm, 512, Level::SSE3,
     range(0, 255)},
};

// The lists follow what a codelet reads, not what the arithmetic needs: for 16 points, entries 0
// and 4 are just 1 and -i, yet range(0, 7) holds both, while the 8-point row leaves out the same
// two factors, its entries 0 and 2.
const Member<Complex128> kDouble[] = {
    // The 8-point pair rotates at j = 2 of its last stage, writes the
    // forward results straight into dst and passes the inverse through
    // scratch, in place or not.
    {"dit8_radix2_sse2",
     ForwardSSE2Size8Radix2Complex128Asm,
     InverseSSE2Size8Radix2Complex128Asm,
     8,
     Level::SSE2,
     {1, 3},
     kNeverTouched,
     kAlwaysUnscaled},
    {"dit16_radix2_sse2", ForwardSSE2Size16Radix2Complex128Asm, InverseSSE2Size16Radix2Complex128Asm, 16, Level::SSE2,
     range(0, 7)},
    {"dit32_radix2_sse2", ForwardSSE2Size32Radix2Complex128Asm, InverseSSE2Size32Radix2Complex128Asm, 32, Level::SSE2,
     range(0, 15)},
    {"dit64_radix2_sse2", ForwardSSE2Size64Radix2Complex128Asm, InverseSSE2Size64Radix2Complex128Asm, 64, Level::SSE2,
     range(0, 31)},
    {"dit128_radix2_sse2", ForwardSSE2Size128Radix2Complex128Asm, InverseSSE2Size128Radix2Complex128Asm, 128,
     Level::SSE2, range(0, 63)},
    {"dit256_radix2_sse2", ForwardSSE2Size256Radix2Complex128Asm, InverseSSE2Size256Radix2Complex128Asm, 256,
     Level::SSE2, range(0, 127)},
    {"dit512_radix2_sse2", ForwardSSE2Size512Radix2Complex128Asm, InverseSSE2Size512Radix2Complex128Asm, 512,
     Level::SSE2, range(0, 255)},
};

// One fixture per precision, because TestWithParam is tied to a single parameter type and the two
// Member types hold functions of different signatures.
class SseRadix2Single : public ::testing::TestWithParam<Member<Complex64>> {};
class SseRadix2Double : public ::testing::TestWithParam<Member<Complex128>> {};

TEST_P(SseRadix2Single, Conforms) { checkMember(GetParam()); }
TEST_P(SseRadix2Double, Conforms) { checkMember(GetParam()); }

// googletest wants the names from rowName unique within the suite and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, SseRadix2Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);
INSTANTIATE_TEST_SUITE_P(Members, SseRadix2Double, ::testing::ValuesIn(kDouble), rowName<Complex128>);

}  // namespace
}  // namespace tessel::amd64::ssetest
