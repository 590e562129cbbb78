#include "tessel/internal/asm/amd64/sse_codelet_test_support.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"

namespace tessel::amd64::ssetest {
namespace {

// In place the 8-point single-precision pair leaves its results in scratch,
// the 16-point pair a copy of its input.
const Member<Complex64> kSingle[] = {
    {"dit8_radix8_sse3",
     ForwardSSE3Size8Radix8Complex64Asm,
     InverseSSE3Size8Radix8Complex64Asm,
     8,
     Level::SSE3,
     {0, 1, 2, 3}},
    {"dit16_radix16_sse3",
     ForwardSSE3Size16Radix16Complex64Asm,
     InverseSSE3Size16Radix16Complex64Asm,
     16,
     Level::SSE3,
     {0, 1, 2, 3, 4, 6},
     kInputInPlace,
     kInputInPlace},
};

const Member<Complex128> kDouble[] = {
    {"dit8_radix8_sse2",
     ForwardSSE2Size8Radix8Complex128Asm,
     InverseSSE2Size8Radix8Complex128Asm,
     8,
     Level::SSE2,
     {1, 3},
     kNeverTouched,
     kAlwaysUnscaled},
};

class SseRadix8Radix16Single : public ::testing::TestWithParam<Member<Complex64>> {};
class SseRadix8Radix16Double : public ::testing::TestWithParam<Member<Complex128>> {};

TEST_P(SseRadix8Radix16Single, Conforms) { checkMember(GetParam()); }
TEST_P(SseRadix8Radix16Double, Conforms) { checkMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, SseRadix8Radix16Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);
INSTANTIATE_TEST_SUITE_P(Members, SseRadix8Radix16Double, ::testing::ValuesIn(kDouble), rowName<Complex128>);

// The double-precision radix-8 butterfly is the 8-point radix-2 codelet's
// operations in another grouping: the same bits, forward and inverse, and
// the same unscaled results left in scratch by the inverse.
TEST(SseRadix8Double, MatchesRadix2EightPoint) {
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
