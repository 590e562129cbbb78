#include "tessel/internal/asm/amd64/dit_384_decomp_128x3_amd64_asm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/codelets/dit384_portable_path.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {
namespace {

using conformance::Subject;

template <typename C>
struct Codelets;
template <>
struct Codelets<Complex64> {
  static constexpr CodeletFunc<Complex64> forward = &forwardDIT384MixedComplex64;
  static constexpr CodeletFunc<Complex64> inverse = &inverseDIT384MixedComplex64;
  static constexpr CodeletFunc<Complex64> forwardPortable = &kernels::forwardDIT384MixedPortableComplex64;
  static constexpr CodeletFunc<Complex64> inversePortable = &kernels::inverseDIT384MixedPortableComplex64;
};
template <>
struct Codelets<Complex128> {
  static constexpr CodeletFunc<Complex128> forward = &forwardDIT384MixedComplex128;
  static constexpr CodeletFunc<Complex128> inverse = &inverseDIT384MixedComplex128;
  static constexpr CodeletFunc<Complex128> forwardPortable = &kernels::forwardDIT384MixedPortableComplex128;
  static constexpr CodeletFunc<Complex128> inversePortable = &kernels::inverseDIT384MixedPortableComplex128;
};

template <typename C>
CodeletFunc<C> codelet(bool inverse, bool portable) {
  if (portable) return inverse ? Codelets<C>::inversePortable : Codelets<C>::forwardPortable;
  return inverse ? Codelets<C>::inverse : Codelets<C>::forward;
}

template <typename C>
Subject<C> dit384(bool inverse, bool portable) {
  Subject<C> s;
  s.name = std::string(inverse ? "inverse" : "forward") + "DIT384Mixed" + (portable ? "Portable" : "");
  s.fn = codelet<C>(inverse, portable);
  s.n = 384;
  s.inverse = inverse;
  for (std::int64_t k = 255; k < 384; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

bool hasAVX2AndFMA() {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

// The portable path runs everywhere; the vector path needs AVX2 and FMA.
std::vector<bool> runnablePaths() {
  if (hasAVX2AndFMA()) return {true, false};
  return {true};
}

template <typename C>
class DIT384Test : public ::testing::Test {
 protected:
  void SetUp() override { kernels::InitializePrecomputedTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(DIT384Test, Precisions);

TYPED_TEST(DIT384Test, ConformsOnBothPathsInBothDirections) {
  using C = TypeParam;
  for (const bool portable : runnablePaths()) {
    const Subject<C> forward = dit384<C>(false, portable);
    const Subject<C> inverse = dit384<C>(true, portable);
    EXPECT_TRUE(conformance::Conforms(forward));
    EXPECT_TRUE(conformance::Conforms(inverse));
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

TYPED_TEST(DIT384Test, PortableAndVectorPathsGiveTheSameBits) {
  using C = TypeParam;
  if (!hasAVX2AndFMA()) GTEST_SKIP() << "the vector path needs AVX2 and FMA";
  const auto twiddle = conformance::ForwardTable<C>(384);
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const auto x = conformance::RandomInput<C>(384, seed);
    for (const bool inverse : {false, true}) {
      std::vector<C> vector(384), portable(384), scratch(384);
      ASSERT_TRUE(codelet<C>(inverse, false)(vector, x, twiddle, scratch));
      ASSERT_TRUE(codelet<C>(inverse, true)(portable, x, twiddle, scratch));
      EXPECT_EQ(std::memcmp(vector.data(), portable.data(), 384 * sizeof(C)), 0)
          << (inverse ? "inverse" : "forward") << " seed " << seed;
    }
  }
}

// dst the same array as src, scratch the same as dst, scratch the same as
// src (the source is then overwritten): the separate arrays' result.
TYPED_TEST(DIT384Test, SharedArraysGiveTheSeparateArraysResult) {
  using C = TypeParam;
  const auto twiddle = conformance::ForwardTable<C>(384);
  const auto x = conformance::RandomInput<C>(384, 4);
  for (const bool portable : runnablePaths()) {
    for (const bool inverse : {false, true}) {
      const CodeletFunc<C> fn = codelet<C>(inverse, portable);
      std::vector<C> want(384), scratch(384);
      ASSERT_TRUE(fn(want, x, twiddle, scratch));
      auto same = [&](const std::vector<C>& got, const char* how) {
        EXPECT_EQ(std::memcmp(got.data(), want.data(), 384 * sizeof(C)), 0)
            << how << (portable ? " portable" : " vector") << (inverse ? " inverse" : " forward");
      };
      std::vector<C> inPlace = x;
      ASSERT_TRUE(fn(inPlace, inPlace, twiddle, scratch));
      same(inPlace, "dst = src");
      std::vector<C> dstIsScratch(384);
      ASSERT_TRUE(fn(dstIsScratch, x, twiddle, dstIsScratch));
      same(dstIsScratch, "scratch = dst");
      std::vector<C> srcIsScratch = x, dst(384);
      ASSERT_TRUE(fn(dst, srcIsScratch, twiddle, srcIsScratch));
      same(dst, "scratch = src");
    }
  }
}

TYPED_TEST(DIT384Test, NoAllocationAfterWarmUp) {
  using C = TypeParam;
  const auto twiddle = conformance::ForwardTable<C>(384);
  const auto x = conformance::RandomInput<C>(384, 6);
  std::vector<C> dst(384), scratch(384);
  for (const bool portable : runnablePaths()) {
    for (const bool inverse : {false, true}) {
      ASSERT_TRUE(codelet<C>(inverse, portable)(dst, x, twiddle, scratch));
      testsupport::CountAllocations counter;
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(codelet<C>(inverse, portable)(dst, x, twiddle, scratch));
      EXPECT_EQ(counter.count(), 0) << (portable ? "portable" : "vector");
    }
  }
}

template <typename C>
void vectorRadix3(std::span<C> data, bool inverse) {
  if constexpr (std::is_same_v<C, Complex64>) {
    inverse ? amd64::Radix3Butterflies384InverseComplex64Asm(data)
            : amd64::Radix3Butterflies384ForwardComplex64Asm(data);
  } else {
    inverse ? amd64::Radix3Butterflies384InverseComplex128Asm(data)
            : amd64::Radix3Butterflies384ForwardComplex128Asm(data);
  }
}
template <typename C>
void vectorTwiddles(std::span<C> data, std::span<const C> twiddle, bool conjugate) {
  if constexpr (std::is_same_v<C, Complex64>) {
    conjugate ? amd64::ApplyConjTwiddle384Complex64Asm(data, twiddle)
              : amd64::ApplyTwiddle384Complex64Asm(data, twiddle);
  } else {
    conjugate ? amd64::ApplyConjTwiddle384Complex128Asm(data, twiddle)
              : amd64::ApplyTwiddle384Complex128Asm(data, twiddle);
  }
}

// Each helper on both paths: 383 elements change nothing; 384 give the same
// bits on both paths; the twiddle steps read entries 0 to 254 only.
TYPED_TEST(DIT384Test, HelpersAgreeAcrossPathsAndIgnoreShortData) {
  using C = TypeParam;
  if (!hasAVX2AndFMA()) GTEST_SKIP() << "the vector helpers need AVX2 and FMA";
  const auto x = conformance::RandomInput<C>(384, 8);
  auto twiddle = conformance::ForwardTable<C>(384);
  twiddle.resize(255);  // exactly what they read
  using Step = std::function<void(std::span<C>, bool)>;
  const Step vectorSteps[] = {
      [](std::span<C> d, bool inv) { vectorRadix3(d, inv); },
      [&](std::span<C> d, bool conj) { vectorTwiddles<C>(d, twiddle, conj); },
  };
  const Step portableSteps[] = {
      [](std::span<C> d, bool inv) { kernels::radix3Butterflies384Portable(d, inv); },
      [&](std::span<C> d, bool conj) { kernels::applyTwiddle384Portable<C>(d, twiddle, conj); },
  };
  for (std::size_t s = 0; s < 2; ++s) {
    for (const bool flag : {false, true}) {
      std::vector<C> a = x, b = x;
      vectorSteps[s](a, flag);
      portableSteps[s](b, flag);
      EXPECT_EQ(std::memcmp(a.data(), b.data(), 384 * sizeof(C)), 0) << "step " << s << " flag " << flag;
      EXPECT_NE(std::memcmp(a.data(), x.data(), 384 * sizeof(C)), 0) << "step " << s << " changed nothing";
      std::vector<C> shortData(x.begin(), x.end() - 1);
      vectorSteps[s](shortData, flag);
      portableSteps[s](shortData, flag);
      EXPECT_TRUE(std::equal(shortData.begin(), shortData.end(), x.begin())) << "step " << s;
    }
  }
}

TYPED_TEST(DIT384Test, TwiddleStepStopsOnATableShorterThan255) {
  using C = TypeParam;
  std::vector<C> data(384, C{1, 1});
  const std::vector<C> twiddle(254, C{1, 0});
  EXPECT_DEATH(kernels::applyTwiddle384Portable<C>(data, twiddle, false),
               "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
  if (hasAVX2AndFMA()) {
    EXPECT_DEATH(vectorTwiddles<C>(data, twiddle, true),
                 "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
  }
}

}  // namespace
}  // namespace tessel::amd64
