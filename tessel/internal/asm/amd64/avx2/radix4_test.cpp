/*
 * Checks the AVX2 radix-4 drivers and kernels by behaviour, in both precisions, both directions,
 * plain and fused. A traits struct maps the element type to its functions, and the typed tests
 * reach them through small helpers that pick a driver and prepare the table it reads. The tests
 * cover conformance, agreement of plain and fused, in-place use, allocation, and refusal of bad
 * sizes or short tables. The typed tests run the vector code and skip without AVX2 and FMA; the
 * table layout test at the end has no such check.
 */
#include "tessel/internal/asm/amd64/avx2/codelets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/radix4.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {
namespace {

using conformance::Subject;

// Declared without a body, so an element type with no specialization below fails to compile.
template <typename C>
struct Drivers;
template <>
struct Drivers<Complex64> {
  static constexpr CodeletFunc<Complex64> forward = &forwardRadix4AVX2Complex64;
  static constexpr CodeletFunc<Complex64> inverse = &inverseRadix4AVX2Complex64;
  static constexpr CodeletFunc<Complex64> forwardFused = &forwardRadix4AVX2FusedComplex64;
  static constexpr CodeletFunc<Complex64> inverseFused = &inverseRadix4AVX2FusedComplex64;
  static constexpr auto prepare = &kernels::prepareTwiddleRadix4AVX2;
  // Called directly where a test must choose the group-index table and radix-4 length itself,
  // which the codelet shape has no arguments for.
  static constexpr auto kernel = &amd64::Radix4Complex64Asm;
};
template <>
struct Drivers<Complex128> {
  static constexpr CodeletFunc<Complex128> forward = &forwardRadix4AVX2Complex128;
  static constexpr CodeletFunc<Complex128> inverse = &inverseRadix4AVX2Complex128;
  static constexpr CodeletFunc<Complex128> forwardFused = &forwardRadix4AVX2FusedComplex128;
  static constexpr CodeletFunc<Complex128> inverseFused = &inverseRadix4AVX2FusedComplex128;
  static constexpr auto prepare = &kernels::prepareTwiddleRadix4AVX2Complex128;
  static constexpr auto kernel = &amd64::Radix4Complex128Asm;
};

template <typename C>
CodeletFunc<C> driver(bool inverse, bool fused) {
  if (fused) return inverse ? Drivers<C>::inverseFused : Drivers<C>::forwardFused;
  return inverse ? Drivers<C>::inverse : Drivers<C>::forward;
}

// The table depends on the direction, so a forward table cannot serve an inverse driver. The size
// is n + 4 entries in either precision, but 0 for a size not served, so callers pass only served
// sizes.
template <typename C>
std::vector<C> preparedTable(std::int64_t n, bool inverse) {
  std::vector<C> table(static_cast<std::size_t>(kernels::twiddleSizeRadix4AVX2(n)));
  Drivers<C>::prepare(n, inverse, table);
  return table;
}

// Describes one driver at one size to the conformance checks, with its own prepared table.
template <typename C>
Subject<C> radix4(std::int64_t n, bool inverse, bool fused) {
  Subject<C> s;
  s.name = std::string(inverse ? "inverse" : "forward") + "Radix4AVX2" + (fused ? "Fused" : "");
  s.fn = driver<C>(inverse, fused);
  s.n = n;
  s.inverse = inverse;
  s.twiddle = preparedTable<C>(n, inverse);
  s.srcExactLength = true;  // n is src's length: one more is another size
  // The stage and radix-2 rows fill n - 4 entries; the last 8 are zero.
  for (std::int64_t k = n - 4; k < n + 4; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

// The powers of two from 16 to 65536. They alternate between sizes that are powers of 4, done by
// radix-4 stages alone, and sizes that end in a radix-2 stage.
std::vector<std::int64_t> everySize() {
  std::vector<std::int64_t> sizes;
  for (std::int64_t n = 16; n <= 65536; n *= 2) sizes.push_back(n);
  return sizes;
}

bool hasAVX2AndFMA() {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

template <typename C>
class Radix4AVX2Test : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, which matters because the kernels do not test
  // the processor themselves.
  void SetUp() override {
    if (!hasAVX2AndFMA()) GTEST_SKIP() << "the AVX2 radix-4 codelets need AVX2 and FMA";
  }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Radix4AVX2Test, Precisions);

TYPED_TEST(Radix4AVX2Test, EveryDriverConformsAtEverySize) {
  using C = TypeParam;
  for (const std::int64_t n : everySize()) {
    for (const bool fused : {false, true}) {
      const Subject<C> forward = radix4<C>(n, false, fused);
      const Subject<C> inverse = radix4<C>(n, true, fused);
      EXPECT_TRUE(conformance::Conforms(forward));
      EXPECT_TRUE(conformance::Conforms(inverse));
      // Both directions use the same fused setting, so each form is paired with its own inverse.
      EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
    }
  }
}

// The fused flag changes the path only where a radix-4 stage is left to join with the radix-2
// stage. For n = 128 the radix-4 length is 64, so the span-64 stage and the radix-2 stage become
// one pass; for n = 64 there is no radix-2 stage and both drivers do the same work.
TYPED_TEST(Radix4AVX2Test, FusedAndPlainDriversAgreeBitForBitAtEverySize) {
  using C = TypeParam;
  for (const std::int64_t n : everySize()) {
    const auto x = conformance::RandomInput<C>(n, static_cast<std::uint64_t>(n));
    for (const bool inverse : {false, true}) {
      const auto twiddle = preparedTable<C>(n, inverse);
      std::vector<C> plain(static_cast<std::size_t>(n)), fused(plain.size()), scratch(plain.size());
      ASSERT_TRUE(driver<C>(inverse, false)(plain, x, twiddle, scratch));
      ASSERT_TRUE(driver<C>(inverse, true)(fused, x, twiddle, scratch));
      // Comparing bytes is stricter than comparing values: a zero of the other sign counts as a
      // difference.
      EXPECT_EQ(std::memcmp(plain.data(), fused.data(), plain.size() * sizeof(C)), 0)
          << "n=" << n << (inverse ? " inverse" : " forward");
    }
  }
}

// With dst and src the same array, all stages run in scratch and the result is then copied to dst,
// so both must hold it. Of the sizes, 16 has no radix-2 stage and the others do.
TYPED_TEST(Radix4AVX2Test, InPlaceLeavesACopyOfTheResultInScratch) {
  using C = TypeParam;
  for (const std::int64_t n : {16, 32, 128, 2048}) {
    const auto x = conformance::RandomInput<C>(n, 5);
    const auto twiddle = preparedTable<C>(n, false);
    std::vector<C> want(static_cast<std::size_t>(n)), scratch(want.size());
    ASSERT_TRUE(Drivers<C>::forward(want, x, twiddle, scratch));
    std::vector<C> data = x;
    // Passing one vector as both dst and src is what selects the in-place path.
    ASSERT_TRUE(Drivers<C>::forward(data, data, twiddle, scratch));
    EXPECT_EQ(std::memcmp(data.data(), want.data(), want.size() * sizeof(C)), 0) << n;
    EXPECT_EQ(std::memcmp(scratch.data(), want.data(), want.size() * sizeof(C)), 0) << n;
  }
}

// Only a size's first call builds its group-index table.
TYPED_TEST(Radix4AVX2Test, NoAllocationAfterTheFirstCallOfASize) {
  using C = TypeParam;
  for (const std::int64_t n : {16, 128, 4096}) {
    const auto x = conformance::RandomInput<C>(n, 2);
    const auto twiddle = preparedTable<C>(n, true);
    std::vector<C> dst(x.size()), scratch(x.size());
    // This call builds the table before counting starts. It is the fused driver only, so the plain
    // calls below also show that the table belongs to the size, not to the driver.
    ASSERT_TRUE(Drivers<C>::inverseFused(dst, x, twiddle, scratch));
    testsupport::CountAllocations counter;
    for (const bool fused : {false, true}) {
      ASSERT_TRUE(driver<C>(true, fused)(dst, x, twiddle, scratch));
      ASSERT_TRUE(driver<C>(true, fused)(dst, dst, twiddle, scratch));
    }
    EXPECT_EQ(counter.count(), 0) << n;
  }
}

TYPED_TEST(Radix4AVX2Test, UnservedSizesAreRefusedWithNothingWritten) {
  using C = TypeParam;
  const C canary{-3, 3};
  // The first four are below 16, 48 and 96 are not powers of two, and 131072 is twice the largest
  // size.
  for (const std::int64_t n : {0, 1, 4, 8, 48, 96, 131072}) {
    EXPECT_EQ(kernels::twiddleSizeRadix4AVX2(n), 0) << n;
    const std::vector<C> src(static_cast<std::size_t>(n), C{1, 0});
    // Sized by hand, since the prepared size is 0 here; with n + 4 entries the table's length is
    // no reason to refuse.
    const std::vector<C> twiddle(static_cast<std::size_t>(n + 4));
    for (const bool inverse : {false, true}) {
      for (const bool fused : {false, true}) {
        std::vector<C> dst(src.size(), canary), scratch(src.size(), canary);
        EXPECT_FALSE(driver<C>(inverse, fused)(dst, src, twiddle, scratch)) << n;
        EXPECT_EQ(dst, std::vector<C>(src.size(), canary)) << n;
        EXPECT_EQ(scratch, std::vector<C>(src.size(), canary)) << n;
      }
    }
  }
}

// The kernel itself, called with the drivers' arguments but one table short.
TYPED_TEST(Radix4AVX2Test, KernelRefusesAShortGroupIndexTableOrTwiddleTable) {
  using C = TypeParam;
  const C canary{-3, 3};
  for (const std::int64_t n : {16, 32, 1024}) {
    const auto x = conformance::RandomInput<C>(n, 9);
    const auto twiddle = preparedTable<C>(n, false);
    const auto groups = radix4GroupIndices(n);
    // The radix-4 length is n when the exponent is even, else n/2: 16 = 2^4 gives 16, 32 = 2^5
    // gives 16, and 1024 = 2^10 gives 1024.
    const std::int64_t c = std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0 ? n : n / 2;
    std::vector<C> dst(x.size(), canary), scratch(x.size(), canary);
    EXPECT_FALSE(Drivers<C>::kernel(dst, x, twiddle, scratch, groups.first(groups.size() - 1), c, false, false, 1))
        << n;
    EXPECT_FALSE(Drivers<C>::kernel(dst, x, std::span<const C>(twiddle).first(twiddle.size() - 1), scratch, groups, c,
                                    false, false, 1))
        << n;
    EXPECT_EQ(dst, std::vector<C>(x.size(), canary)) << n;
    EXPECT_EQ(scratch, std::vector<C>(x.size(), canary)) << n;
    // The same call with full tables succeeds, so the short table alone caused each refusal. It
    // comes last because it overwrites the canaries.
    EXPECT_TRUE(Drivers<C>::kernel(dst, x, twiddle, scratch, groups, c, false, false, 1)) << n;
  }
}

// The layout points the kernels rely on, on the prepared tables they read.
TEST(Radix4AVX2Twiddles, TablesHaveTheLayoutTheKernelsRead) {
  struct Row {
    std::int64_t n;
    std::vector<std::int64_t> rowStarts;  // first entry of each row: W^0 = 1
    std::int64_t filled;
  };
  const Row rows[] = {
      {16, {0, 4, 8}, 12},
      {32, {0, 4, 8, 12}, 28},
      {128, {0, 4, 8, 12, 28, 44, 60}, 124},
      {65536, {16380, 16380 + 16384, 16380 + 2 * 16384}, 65532},
  };
  for (const Row& r : rows) {
    const auto table = preparedTable<Complex128>(r.n, false);
    ASSERT_EQ(static_cast<std::int64_t>(table.size()), r.n + 4);
    for (const std::int64_t start : r.rowStarts) EXPECT_EQ(table[static_cast<std::size_t>(start)], (Complex128{1, 0}));
    for (std::int64_t k = r.filled; k < r.n + 4; ++k) EXPECT_EQ(table[static_cast<std::size_t>(k)], Complex128{});
  }
}

}  // namespace
}  // namespace tessel::amd64
