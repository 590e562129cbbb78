/*
 * The tests steer the dispatch by installing a reduced feature record for a scope, then run the
 * SIMD entry point and the general one on copies of the same input. The SIMD answer is checked
 * against what the record and length predict, and it selects how strictly the general result is
 * compared. Small templates map an element type to the function of its precision, so that the
 * typed tests cover both. Death tests pin the message for a source that is too short.
 */
#include "tessel/internal/fft/complex_mul_scale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::fft {
namespace {

// This processor's record with sets taken away (never added: a kernel the
// processor lacks must not run).
cpu::Features record(bool avx2, bool fma, bool sse2 = true, bool forceGeneric = false) {
  cpu::Features f = cpu::DetectFeatures();
  f.HasSSE2 = f.HasSSE2 && sse2;
  f.HasAVX2 = f.HasAVX2 && avx2;
  f.HasFMA = f.HasFMA && fma;
  // Assigned rather than masked, unlike the sets above: forcing the portable path is possible on
  // any processor.
  f.ForceGeneric = forceGeneric;
  return f;
}

// Callers name C explicitly, since a std::vector argument does not let the compiler deduce a
// span's element type.
template <typename C>
bool mulSIMD(std::span<C> dst, std::span<const C> src) {
  if constexpr (sizeof(C) == 8) {
    return complexMulArrayInPlaceComplex64SIMD(dst, src);
  } else {
    return complexMulArrayInPlaceComplex128SIMD(dst, src);
  }
}

template <typename C>
void mul(std::span<C> dst, std::span<const C> src) {
  if constexpr (sizeof(C) == 8) {
    ComplexMulArrayInPlaceComplex64(dst, src);
  } else {
    ComplexMulArrayInPlaceComplex128(dst, src);
  }
}

template <typename C>
bool scaleSIMD(std::span<C> x, RealOfT<C> factor) {
  if constexpr (sizeof(C) == 8) {
    return scaleComplex64SIMD(x, factor);
  } else {
    return scaleComplex128SIMD(x, factor);
  }
}

template <typename C>
void scale(std::span<C> x, RealOfT<C> factor) {
  if constexpr (sizeof(C) == 8) {
    ScaleComplex64InPlace(x, factor);
  } else {
    ScaleComplex128InPlace(x, factor);
  }
}

// Comparing bytes tells -0 from +0 and accepts a NaN with the same bits, which a comparison by
// value would not.
template <typename C>
bool sameBits(const C& a, const C& b) {
  return std::memcmp(&a, &b, sizeof(C)) == 0;
}

template <typename C>
class ElementWise : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(ElementWise, Precisions);

// Which path the product takes, by length and features. The portable loop is
// (ac - bd) + i(ad + bc) rounded operation by operation; the kernel's fused
// products stay within a few units of the last place of it.
TYPED_TEST(ElementWise, ProductDispatch) {
  using C = TypeParam;
  using T = RealOfT<C>;
  // Repeats the kernel's minimum length from the implementation; the two must change together.
  const std::size_t kernelFrom = sizeof(C) == 8 ? 4 : 2;
  struct Case {
    const char* name;
    cpu::Features features;
  };
  const Case cases[] = {
      {"this processor", cpu::DetectFeatures()},
      {"avx2 without fma", record(true, false)},
      {"sse2 only", record(false, false)},
      {"forced generic does not apply", record(true, true, true, true)},
  };
  for (const Case& c : cases) {
    cpu::ScopedForcedFeatures forced(c.features);
    // ForceGeneric is left out on purpose, because the product ignores it; the last case has it
    // set and still expects the kernel.
    const bool kernel = c.features.HasAVX2 && c.features.HasFMA;
    // The lengths straddle the threshold. 5 and 9 leave one element over after full steps of 4 or
    // of 2, so the kernel's tail is exercised too.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, kernelFrom - 1, kernelFrom, std::size_t{5},
                               std::size_t{9}}) {
      SCOPED_TRACE(::testing::Message() << c.name << " length " << length);
      const auto a = conformance::RandomInput<C>(static_cast<std::int64_t>(length), 1);
      // Two elements longer than a, so a source that exceeds the destination is accepted on both
      // paths.
      const auto b = conformance::RandomInput<C>(static_cast<std::int64_t>(length) + 2, 2);
      std::vector<C> viaSIMD = a;
      const bool took = mulSIMD<C>(viaSIMD, b);
      EXPECT_EQ(took, kernel && length >= kernelFrom);
      // A refusal must leave dst as it was, because the portable loop then multiplies from the
      // original values.
      for (std::size_t i = 0; !took && i < length; ++i) EXPECT_TRUE(sameBits(viaSIMD[i], a[i])) << i;
      std::vector<C> product = a;
      mul<C>(product, b);
      for (std::size_t i = 0; i < length; ++i) {
        const C plain{a[i].re * b[i].re - a[i].im * b[i].im, a[i].re * b[i].im + a[i].im * b[i].re};
        if (took) {
          // Fused products round once where the plain formula rounds twice, so bits may differ;
          // the tolerance is absolute, not relative to the value.
          EXPECT_NEAR(product[i].re, plain.re, 4 * std::numeric_limits<T>::epsilon()) << i;
          EXPECT_NEAR(product[i].im, plain.im, 4 * std::numeric_limits<T>::epsilon()) << i;
          // Both entry points ran the same kernel on the same input, so here the bits must agree.
          EXPECT_TRUE(sameBits(product[i], viaSIMD[i])) << i;
        } else {
          EXPECT_TRUE(sameBits(product[i], plain)) << i;
        }
      }
    }
  }
}

// A literal product on the portable loop, and the one element past dst that
// src holds is never read into dst.
TYPED_TEST(ElementWise, PortableProductIsThePlainFormula) {
  using C = TypeParam;
  // Needed for double precision, where 3 elements would reach the kernel; in single precision 3 is
  // already too short.
  cpu::ScopedForcedFeatures forced(record(false, false));
  std::vector<C> dst = {C{1, 2}, C{-3, 0.5}, C{0, 0}};
  const std::vector<C> src = {C{3, -4}, C{2, 2}, C{5, 5}, C{9, 9}};
  mul<C>(dst, src);
  // (1 + 2i)(3 - 4i) has real part 3 + 8 = 11 and imaginary part -4 + 6 = 2.
  EXPECT_EQ(dst[0], (C{11, 2}));
  EXPECT_EQ(dst[1], (C{-7, -5}));
  EXPECT_EQ(dst[2], (C{0, 0}));
}

TYPED_TEST(ElementWise, ScaleDispatch) {
  using C = TypeParam;
  const std::size_t avx2From = sizeof(C) == 8 ? 4 : 2;
  struct Case {
    const char* name;
    cpu::Features features;
  };
  const Case cases[] = {
      {"this processor", cpu::DetectFeatures()},
      {"avx2 without fma", record(true, false)},
      {"sse2 only", record(false, false)},
      {"no vector set", record(false, false, false)},
      {"forced generic", record(true, true, true, true)},
  };
  for (const Case& c : cases) {
    cpu::ScopedForcedFeatures forced(c.features);
    const cpu::Features& f = c.features;
    for (std::size_t length : {std::size_t{1}, avx2From - 1, avx2From, std::size_t{6}}) {
      if (length == 0) continue;
      SCOPED_TRACE(::testing::Message() << c.name << " length " << length);
      const auto a = conformance::RandomInput<C>(static_cast<std::int64_t>(length), 3);
      std::vector<C> x = a;
      const bool took = scaleSIMD<C>(x, 0.5);
      // The AVX2 kernel needs one full step; the SSE2 kernel takes any length.
      EXPECT_EQ(took, !f.ForceGeneric && ((f.HasAVX2 && length >= avx2From) || f.HasSSE2));
      std::vector<C> y = a;
      scale<C>(y, 0.5);
      for (std::size_t i = 0; i < length; ++i) {
        // Multiplying by 0.5 only lowers the exponent of ordinary values, so the result is exact
        // and every path must give the same one.
        EXPECT_EQ(y[i], (C{a[i].re / 2, a[i].im / 2})) << i;
        if (took) {
          EXPECT_EQ(x[i], y[i]) << i;
        }
      }
    }
    std::vector<C> empty;
    // An empty array is accepted even with no vector set; only ForceGeneric turns the answer to
    // false.
    EXPECT_EQ(scaleSIMD<C>(empty, 3), !c.features.ForceGeneric) << c.name;
    scale<C>(empty, 3);
  }
}

// Factor 1 is never applied, whatever the values; a NaN factor is.
TYPED_TEST(ElementWise, ScaleByOneLeavesEverythingAlone) {
  using C = TypeParam;
  using T = RealOfT<C>;
  const T inf = std::numeric_limits<T>::infinity();
  const T nan = std::numeric_limits<T>::quiet_NaN();
  // Five elements give the vector kernels full steps and a remainder, with NaN, infinity and
  // negative zero among them.
  const std::vector<C> a = {C{nan, -0.0f}, C{inf, -inf}, C{1, 2}, C{-0.0f, nan}, C{3, 4}};
  std::vector<C> x = a;
  scale<C>(x, 1);
  // Compared as bits because a NaN is unequal to itself and the sign of zero must survive.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(sameBits(x[i], a[i])) << i;
  scale<C>(x, nan);
  for (const C& v : x) {
    EXPECT_TRUE(std::isnan(v.re));
    EXPECT_TRUE(std::isnan(v.im));
  }
}

// The double loop multiplies by factor + 0i: an infinite part makes the other
// part NaN; the single loop and the kernels scale each part alone.
TEST(ElementWiseScale, InfiniteParts) {
  const double inf = std::numeric_limits<double>::infinity();
  {
    // ForceGeneric sends both precisions to their portable loops until the end of this block.
    cpu::ScopedForcedFeatures forced(record(true, true, true, true));
    std::vector<Complex128> x = {{inf, 1}, {2, 3}};
    ScaleComplex128InPlace(x, 2);
    EXPECT_EQ(x[0].re, inf);
    // The imaginary part is inf * 0 + 1 * 2, and inf * 0 is NaN; the real part, inf * 2 - 1 * 0,
    // stays infinite.
    EXPECT_TRUE(std::isnan(x[0].im));
    EXPECT_EQ(x[1], (Complex128{4, 6}));
    std::vector<Complex64> y = {{std::numeric_limits<float>::infinity(), 1}};
    ScaleComplex64InPlace(y, 2);
    EXPECT_EQ(y[0], (Complex64{std::numeric_limits<float>::infinity(), 2}));
  }
  // The forced record has ended with the block, so this runs on the processor's own features.
  std::vector<Complex128> x = {{inf, 1}, {2, 3}};
  ScaleComplex128InPlace(x, 2);
  EXPECT_EQ(x[0], (Complex128{inf, 2}));
  // One element is below the AVX2 minimum, so SSE2 takes it. The imaginary part is 1 * 0 = 0,
  // where the portable loop would add inf * 0 and give NaN.
  std::vector<Complex128> zero = {{inf, 1}};
  ScaleComplex128InPlace(zero, 0);
  EXPECT_TRUE(std::isnan(zero[0].re));
  EXPECT_EQ(zero[0].im, 0);
}

TEST(ElementWiseDeath, SourceShorterThanDestination) {
  // This style runs each death test in a freshly executed process instead of a bare fork, which
  // matters when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<Complex64> dst(5);
  const std::vector<Complex64> src(4);
  std::vector<Complex128> dst2(2);
  const std::vector<Complex128> src2(1);
  // The leading anchor and the newline pin the whole message line, not just a part of it.
  constexpr const char* kText = "^tessel: complex multiply: src shorter than dst\n";
  EXPECT_DEATH(ComplexMulArrayInPlaceComplex64(dst, src), kText);
  EXPECT_DEATH(complexMulArrayInPlaceComplex64SIMD(dst, src), kText);
  EXPECT_DEATH(ComplexMulArrayInPlaceComplex128(dst2, src2), kText);
  EXPECT_DEATH(complexMulArrayInPlaceComplex128SIMD(dst2, src2), kText);
  {
    cpu::ScopedForcedFeatures forced(record(false, false));
    // Two elements are too few for the kernel and AVX2 is masked off, yet the length check must
    // still fire.
    EXPECT_DEATH(ComplexMulArrayInPlaceComplex64(std::span<Complex64>(dst).first(2), std::span(src).first(1)),
                 kText);
  }
}

}  // namespace
}  // namespace tessel::fft
