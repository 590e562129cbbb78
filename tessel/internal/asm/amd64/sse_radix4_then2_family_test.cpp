/*
 * Checks the SSE radix-4-then-2 codelet pairs of 32 to 32768 points in both precisions, by tables
 * of rows passed to checkMember. The 32768-point kernels take their input permutation as a fifth
 * argument, which the four-argument rows cannot hold, so the tables list their adapters instead.
 * The kernels are then called directly with good and bad index arrays, and the adapter's output
 * serves as the reference for the accepted ones.
 */
#include <cstring>

#include "tessel/internal/asm/amd64/dit_32768_radix4_then2_amd64_sse.h"
#include "tessel/internal/asm/amd64/sse_codelet_test_support.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"

namespace tessel::amd64::ssetest {
namespace {

// For 32 points the radix-4 stage of span 16 reads entries 2*k*j for k = 1, 2, 3 and j < 4, at
// most 2*3*3 = 18, and the closing radix-2 stage reads 0 to 15. The union is 0 to 15 and 18, below
// the bound 3N/4 = 24.
const Member<Complex64> kSingle[] = {
    {"dit32_radix4_then2_sse3", ForwardSSE3Size32Radix4Then2Complex64Asm, InverseSSE3Size32Radix4Then2Complex64Asm, 32,
     Level::SSE3, radix4Then2Reads(32)},
    {"dit128_radix4_then2_sse3", ForwardSSE3Size128Radix4Then2Complex64Asm, InverseSSE3Size128Radix4Then2Complex64Asm,
     128, Level::SSE3, radix4Then2Reads(128)},
    {"dit512_radix4_then2_sse3", ForwardSSE3Size512Radix4Then2Complex64Asm, InverseSSE3Size512Radix4Then2Complex64Asm,
     512, Level::SSE3, radix4Then2Reads(512)},
    {"dit2048_radix4_then2_sse3", ForwardSSE3Size2048Radix4Then2Complex64Asm,
     InverseSSE3Size2048Radix4Then2Complex64Asm, 2048, Level::SSE3, radix4Then2Reads(2048)},
    {"dit8192_radix4_then2_sse3", ForwardSSE3Size8192Radix4Then2Complex64Asm,
     InverseSSE3Size8192Radix4Then2Complex64Asm, 8192, Level::SSE3, radix4Then2Reads(8192)},
    {"dit32768_radix4_then2_sse3", forwardDIT32768Radix4Then2SSE3Complex64, inverseDIT32768Radix4Then2SSE3Complex64,
     32768, Level::SSE3, radix4Then2Reads(32768)},
};

// From 512 points the double-precision inverses scale while writing dst.
const Member<Complex128> kDouble[] = {
    {"dit32_radix4_then2_sse2", ForwardSSE2Size32Radix4Then2Complex128Asm, InverseSSE2Size32Radix4Then2Complex128Asm,
     32, Level::SSE2, radix4Then2Reads(32)},
    {"dit128_radix4_then2_sse2", ForwardSSE2Size128Radix4Then2Complex128Asm, InverseSSE2Size128Radix4Then2Complex128Asm,
     128, Level::SSE2, range(0, 63)},
    {"dit512_radix4_then2_sse2",
     ForwardSSE2Size512Radix4Then2Complex128Asm,
     InverseSSE2Size512Radix4Then2Complex128Asm,
     512,
     Level::SSE2,
     radix4Then2Reads(512),
     {},
     kUnscaledInPlace},
    {"dit2048_radix4_then2_sse2",
     ForwardSSE2Size2048Radix4Then2Complex128Asm,
     InverseSSE2Size2048Radix4Then2Complex128Asm,
     2048,
     Level::SSE2,
     radix4Then2Reads(2048),
     {},
     kUnscaledInPlace},
    {"dit8192_radix4_then2_sse2",
     ForwardSSE2Size8192Radix4Then2Complex128Asm,
     InverseSSE2Size8192Radix4Then2Complex128Asm,
     8192,
     Level::SSE2,
     radix4Then2Reads(8192),
     {},
     kUnscaledInPlace},
    {"dit32768_radix4_then2_sse2",
     forwardDIT32768Radix4Then2SSE2Complex128,
     inverseDIT32768Radix4Then2SSE2Complex128,
     32768,
     Level::SSE2,
     radix4Then2Reads(32768),
     {},
     kUnscaledInPlace},
};

class SseRadix4Then2Single : public ::testing::TestWithParam<Member<Complex64>> {};
class SseRadix4Then2Double : public ::testing::TestWithParam<Member<Complex128>> {};

TEST_P(SseRadix4Then2Single, Conforms) { checkMember(GetParam()); }
TEST_P(SseRadix4Then2Double, Conforms) { checkMember(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, SseRadix4Then2Single, ::testing::ValuesIn(kSingle), rowName<Complex64>);
INSTANTIATE_TEST_SUITE_P(Members, SseRadix4Then2Double, ::testing::ValuesIn(kDouble), rowName<Complex128>);

// The 32768-point kernels take their index array as an argument and trust
// none of it: short, empty or out-of-range arrays are refused with nothing
// written; a longer one is read only up to 32768; the adapters' own table
// gives the same bits as passing it by hand.
template <typename C>
using Kernel = bool (*)(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>,
                        std::span<const std::int64_t>);

// Runs one kernel over accepted and refused index arrays. The adapter must be of the same
// direction and precision, since its output is what accepted calls are compared with.
template <typename C>
void checkIndexCases(Kernel<C> kernel, CodeletFunc<C> adapter) {
  // Must come before the span core is taken below, because a span fixes its address and length
  // when it is made.
  kernels::InitializePermutationTables();
  constexpr std::int64_t n = 32768;
  const auto x = conformance::RandomInput<C>(n);
  const auto twiddle = conformance::ForwardTable<C>(n);
  const std::span<const std::int64_t> core = kernels::bitrevSize32768Radix4Then2;
  // Guards core.first(n - 1) and the writes at fixed positions below. A failed ASSERT leaves only
  // this function, so the caller still goes on to its other kernel.
  ASSERT_EQ(core.size(), static_cast<std::size_t>(n));

  std::vector<C> want(n), scratch(n);
  ASSERT_TRUE(adapter(want, x, twiddle, scratch));

  // Both copies are made before either is spoiled, so each ends up with exactly one bad entry.
  std::vector<std::int64_t> outOfRangeLow(core.begin(), core.end()), outOfRangeHigh = outOfRangeLow;
  // The values -1 and 32768 are the nearest ones outside 0..32767. Placing this one last means
  // that a range check ending one entry early would let it through.
  outOfRangeLow[n - 1] = -1;
  outOfRangeHigh[12345] = n;
  std::vector<std::int64_t> longer(core.begin(), core.end());
  // The value 32775 is itself out of range, so accepting this array also shows that the range
  // check stops after N entries.
  longer.push_back(n + 7);  // past the first 32768 entries: never read

  struct Case {
    const char* name;
    // Only a view: the vectors above own the entries and must outlive the cases.
    std::span<const std::int64_t> table;
    bool accepted;
  };
  const Case cases[] = {
      {"32767 entries", core.first(n - 1), false},
      {"empty", {}, false},
      {"an entry of -1", outOfRangeLow, false},
      {"an entry of 32768", outOfRangeHigh, false},
      {"32769 entries", longer, true},
      {"the core's table", core, true},
  };
  const C canary{RealOfT<C>(7), RealOfT<C>(-7)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh buffers for each case, so that results of an accepted call cannot hide what a later
    // one writes.
    std::vector<C> dst(n, canary), scr(n, canary);
    ASSERT_EQ(kernel(dst, x, twiddle, scr, c.table), c.accepted);
    // The conditional yields a temporary vector, a copy of want when accepted, and the reference
    // keeps it alive to the end of the iteration.
    const std::vector<C>& expected = c.accepted ? want : std::vector<C>(n, canary);
    // Compares bits, not values, so even a zero of the other sign counts as a difference.
    EXPECT_EQ(std::memcmp(dst.data(), expected.data(), n * sizeof(C)), 0);
    if (!c.accepted) {
      // dst has just been compared with the canary, so equality with it means scratch was left
      // alone too.
      EXPECT_EQ(std::memcmp(scr.data(), dst.data(), n * sizeof(C)), 0);
    }
  }
}

TEST(SseRadix4Then2IndexArray, SinglePrecision) {
  if (!runsHere(Level::SSE3)) GTEST_SKIP() << "no SSE3";
  checkIndexCases<Complex64>(ForwardSSE3Size32768Radix4Then2Complex64Asm, forwardDIT32768Radix4Then2SSE3Complex64);
  checkIndexCases<Complex64>(InverseSSE3Size32768Radix4Then2Complex64Asm, inverseDIT32768Radix4Then2SSE3Complex64);
}

// Needs no level check, since SSE2 is part of every amd64 processor.
TEST(SseRadix4Then2IndexArray, DoublePrecision) {
  checkIndexCases<Complex128>(ForwardSSE2Size32768Radix4Then2Complex128Asm, forwardDIT32768Radix4Then2SSE2Complex128);
  checkIndexCases<Complex128>(InverseSSE2Size32768Radix4Then2Complex128Asm, inverseDIT32768Radix4Then2SSE2Complex128);
}

}  // namespace
}  // namespace tessel::amd64::ssetest
