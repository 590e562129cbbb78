// A codelet table's rows and members: each precision's items in the table's
// order, the other precision's left out, every field carried over.

#include <gtest/gtest.h>

#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

// One toy table is expanded into functions, rows and members, and the tests compare each expansion
// with what the table says. Both precisions sit in the same table, so each expansion has to pick
// out its own items. The functions share one body, which writes its tag to the real part of
// dst[0], positive for forward and negative for inverse. A call's result therefore tells which
// member was reached.
template <bool Forward, int Tag, typename C>
bool body(std::span<C> dst, std::span<const C>, std::span<const C>, std::span<C>) {
  dst[0] = C{static_cast<RealOfT<C>>(Forward ? Tag : -Tag), 0};
  return true;
}

// A CODELET brings a function pair and a row, an ENTRY a pair alone, and a ROW a row alone that
// points at a pair from elsewhere in the table. Here both ROW items share the ENTRY's pair.
#define TOY_CODELETS(CODELET, ENTRY, ROW)                                                                       \
  CODELET(Complex64, 4, "dit4_toy_avx2", 5, DIT, Standard, Generic, forwardToy4Complex64, inverseToy4Complex64, \
          body, 4)                                                                                               \
  ENTRY(Complex128, forwardToyDriverComplex128, inverseToyDriverComplex128, body, 7)                             \
  ROW(Complex128, 256, "dit256_toy_avx2", 90, DIT, Radix4, Generic, forwardToyDriverComplex128,                 \
      inverseToyDriverComplex128)                                                                                \
  CODELET(Complex128, 8, "dit8_toy_sse2", -1, Core, Standard, Generic, forwardToy8Complex128,                   \
          inverseToy8Complex128, body, 8)                                                                        \
  ROW(Complex128, 512, "dit512_toy_avx512", 50, Core, Radix8, AVX2, forwardToyDriverComplex128,                 \
      inverseToyDriverComplex128)

TESSEL_DECLARE_ENTRIES(TOY_CODELETS)
TESSEL_DEFINE_ENTRIES(TOY_CODELETS)

constexpr auto kRows64 = TESSEL_TABLE_ROWS(Complex64, TOY_CODELETS);
// The three rows are 256, 8 and 512 points, in that order; the ENTRY adds none.
constexpr auto kRows128 = TESSEL_TABLE_ROWS(Complex128, TOY_CODELETS);
static_assert(kRows64.size() == 1 && kRows128.size() == 3);

TEST(CodeletTable, RowsKeepTheTableOrderPerPrecisionWithEveryField) {
  EXPECT_EQ(kRows64[0].Signature, "dit4_toy_avx2");
  EXPECT_EQ(kRows64[0].Size, 4);
  EXPECT_EQ(kRows64[0].Priority, 5);
  EXPECT_EQ(kRows64[0].KernelType, KernelType::DIT);
  // The level comes from the signature's ending, as no other argument of this item names AVX2.
  EXPECT_EQ(kRows64[0].SIMDLevel, SIMDLevel::AVX2);
  EXPECT_EQ(kRows64[0].Forward, &forwardToy4Complex64);
  EXPECT_EQ(kRows64[0].Inverse, &inverseToy4Complex64);
  EXPECT_EQ(kRows64[0].TwiddleSize, nullptr);

  EXPECT_EQ(kRows128[0].Signature, "dit256_toy_avx2");
  EXPECT_EQ(kRows128[0].Forward, &forwardToyDriverComplex128);
  EXPECT_EQ(kRows128[0].TwiddleSize, kernels::twiddleSizeRadix4AVX2Complex128);
  EXPECT_EQ(kRows128[1].Signature, "dit8_toy_sse2");
  EXPECT_EQ(kRows128[1].SIMDLevel, SIMDLevel::SSE2);
  EXPECT_EQ(kRows128[1].Priority, -1);
  EXPECT_EQ(kRows128[1].KernelType, KernelType::Core);
  EXPECT_EQ(kRows128[2].SIMDLevel, SIMDLevel::AVX512);
  // The ROW's own AVX2 argument sets only the rank; SIMDLevel stays AVX512, as the signature says.
  EXPECT_EQ(kRows128[2].RankLevel, SIMDLevel::AVX2);
  EXPECT_EQ(kRows128[2].TwiddleSize, kernels::twiddleSizeRadix8);
  EXPECT_EQ(kRows128[2].PrepareTwiddle, kernels::prepareTwiddleRadix8Complex128);
}

TEST(CodeletTable, MembersAreTheEntryPairsOnceEach) {
  constexpr auto members = TESSEL_TABLE_MEMBERS(Complex128, TOY_CODELETS);
  static_assert(members.size() == 2);
  EXPECT_EQ(members[0].name, "forwardToyDriverComplex128");
  // An ENTRY names no size, so its member carries 0.
  EXPECT_EQ(members[0].size, 0);
  EXPECT_EQ(members[1].name, "forwardToy8Complex128");
  EXPECT_EQ(members[1].size, 8);
  EXPECT_EQ(members[1].signature, "dit8_toy_sse2");

  Complex128 out[1]{};
  // Empty spans will do for the other arguments, since the body touches only dst[0].
  ASSERT_TRUE(members[1].forward(std::span(out), {}, {}, {}));
  EXPECT_EQ(out[0].re, 8);
  ASSERT_TRUE(members[0].inverse(std::span(out), {}, {}, {}));
  EXPECT_EQ(out[0].re, -7);
}

}  // namespace
}  // namespace tessel::registration
