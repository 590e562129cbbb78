/*
 * Checks the 384-point codelets as finished functions and also their building blocks, on the
 * portable path and, when the processor has AVX2 and FMA, on the vector path. The codelet helper
 * picks a function by direction and path, and dit384 wraps it as a Subject for the shared
 * conformance checks. Other tests compare raw bytes between paths, between shared and separate
 * arrays, and between the one-pass kernels and the helpers they combine. The fixture fills the
 * precomputed tables before each test. Short data must leave arrays unchanged, while a twiddle
 * table under 255 entries must end the process.
 */
#include "tessel/internal/asm/amd64/avx2/codelets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/size384.h"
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

// The two flags pick one of four functions; portable is tested first, so with it set no vector
// function is chosen.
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
  // The twiddle step reads entries j and 2j for j below 128, at most 254, so the 129 entries from
  // 255 to 383 are declared unread.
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
    // Forward and inverse come from the same path, so a round trip never mixes the two.
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

TYPED_TEST(DIT384Test, PortableAndVectorPathsGiveTheSameBits) {
  using C = TypeParam;
  // Without the vector path there is nothing to compare, and calling it would hit instructions the
  // processor lacks.
  if (!hasAVX2AndFMA()) GTEST_SKIP() << "the vector path needs AVX2 and FMA";
  const auto twiddle = conformance::ForwardTable<C>(384);
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const auto x = conformance::RandomInput<C>(384, seed);
    for (const bool inverse : {false, true}) {
      std::vector<C> vector(384), portable(384), scratch(384);
      ASSERT_TRUE(codelet<C>(inverse, false)(vector, x, twiddle, scratch));
      ASSERT_TRUE(codelet<C>(inverse, true)(portable, x, twiddle, scratch));
      // Comparing bytes is stricter than ==: it tells 0.0 from -0.0 and leaves no tolerance for a
      // last-bit difference.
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
      // The separate-array result is the reference, computed anew for each path and direction, so
      // this test asks for no agreement between paths.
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
      // The call gets a copy as its source because it may write over it; x itself must stay intact
      // for the next round.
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
      // The uncounted first call lets one-time setup happen; each path and direction gets its own,
      // followed by a new counter.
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
  // std::function gives the radix-3 and twiddle steps one type, so indexes 0 and 1 name the same
  // step in both arrays. The flag means inverse for the first and conjugate for the second.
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
      // Guards against two steps that agree because both did nothing.
      EXPECT_NE(std::memcmp(a.data(), x.data(), 384 * sizeof(C)), 0) << "step " << s << " changed nothing";
      std::vector<C> shortData(x.begin(), x.end() - 1);
      // Both helpers get the same short array in turn, and one changed element would show against
      // x. Data short of 384 is a quiet no-op, unlike a short twiddle table, which ends the
      // process.
      vectorSteps[s](shortData, flag);
      portableSteps[s](shortData, flag);
      EXPECT_TRUE(std::equal(shortData.begin(), shortData.end(), x.begin())) << "step " << s;
    }
  }
}

template <typename C>
struct Passes;
template <>
struct Passes<Complex64> {
  // front and back each join a radix-3 and a twiddle step in one pass; the other two move elements
  // between rows and groups of three.
  static constexpr auto front = &Forward384FrontComplex64Asm;
  static constexpr auto back = &Inverse384BackComplex64Asm;
  static constexpr auto interleave = &Interleave384Complex64Asm;
  static constexpr auto deinterleave = &Deinterleave384Complex64Asm;
  static constexpr float third = std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
};
template <>
struct Passes<Complex128> {
  static constexpr auto front = &Forward384FrontComplex128Asm;
  static constexpr auto back = &Inverse384BackComplex128Asm;
  static constexpr auto interleave = &Interleave384Complex128Asm;
  static constexpr auto deinterleave = &Deinterleave384Complex128Asm;
  static constexpr double third = std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
};

// Random values with a NaN, infinities, a negative zero and a subnormal
// among them, where an operation order or a dropped rounding would show.
template <typename C>
std::vector<C> awkwardInput(std::uint64_t seed) {
  using Real = RealOfT<C>;
  std::vector<C> x = conformance::RandomInput<C>(384, seed);
  // The special values share columns so that they meet in one butterfly: 5, 133 and 261 are column
  // 5 of rows 0, 1 and 2, and 7 and 135 are column 7 of rows 0 and 1. Index 300 is column 44 of
  // row 2.
  x[5].re = std::numeric_limits<Real>::quiet_NaN();
  x[133].im = std::numeric_limits<Real>::infinity();
  x[261].re = -std::numeric_limits<Real>::infinity();
  x[7].im = Real{-0.0};
  x[135].re = std::numeric_limits<Real>::denorm_min();
  x[300].re = std::numeric_limits<Real>::max();
  return x;
}

template <typename C>
bool sameBits(const std::vector<C>& a, const std::vector<C>& b) {
  // Bytes are compared because a NaN never equals itself under ==, which would fail even identical
  // arrays. The size test comes first so that memcmp stays within both.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(C)) == 0;
}

// The codelet's one-pass forms: the bits of the separate helpers in their
// order (out of place and in place), the index maps of the interleave, and
// nothing written when an array holds 383 elements.
TYPED_TEST(DIT384Test, PassesGiveTheSeparateHelpersBits) {
  using C = TypeParam;
  using P = Passes<C>;
  if (!hasAVX2AndFMA()) GTEST_SKIP() << "the vector passes need AVX2 and FMA";
  auto twiddle = conformance::ForwardTable<C>(384);
  twiddle.resize(255);
  for (const std::uint64_t seed : {11u, 12u}) {
    const std::vector<C> x = awkwardInput<C>(seed);

    // Forward order: butterflies first, then twiddles. front must match this although it goes from
    // x to work in one call.
    std::vector<C> steps = x;
    vectorRadix3<C>(steps, false);
    vectorTwiddles<C>(steps, twiddle, false);
    std::vector<C> work(384);
    P::front(work, x, twiddle);
    EXPECT_TRUE(sameBits(work, steps)) << "front, seed " << seed;
    std::vector<C> inPlace = x;
    P::front(inPlace, inPlace, twiddle);
    EXPECT_TRUE(sameBits(inPlace, steps)) << "front in place, seed " << seed;

    steps = x;
    // The inverse order is the mirror: conjugate twiddles, butterflies, then the scale.
    vectorTwiddles<C>(steps, twiddle, true);
    vectorRadix3<C>(steps, true);
    // Each component is scaled by itself; a full complex product with (third, 0) would multiply an
    // infinity by zero and yield NaN.
    for (C& v : steps) v = C{v.re * P::third, v.im * P::third};
    std::vector<C> dst(384);
    P::back(dst, x, twiddle, P::third);
    EXPECT_TRUE(sameBits(dst, steps)) << "back, seed " << seed;
    inPlace = x;
    P::back(inPlace, inPlace, twiddle, P::third);
    EXPECT_TRUE(sameBits(inPlace, steps)) << "back in place, seed " << seed;

    std::vector<C> interleaved(384), rows(384);
    P::interleave(interleaved, x);
    P::deinterleave(rows, interleaved);
    // Collected in one flag so that a wrong map reports once, not up to 384 times.
    bool mapped = true;
    // Element j of row r goes to 3j + r, so x[261], column 5 of row 2, lands at 17. Reversing the
    // map must give x back.
    for (std::size_t j = 0; j < 128; ++j) {
      for (std::size_t r = 0; r < 3; ++r) {
        mapped &= std::memcmp(&interleaved[3 * j + r], &x[128 * r + j], sizeof(C)) == 0;
      }
    }
    EXPECT_TRUE(mapped) << "interleave, seed " << seed;
    EXPECT_TRUE(sameBits(rows, x)) << "deinterleave, seed " << seed;
  }

  const std::vector<C> x = conformance::RandomInput<C>(384, 13);
  const std::vector<C> shortX(x.begin(), x.end() - 1);
  const std::vector<C> canary(384, C{7, 7});
  // The whole 384-element array is checked even when the pass got 383 of them, so a write just
  // past the shortened span is caught too.
  auto untouched = [&](auto&& pass) {
    std::vector<C> out = canary;
    pass(std::span<C>(out));
    return sameBits(out, canary);
  };
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::front(o.first(383), x, twiddle); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::front(o, shortX, twiddle); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::back(o.first(383), x, twiddle, P::third); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::back(o, shortX, twiddle, P::third); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::interleave(o.first(383), x); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::interleave(o, shortX); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::deinterleave(o.first(383), x); }));
  EXPECT_TRUE(untouched([&](std::span<C> o) { P::deinterleave(o, shortX); }));

  // One entry too few: index 254, needed at j = 127, is the missing one. The data arrays are full
  // length, so the table is what stops the call.
  const std::vector<C> shortTwiddle(254, C{1, 0});
  std::vector<C> out(384);
  // EXPECT_DEATH runs the call in a child process and matches its stderr against the pattern, so
  // out in this process is unaffected.
  EXPECT_DEATH(P::front(out, x, shortTwiddle),
               "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
  EXPECT_DEATH(P::back(out, x, shortTwiddle, P::third),
               "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
}

TYPED_TEST(DIT384Test, TwiddleStepStopsOnATableShorterThan255) {
  using C = TypeParam;
  // The data has its full 384 elements, since the quiet return for short data could otherwise come
  // before the table check.
  std::vector<C> data(384, C{1, 1});
  const std::vector<C> twiddle(254, C{1, 0});
  EXPECT_DEATH(kernels::applyTwiddle384Portable<C>(data, twiddle, false),
               "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
  // The vector check sits inside a condition, not behind a skip, so the portable half still runs
  // on processors without AVX2.
  if (hasAVX2AndFMA()) {
    EXPECT_DEATH(vectorTwiddles<C>(data, twiddle, true),
                 "^tessel: 384-point twiddle step: twiddle table shorter than 255 entries\n");
  }
}

}  // namespace
}  // namespace tessel::amd64
