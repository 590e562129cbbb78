/*
 * Runs the combine stage, its kernel path and its scalar tail on random columns and compares them
 * with a long-double DFT computed here. stageTable lays out the twiddles as the stage reads them,
 * stageReference turns input and table into the expected output, and columnsMatch compares the two
 * from a given column on. stageAsm, stageTail and kernelOnly map the complex type to the function
 * of that precision, so the typed tests are written once. Where two code paths would both pass the
 * tolerance, bitwise comparison and marker-filled buffers show which one wrote a column. The death
 * tests cover arguments that stop the process.
 */
#include "tessel/internal/fft/mixed_radix_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/fft/driver_test_support.h"
#include "tessel/internal/math/twiddle.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::fft {
namespace {

using LongComplex = std::complex<long double>;

// Float and double convert to long double without rounding, so the reference starts from exactly
// the values the stage was given.
template <typename C>
LongComplex widen(C c) {
  return {static_cast<long double>(c.re), static_cast<long double>(c.im)};
}

// The stage table of (n = r*m, direction), laid out as the stage reads it.
template <typename C>
std::vector<C> stageTable(std::int64_t r, std::int64_t m, bool inverse) {
  // The forward table of r*m points is enough: the largest index used is (r-1)*(m-1), below r*m,
  // so j*k needs no reduction. With r = 3 and m = 4, row 2 column 3 takes base entry 6 of 12 and
  // stores it at table[11].
  const auto base = math::ComputeTwiddleFactors<C>(r * m);
  // Row 0 keeps the factor 1, because sub-transform 0 enters the butterfly without a twiddle.
  std::vector<C> table(r * m, C{1, 0});
  for (std::int64_t j = 1; j < r; ++j) {
    for (std::int64_t k = 0; k < m; ++k) {
      const C w = base.view()[j * k];
      // Conjugating the forward factor gives the inverse one, so the direction is already in the
      // table when the stage gets it.
      table[j * m + k] = C{w.re, inverse ? -w.im : w.im};
    }
  }
  return table;
}

// Per column, the long-double r-point DFT of in * table.
template <typename C>
std::vector<LongComplex> stageReference(const std::vector<C>& in, const std::vector<C>& table, std::int64_t r,
                                        std::int64_t m, bool inverse) {
  std::vector<LongComplex> out(r * m);
  // Only the sign of the exponent depends on the direction; the inverse is not divided by r, and
  // the stage is expected not to scale either.
  const long double sign = inverse ? 1 : -1;
  for (std::int64_t k = 0; k < m; ++k) {
    for (std::int64_t q = 0; q < r; ++q) {
      LongComplex sum = 0;
      for (std::int64_t j = 0; j < r; ++j) {
        const LongComplex x = j == 0 ? widen(in[k]) : widen(in[k + j * m]) * widen(table[k + j * m]);
        // Reducing j*q modulo r keeps the angle below one turn and so the cosine and sine
        // accurate. For r = 11 and j = q = 10, 100 becomes 1.
        const long double angle = sign * 2 * std::numbers::pi_v<long double> * ((j * q) % r) / r;
        sum += x * LongComplex(std::cos(angle), std::sin(angle));
      }
      out[k + q * m] = sum;
    }
  }
  return out;
}

template <typename C>
::testing::AssertionResult columnsMatch(const std::vector<C>& out, const std::vector<LongComplex>& reference,
                                        std::int64_t r, std::int64_t m, std::int64_t from) {
  // The bound is absolute and grows with the radix, as each output sums r products; it is not
  // scaled by the size of the value compared.
  const long double tolerance = 32 * testing::kUnitRoundoff<C> * r;
  // Columns before `from` are not looked at, so a caller can judge the tail's columns alone.
  for (std::int64_t k = from; k < m; ++k) {
    for (std::int64_t q = 0; q < r; ++q) {
      const std::int64_t i = k + q * m;
      if (std::abs(widen(out[i]) - reference[i]) > tolerance) {
        return ::testing::AssertionFailure() << "element " << i << " is " << out[i].re << "," << out[i].im;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// An 8-byte element is Complex64. The branch must be `if constexpr`, since the spans of one
// precision do not convert to those of the other. Callers name C explicitly, because a span's
// element type is not deduced from a vector.
template <typename C>
bool stageAsm(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t n, std::int64_t m,
              std::int64_t radix, bool inverse) {
  if constexpr (sizeof(C) == 8) {
    return mixedRadixStageAsm64(dst, in, table, n, m, radix, inverse);
  } else {
    return mixedRadixStageAsm128(dst, in, table, n, m, radix, inverse);
  }
}

// Takes no n: the tail gets only m and the radix, and `start` is the first column it computes.
template <typename C>
void stageTail(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t m,
               std::int64_t radix, bool inverse, std::int64_t start) {
  if constexpr (sizeof(C) == 8) {
    mixedRadixStageTail64(dst, in, table, m, radix, inverse, start);
  } else {
    mixedRadixStageTail128(dst, in, table, m, radix, inverse, start);
  }
}

template <typename C>
class MixedRadixStage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::initializeLibrary(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(MixedRadixStage, Precisions);

// Both the radices with a kernel (3, 5, 7, 11) and those without (2, 4, 8), so a test over this
// list also meets the declined case.
constexpr std::int64_t kRadices[] = {2, 3, 4, 5, 7, 8, 11};
// 1 and 3 lie below the four columns the kernel path needs. 7 gives one block of 4 and a tail of 3
// in single precision, 6 and 1 in double. 37 and 38 put many blocks before a short tail or none.
constexpr std::int64_t kColumns[] = {1, 3, 7, 37, 38};

// Every radix and column count, both directions, on this processor's path
// and with the kernels taken away.
TYPED_TEST(MixedRadixStage, MatchesTheColumnDFTs) {
  using C = TypeParam;
  cpu::Features noKernels = cpu::DetectFeatures();
  // Clearing FMA alone is enough to turn the kernels off, since they need both AVX2 and FMA.
  noKernels.HasFMA = false;
  for (const bool portable : {false, true}) {
    std::optional<cpu::ScopedForcedFeatures> forced;
    if (portable) forced.emplace(noKernels);
    for (const std::int64_t r : kRadices) {
      for (const std::int64_t m : kColumns) {
        for (const bool inverse : {false, true}) {
          SCOPED_TRACE(::testing::Message() << "r=" << r << " m=" << m << " inverse=" << inverse
                                            << " portable=" << portable);
          const std::int64_t n = r * m;
          const auto table = stageTable<C>(r, m, inverse);
          const auto input = conformance::RandomInput<C>(n, 31);
          // The stage gets a copy because its element-wise path overwrites in[m .. n); the
          // reference below must be built from the untouched input.
          std::vector<C> in = input;
          std::vector<C> dst(n);
          testing::stage<C>(dst, in, table, n, m, r, inverse);
          EXPECT_TRUE(columnsMatch(dst, stageReference(input, table, r, m, inverse), r, m, 0));
        }
      }
    }
  }
}

// The kernel path exists for radix 3, 5, 7 and 11 from 4 columns on, where
// the fused kernels run; it leaves `in` alone.
TYPED_TEST(MixedRadixStage, KernelPathDispatch) {
  using C = TypeParam;
  const bool kernels = runsFusedKernels(cpu::DetectFeatures());
  for (const std::int64_t r : kRadices) {
    for (const std::int64_t m : kColumns) {
      SCOPED_TRACE(::testing::Message() << "r=" << r << " m=" << m);
      const std::int64_t n = r * m;
      const auto table = stageTable<C>(r, m, false);
      const auto in = conformance::RandomInput<C>(n, 32);
      // The marker shows whether a declined call wrote anything: after a false return every
      // element must still hold it.
      std::vector<C> dst(n, C{-7, -7});
      const bool odd = r == 3 || r == 5 || r == 7 || r == 11;
      const bool took = stageAsm<C>(dst, in, table, n, m, r, false);
      // All three conditions must hold together, so the expected answer changes with the processor
      // and the test also passes where the kernels cannot run.
      EXPECT_EQ(took, kernels && odd && m > 3);
      if (took) {
        EXPECT_TRUE(columnsMatch(dst, stageReference(in, table, r, m, false), r, m, 0));
      } else {
        for (const C& v : dst) ASSERT_EQ(v, (C{-7, -7}));
      }
      // Views shorter than the stage: declined, nothing written.
      const std::span<const C> shortIn = std::span<const C>(in).first(n - 1);
      EXPECT_FALSE(stageAsm<C>(dst, shortIn, table, n, m, r, false));
    }
  }
}

// Calls the kernel without the dispatcher, hence without the tail and without a processor check:
// the caller must have tested runsFusedKernels. The default case stands for radix 11, so r must be
// 3, 5, 7 or 11.
template <typename C>
void kernelOnly(std::span<C> out, std::span<const C> in, std::span<const C> tw, std::int64_t m, std::int64_t r,
                bool inverse) {
  if constexpr (sizeof(C) == 8) {
    switch (r) {
      case 3: amd64::MixedRadixStage3Complex64AVX2Asm(out, in, tw, m, inverse); break;
      case 5: amd64::MixedRadixStage5Complex64AVX2Asm(out, in, tw, m, inverse); break;
      case 7: amd64::MixedRadixStage7Complex64AVX2Asm(out, in, tw, m, inverse); break;
      default: amd64::MixedRadixStage11Complex64AVX2Asm(out, in, tw, m, inverse); break;
    }
  } else {
    switch (r) {
      case 3: amd64::MixedRadixStage3Complex128AVX2Asm(out, in, tw, m, inverse); break;
      case 5: amd64::MixedRadixStage5Complex128AVX2Asm(out, in, tw, m, inverse); break;
      case 7: amd64::MixedRadixStage7Complex128AVX2Asm(out, in, tw, m, inverse); break;
      default: amd64::MixedRadixStage11Complex128AVX2Asm(out, in, tw, m, inverse); break;
    }
  }
}

// The kernel takes the columns below m rounded down to 4 (single) or 2
// (double), the scalar tail the rest: with m = 37 both precisions leave
// column 36 to the tail; with m = 38 double precision leaves none, single
// precision columns 36 and 37.
TYPED_TEST(MixedRadixStage, KernelColumnsThenTailColumns) {
  using C = TypeParam;
  // The skip has to come before kernelOnly, which would execute AVX2 and FMA instructions on a
  // processor that lacks them.
  if (!runsFusedKernels(cpu::DetectFeatures())) GTEST_SKIP() << "the stage kernels do not run here";
  const C marker{-5, 5};
  for (const std::int64_t r : {3, 5, 7, 11}) {
    for (const std::int64_t m : {37, 38}) {
      for (const bool inverse : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "r=" << r << " m=" << m << " inverse=" << inverse);
        const std::int64_t n = r * m;
        const std::int64_t byKernel = sizeof(C) == 8 ? 36 : (m == 37 ? 36 : 38);
        const auto table = stageTable<C>(r, m, inverse);
        const auto in = conformance::RandomInput<C>(n, 34);
        // Kept to show bit for bit that the kernel path leaves its input as it was.
        const std::vector<C> before = in;
        std::vector<C> dst(n, marker);
        ASSERT_TRUE(stageAsm<C>(dst, in, table, n, m, r, inverse));
        EXPECT_TRUE(testing::bitwiseEqual<C>(in, before));
        std::vector<C> kernel(n, marker);
        kernelOnly<C>(kernel, in, table, m, r, inverse);
        std::vector<C> tail(n, marker);
        // For double precision and m = 38 the start equals m, so the tail has no column to do and
        // the buffer stays all marker.
        stageTail<C>(tail, in, table, m, r, inverse, byKernel);
        for (std::int64_t k = 0; k < m; ++k) {
          for (std::int64_t q = 0; q < r; ++q) {
            const std::int64_t i = k + q * m;
            const std::span<const C> got(&dst[i], 1);
            // Kernel and tail are both accurate, so a tolerance could not tell them apart. Equal
            // bits with the separate kernel or tail run show which of them produced the column in
            // dst.
            if (k < byKernel) {
              ASSERT_TRUE(testing::bitwiseEqual<C>(got, std::span<const C>(&kernel[i], 1))) << "column " << k;
            } else {
              // The kernel on its own must not touch the columns it leaves over; otherwise the
              // result would depend on the order of kernel and tail.
              ASSERT_EQ(kernel[i], marker) << "column " << k;
              ASSERT_TRUE(testing::bitwiseEqual<C>(got, std::span<const C>(&tail[i], 1))) << "column " << k;
            }
          }
        }
        EXPECT_TRUE(columnsMatch(dst, stageReference(in, table, r, m, inverse), r, m, 0));
      }
    }
  }
}

// With m = 7 and start 5 the tail may write columns 5 and 6 only. For radix 2, 4 and 8 it must
// write nothing at all. The tail is scalar code, so no processor check is needed.
TYPED_TEST(MixedRadixStage, TailDoesItsColumnsOnly) {
  using C = TypeParam;
  const std::int64_t m = 7;
  for (const std::int64_t r : kRadices) {
    for (const bool inverse : {false, true}) {
      const std::int64_t n = r * m;
      const auto table = stageTable<C>(r, m, inverse);
      const auto in = conformance::RandomInput<C>(n, 33);
      const C marker{-9, 9};
      std::vector<C> dst(n, marker);
      stageTail<C>(dst, in, table, m, r, inverse, 5);
      const bool odd = r == 3 || r == 5 || r == 7 || r == 11;
      for (std::int64_t k = 0; k < m; ++k) {
        for (std::int64_t q = 0; q < r; ++q) {
          if (!odd || k < 5) {
            ASSERT_EQ(dst[k + q * m], marker) << r << " column " << k;
          }
        }
      }
      if (odd) {
        EXPECT_TRUE(columnsMatch(dst, stageReference(in, table, r, m, inverse), r, m, 5)) << r;
      }
    }
  }
}

class MixedRadixStageDeath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::initializeLibrary();
    // The threadsafe style starts the test program afresh for each death statement instead of only
    // forking, which matters if threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(MixedRadixStageDeath, UnvectorizableRadix) {
  std::vector<Complex64> dst(12);
  std::vector<Complex64> in(12);
  const std::vector<Complex64> table(12);
  // The views fit here, as 6 rows of 2 columns are 12 elements, so it is the radix that stops the
  // process.
  EXPECT_DEATH(mixedRadixStageComplex64(dst, in, table, 12, 2, 6, false),
               "^tessel: mixed-radix stage reached an unvectorizable radix\n");
  // With m = 0 there is no column to combine, and the radix must still be refused.
  EXPECT_DEATH(mixedRadixStageComplex64(dst, in, table, 12, 0, 6, false),
               "^tessel: mixed-radix stage reached an unvectorizable radix\n");
}

TEST_F(MixedRadixStageDeath, ViewsOutsideTheirArrays) {
  constexpr const char* kText = "^tessel: mixed-radix stage view outside its array\n";
  std::vector<Complex128> dst(12);
  std::vector<Complex128> in(12);
  const std::vector<Complex128> table(12);
  const std::span<Complex128> shortDst = std::span(dst).first(11);
  EXPECT_DEATH(mixedRadixStageComplex128(shortDst, in, table, 12, 4, 3, false), kText);
  EXPECT_DEATH(mixedRadixStageComplex128(dst, in, std::span(table).first(11), 12, 4, 3, false), kText);
  // Full-length arrays do not help when m and the radix ask for more than n: 5 rows of 3 columns
  // need 15 elements of 12. The next line asks for 39, and a negative m must not slip through as a
  // small size.
  EXPECT_DEATH(mixedRadixStageComplex128(dst, in, table, 12, 3, 5, false), kText);
  EXPECT_DEATH(mixedRadixStageComplex128(dst, in, table, 12, 13, 3, false), kText);
  EXPECT_DEATH(mixedRadixStageComplex128(dst, in, table, 12, -1, 3, false), kText);
  // The tail checks its own views, as it can be called without the dispatcher: 3 rows of 4 columns
  // need all 12 elements, and a negative start would index before the arrays.
  EXPECT_DEATH(mixedRadixStageTail128(shortDst, in, table, 4, 3, false, 0), kText);
  EXPECT_DEATH(mixedRadixStageTail128(dst, in, table, 4, 3, false, -1), kText);
}

}  // namespace
}  // namespace tessel::fft
