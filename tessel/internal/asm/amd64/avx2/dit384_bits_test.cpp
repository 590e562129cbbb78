// The 384-point codelets and their steps, on the AVX2 path and the portable
// path, against a scalar model of 3 x 128 built on the radix-4 model, bit for
// bit.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx2/size384.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/codelets/dit384_portable_path.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/radix4_avx2_models.h"

namespace tessel::amd64 {
namespace {

namespace model = radix4model;
using model::Real;

template <typename C>
struct Constants384;
template <>
struct Constants384<Complex64> {
  static constexpr float sqrt3Half = std::bit_cast<float>(std::uint32_t{0x3F5DB3D7});
  // The bits pin the rounding: this float lies just above 1/3 and the double one below lies just
  // under it. The inverse multiplies by the constant, since dividing by 3 can give a different
  // last bit.
  static constexpr float third = std::bit_cast<float>(std::uint32_t{0x3EAAAAAB});
};
template <>
struct Constants384<Complex128> {
  static constexpr double sqrt3Half = std::bit_cast<double>(std::uint64_t{0x3FEBB67AE8584CAA});
  static constexpr double third = std::bit_cast<double>(std::uint64_t{0x3FD5555555555555});
};

// x0 + t1, then h = x0 + t1*(-0.5) and u = (s*t2)*(sqrt(3)/2) with s = -i
// forward, +i inverse: h + u, h - u.
template <typename C>
void modelRadix3(std::vector<C>& d, bool inverse) {
  // One pass takes one column, for example elements 5, 133 and 261, and all three are copied
  // before the writes because the results go back to the same places. With x = 1, 2, 3 the forward
  // direction gives t1 = 5, t2 = -1, h = -1.5 and u = 0.866i, so the outputs are 6, -1.5 + 0.866i
  // and -1.5 - 0.866i.
  for (std::size_t j = 0; j < 128; ++j) {
    const C x0 = d[j], x1 = d[j + 128], x2 = d[j + 256];
    const C t1 = model::add(x1, x2), t2 = model::sub(x1, x2);
    const C h = model::add(x0, model::scale(t1, Real<C>(-0.5)));
    const C u = model::scale(inverse ? model::plusI(t2) : model::minusI(t2), Constants384<C>::sqrt3Half);
    d[j] = model::add(x0, t1);
    d[j + 128] = model::add(h, u);
    d[j + 256] = model::sub(h, u);
  }
}

// The twiddle is the exchanged value here: t = (w.im*x.im, w.re*x.im), then
// w.re*x.re - t.re and w.im*x.re + t.im, each fused.
template <typename C>
C timesTwiddle(C x, C w) {
  // The products with x.im are rounded here, those with x.re only inside the fma. Swapping x and w
  // would keep the real part but round w.im*x.re first in the imaginary part, which can change its
  // last bit. With x = 1 + 2i and w = 3 + 4i, t = (8, 6) and the result is -5 + 10i.
  const Real<C> tRe = w.im * x.im;
  const Real<C> tIm = w.re * x.im;
  return {std::fma(w.re, x.re, -tRe), std::fma(w.im, x.re, tIm)};
}

// Row 0 needs no factor, row 1 takes entry j and row 2 entry 2j. The last column, j = 127, reads
// entries 127 and 254, so the table needs at least 255 entries.
template <typename C>
void modelTwiddles(std::vector<C>& d, const std::vector<C>& tw, bool conjugate) {
  // Conjugating at the lookup lets both directions share the forward table.
  auto w = [&](std::size_t k) { return conjugate ? C{tw[k].re, -tw[k].im} : tw[k]; };
  for (std::size_t j = 0; j < 128; ++j) {
    d[128 + j] = timesTwiddle(d[128 + j], w(j));
    d[256 + j] = timesTwiddle(d[256 + j], w(2 * j));
  }
}

template <typename C>
std::vector<C> row(const std::vector<C>& d, std::size_t r) {
  return {d.begin() + static_cast<std::ptrdiff_t>(128 * r), d.begin() + static_cast<std::ptrdiff_t>(128 * (r + 1))};
}

template <typename C>
std::vector<C> model128(const std::vector<C>& x, bool inverse) {
  return model::transform(x, model::preparedTable<C>(128, inverse), inverse, model::driverScale<C>(128, inverse));
}

template <typename C>
std::vector<C> modelForward384(const std::vector<C>& x, const std::vector<C>& tw) {
  std::vector<C> work = x, dst(384);
  modelRadix3(work, false);
  modelTwiddles(work, tw, false);
  for (std::size_t r = 0; r < 3; ++r) {
    const std::vector<C> out = model128(row(work, r), false);
    // Row r holds the frequencies that leave remainder r when divided by 3, so its output k
    // belongs at 3k + r: output 5 of row 2 lands at 17.
    for (std::size_t k = 0; k < 128; ++k) dst[3 * k + r] = out[k];
  }
  return dst;
}

// Runs the forward steps backwards: gathers each row from every third element, transforms it,
// applies conjugate twiddles, then joins the rows with radix-3.
template <typename C>
std::vector<C> modelInverse384(const std::vector<C>& x, const std::vector<C>& tw) {
  std::vector<C> work(384);
  for (std::size_t r = 0; r < 3; ++r) {
    std::vector<C> in(128);
    for (std::size_t k = 0; k < 128; ++k) in[k] = x[3 * k + r];
    const std::vector<C> out = model128(in, true);
    std::copy(out.begin(), out.end(), work.begin() + static_cast<std::ptrdiff_t>(128 * r));
  }
  modelTwiddles(work, tw, true);
  modelRadix3(work, true);
  // The factor of a third comes last, after the butterflies; scaling earlier would round at other
  // places and could change bits.
  for (C& v : work) v = model::scale(v, Constants384<C>::third);
  return work;
}

// One of the two ways the codelets run their steps.
template <typename C>
struct Path {
  std::string name;
  bool needsAVX2;
  CodeletFunc<C> forward, inverse;
  // Both paths' steps share these signatures, so one test body can drive either. The first two
  // work in place, while transform128 writes to its first span and reports success in its result.
  void (*radix3)(std::span<C>, bool inverse);
  void (*twiddles)(std::span<C>, std::span<const C>, bool conjugate);
  bool (*transform128)(std::span<C>, std::span<const C>, std::span<const C>, bool inverse);
};

template <typename C>
struct Codelets;
template <>
struct Codelets<Complex64> {
  // Index 0 is forward and 1 inverse, so a bool picks the entry directly.
  static constexpr CodeletFunc<Complex64> vector[2] = {&forwardDIT384MixedComplex64, &inverseDIT384MixedComplex64};
  static constexpr CodeletFunc<Complex64> portable[2] = {&kernels::forwardDIT384MixedPortableComplex64,
                                                         &kernels::inverseDIT384MixedPortableComplex64};
  static constexpr CodeletFunc<Complex64> radix4[2] = {&forwardRadix4AVX2Complex64, &inverseRadix4AVX2Complex64};
  static void radix3(std::span<Complex64> d, bool inverse) {
    inverse ? Radix3Butterflies384InverseComplex64Asm(d) : Radix3Butterflies384ForwardComplex64Asm(d);
  }
  static void twiddles(std::span<Complex64> d, std::span<const Complex64> w, bool conjugate) {
    conjugate ? ApplyConjTwiddle384Complex64Asm(d, w) : ApplyTwiddle384Complex64Asm(d, w);
  }
};
template <>
struct Codelets<Complex128> {
  static constexpr CodeletFunc<Complex128> vector[2] = {&forwardDIT384MixedComplex128, &inverseDIT384MixedComplex128};
  static constexpr CodeletFunc<Complex128> portable[2] = {&kernels::forwardDIT384MixedPortableComplex128,
                                                          &kernels::inverseDIT384MixedPortableComplex128};
  static constexpr CodeletFunc<Complex128> radix4[2] = {&forwardRadix4AVX2Complex128, &inverseRadix4AVX2Complex128};
  static void radix3(std::span<Complex128> d, bool inverse) {
    inverse ? Radix3Butterflies384InverseComplex128Asm(d) : Radix3Butterflies384ForwardComplex128Asm(d);
  }
  static void twiddles(std::span<Complex128> d, std::span<const Complex128> w, bool conjugate) {
    conjugate ? ApplyConjTwiddle384Complex128Asm(d, w) : ApplyTwiddle384Complex128Asm(d, w);
  }
};

// The vector path's sub-transforms: the AVX2 radix-4 codelets at 128 points.
template <typename C>
bool vectorTransform128(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, bool inverse) {
  std::vector<C> scratch(128);
  return Codelets<C>::radix4[inverse](dst, src, twiddle, scratch);
}

// Only addresses are taken here, so the list can be built on a processor without AVX2;
// runnablePaths drops the vector entry there before any call.
template <typename C>
std::vector<Path<C>> paths() {
  using K = Codelets<C>;
  return {
      {"vector", true, K::vector[0], K::vector[1], &K::radix3, &K::twiddles, &vectorTransform128<C>},
      {"portable", false, K::portable[0], K::portable[1], &kernels::radix3Butterflies384Portable<C>,
       &kernels::applyTwiddle384Portable<C>, &kernels::radix4Transform128Portable<C>},
  };
}

// The paths this processor runs: the vector one needs AVX2 and FMA.
template <typename C>
std::vector<Path<C>> runnablePaths() {
  const cpu::Features f = cpu::DetectFeatures();
  std::vector<Path<C>> here;
  for (const Path<C>& p : paths<C>()) {
    // FMA has its own feature flag, so AVX2 alone does not admit the vector path.
    if (!p.needsAVX2 || (f.HasAVX2 && f.HasFMA)) here.push_back(p);
  }
  return here;
}

template <typename C>
class DIT384Bits : public ::testing::Test {
 protected:
  // gtest runs this before each test, so the precomputed tables are filled before a test compares
  // them.
  void SetUp() override { kernels::InitializePrecomputedTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(DIT384Bits, Precisions);

// The steps' input, the same in both tests of them below.
template <typename C>
std::vector<C> stepInput() {
  // The fixed seed ties the tests together: the data shown to separate the twiddle products is the
  // very data the step test uses.
  return conformance::RandomInput<C>(384, 22);
}

template <typename C>
std::vector<C> asVector(std::span<const C> s) {
  return {s.begin(), s.end()};
}

// The step test passes the model's own 128-point table to the sub-transform; this one checks that
// the library's precomputed tables hold the same bits, for both directions and precisions.
TYPED_TEST(DIT384Bits, SubTransformTablesAreTheModelsFor128Points) {
  using C = TypeParam;
  if constexpr (std::is_same_v<C, Complex64>) {
    EXPECT_TRUE(model::sameBits(asVector(kernels::dit384Sub128FwdTwiddleC64), model::preparedTable<C>(128, false)));
    EXPECT_TRUE(model::sameBits(asVector(kernels::dit384Sub128InvTwiddleC64), model::preparedTable<C>(128, true)));
  } else {
    EXPECT_TRUE(model::sameBits(asVector(kernels::dit384Sub128FwdTwiddleC128), model::preparedTable<C>(128, false)));
    EXPECT_TRUE(model::sameBits(asVector(kernels::dit384Sub128InvTwiddleC128), model::preparedTable<C>(128, true)));
  }
}

// Random data tells the twiddle step's product from the one with the roles of
// twiddle and data exchanged, and from the plain product.
TYPED_TEST(DIT384Bits, TheInputsTellTheTwiddleProductFromTheAlternatives) {
  using C = TypeParam;
  const auto x = stepInput<C>();
  const auto tw = conformance::ForwardTable<C>(384);
  std::vector<C> want = x;
  modelTwiddles(want, tw, false);
  std::vector<C> exchanged = x, plain = x;
  for (std::size_t j = 0; j < 128; ++j) {
    exchanged[128 + j] = model::times(x[128 + j], tw[j]);
    exchanged[256 + j] = model::times(x[256 + j], tw[2 * j]);
    plain[128 + j] = model::times(x[128 + j], tw[j], {.fused = false});
    plain[256 + j] = model::times(x[256 + j], tw[2 * j], {.fused = false});
  }
  // A match here would mean the input is too tame to expose a wrong product, and equal bits in the
  // step test would then prove less.
  EXPECT_FALSE(model::sameBits(exchanged, want));
  EXPECT_FALSE(model::sameBits(plain, want));
}

// Each step on its own, on 384 random elements (radix-3 and twiddle steps in
// both directions) or 128 (the sub-transforms with their tables).
TYPED_TEST(DIT384Bits, EveryStepGivesTheModelsBitsOnEveryPath) {
  using C = TypeParam;
  const auto tw = conformance::ForwardTable<C>(384);
  const auto x = stepInput<C>();
  for (const Path<C>& p : runnablePaths<C>()) {
    for (const bool inverse : {false, true}) {
      const std::string where = p.name + (inverse ? " inverse" : " forward");
      std::vector<C> got = x, want = x;
      p.radix3(got, inverse);
      modelRadix3(want, inverse);
      EXPECT_TRUE(model::sameBits(got, want)) << "radix-3, " << where;

      // Both arrays restart from x for each step, so a wrong result in one does not carry over
      // into the next comparison.
      got = x, want = x;
      // The inverse direction uses conjugate twiddles, so the one flag serves for both meanings.
      p.twiddles(got, tw, inverse);
      modelTwiddles(want, tw, inverse);
      EXPECT_TRUE(model::sameBits(got, want)) << "twiddles, " << where;

      const std::vector<C> in = row(x, 1);
      const std::vector<C> table = model::preparedTable<C>(128, inverse);
      std::vector<C> out(128);
      ASSERT_TRUE(p.transform128(out, in, table, inverse)) << where;
      EXPECT_TRUE(model::sameBits(out, model128(in, inverse))) << "128 points, " << where;
    }
  }
}

TYPED_TEST(DIT384Bits, BothCodeletsGiveTheModelsBitsOnEveryPath) {
  using C = TypeParam;
  const auto tw = conformance::ForwardTable<C>(384);
  for (const std::uint64_t seed : {23u, 24u}) {
    const auto x = conformance::RandomInput<C>(384, seed);
    const std::vector<C> wantForward = modelForward384(x, tw);
    // Both models take the forward table; the inverse one conjugates it itself, and the codelets
    // below must agree when given that same table.
    const std::vector<C> wantInverse = modelInverse384(x, tw);
    for (const Path<C>& p : runnablePaths<C>()) {
      std::vector<C> dst(384), scratch(384);
      ASSERT_TRUE(p.forward(dst, x, tw, scratch));
      EXPECT_TRUE(model::sameBits(dst, wantForward)) << p.name << " forward, seed " << seed;
      // dst and scratch still hold what the forward call left, so the inverse must not rely on
      // cleared arrays.
      ASSERT_TRUE(p.inverse(dst, x, tw, scratch));
      EXPECT_TRUE(model::sameBits(dst, wantInverse)) << p.name << " inverse, seed " << seed;
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
