/*
 * Checks the butterflies of radix 3, 4, 5, 7, 8 and 11 in both precisions and both directions.
 * Butterflies<C>::rows() wraps the named forms, which differ in signature, as functions from a
 * span to a vector, so one loop can run them all against the long-double DFT, a round trip and
 * simple inputs. Further tests pin results that a tolerance would hide: NaN from infinite input,
 * the exact bits of sqrt(1/2), the layout of the odd-radix core and the generic radix-4 names. The
 * fixture fills the tables before a test body runs.
 */
#include "tessel/internal/kernels/butterflies.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "tests/support/fft_conformance/conformance.h"

namespace tessel::kernels {
namespace {

// One butterfly as a function of its r inputs.
template <typename C>
struct Row {
  // Printed with a failed expectation, since one loop covers many butterflies.
  const char* name;
  int radix;
  bool inverse;
  // A plain function pointer suffices because the lambdas capture nothing. They index x without a
  // check, so x must hold at least radix values.
  std::vector<C> (*fn)(std::span<const C> x);
};

// A butterfly's outputs as a vector.
template <typename C, std::size_t R>
std::vector<C> vec(const std::array<C, R>& y) {
  return {y.begin(), y.end()};
}

// An in-place butterfly applied to a copy of x.
template <std::size_t R, typename C>
std::vector<C> inPlace(std::span<const C> x, void (*fn)(std::array<C, R>&)) {
  std::array<C, R> a;
  // The butterfly overwrites its array, so it works on this copy and the caller's x stays usable
  // for the reference. x must have at least R elements.
  std::copy_n(x.begin(), R, a.begin());
  fn(a);
  return vec(a);
}

// Left undefined so that a type without its own row list fails to compile.
template <typename C>
struct Butterflies;

template <>
struct Butterflies<Complex64> {
  using C = Complex64;
  // Rows come in pairs, forward and then inverse of the same radix. The round-trip test steps
  // through them by two and relies on this order, so a new radix must add both rows together.
  static std::vector<Row<C>> rows() {
    return {
        {"butterfly3ForwardComplex64", 3, false,
         [](std::span<const C> x) { return vec(butterfly3ForwardComplex64(x[0], x[1], x[2])); }},
        {"butterfly3InverseComplex64", 3, true,
         [](std::span<const C> x) { return vec(butterfly3InverseComplex64(x[0], x[1], x[2])); }},
        {"Butterfly4ForwardComplex64", 4, false,
         [](std::span<const C> x) { return vec(Butterfly4ForwardComplex64(x[0], x[1], x[2], x[3])); }},
        {"Butterfly4InverseComplex64", 4, true,
         [](std::span<const C> x) { return vec(Butterfly4InverseComplex64(x[0], x[1], x[2], x[3])); }},
        {"Butterfly5ForwardComplex64", 5, false,
         [](std::span<const C> x) { return vec(Butterfly5ForwardComplex64(x[0], x[1], x[2], x[3], x[4])); }},
        {"Butterfly5InverseComplex64", 5, true,
         [](std::span<const C> x) { return vec(Butterfly5InverseComplex64(x[0], x[1], x[2], x[3], x[4])); }},
        {"Butterfly7ForwardComplex64", 7, false, [](std::span<const C> x) { return inPlace<7>(x, &Butterfly7ForwardComplex64); }},
        {"Butterfly7InverseComplex64", 7, true, [](std::span<const C> x) { return inPlace<7>(x, &Butterfly7InverseComplex64); }},
        {"Butterfly8ForwardComplex64", 8, false,
         [](std::span<const C> x) {
           return vec(Butterfly8ForwardComplex64(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]));
         }},
        {"Butterfly8InverseComplex64", 8, true,
         [](std::span<const C> x) {
           return vec(Butterfly8InverseComplex64(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]));
         }},
        {"Butterfly11ForwardComplex64", 11, false, [](std::span<const C> x) { return inPlace<11>(x, &Butterfly11ForwardComplex64); }},
        {"Butterfly11InverseComplex64", 11, true, [](std::span<const C> x) { return inPlace<11>(x, &Butterfly11InverseComplex64); }},
    };
  }
};

template <>
struct Butterflies<Complex128> {
  using C = Complex128;
  // The same pairing of forward and inverse as in the single-precision list. Radix 3 uses the
  // capitalised names here because the double forms have no others.
  static std::vector<Row<C>> rows() {
    return {
        {"Butterfly3ForwardComplex128", 3, false,
         [](std::span<const C> x) { return vec(Butterfly3ForwardComplex128(x[0], x[1], x[2])); }},
        {"Butterfly3InverseComplex128", 3, true,
         [](std::span<const C> x) { return vec(Butterfly3InverseComplex128(x[0], x[1], x[2])); }},
        {"Butterfly4ForwardComplex128", 4, false,
         [](std::span<const C> x) { return vec(Butterfly4ForwardComplex128(x[0], x[1], x[2], x[3])); }},
        {"Butterfly4InverseComplex128", 4, true,
         [](std::span<const C> x) { return vec(Butterfly4InverseComplex128(x[0], x[1], x[2], x[3])); }},
        {"Butterfly5ForwardComplex128", 5, false,
         [](std::span<const C> x) { return vec(Butterfly5ForwardComplex128(x[0], x[1], x[2], x[3], x[4])); }},
        {"Butterfly5InverseComplex128", 5, true,
         [](std::span<const C> x) { return vec(Butterfly5InverseComplex128(x[0], x[1], x[2], x[3], x[4])); }},
        {"Butterfly7ForwardComplex128", 7, false, [](std::span<const C> x) { return inPlace<7>(x, &Butterfly7ForwardComplex128); }},
        {"Butterfly7InverseComplex128", 7, true, [](std::span<const C> x) { return inPlace<7>(x, &Butterfly7InverseComplex128); }},
        {"Butterfly8ForwardComplex128", 8, false,
         [](std::span<const C> x) {
           return vec(Butterfly8ForwardComplex128(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]));
         }},
        {"Butterfly8InverseComplex128", 8, true,
         [](std::span<const C> x) {
           return vec(Butterfly8InverseComplex128(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]));
         }},
        {"Butterfly11ForwardComplex128", 11, false, [](std::span<const C> x) { return inPlace<11>(x, &Butterfly11ForwardComplex128); }},
        {"Butterfly11InverseComplex128", 11, true, [](std::span<const C> x) { return inPlace<11>(x, &Butterfly11InverseComplex128); }},
    };
  }
};

template <typename C>
class ButterfliesTest : public ::testing::Test {
 protected:
  // Radix 5, 7 and 11 would read zero tables without this. It runs before each test of the
  // fixture, but the fill happens once per process.
  void SetUp() override { InitializeButterflyTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
// Instantiates each typed test for both precisions, with TypeParam as the element type.
TYPED_TEST_SUITE(ButterfliesTest, Precisions);

template <typename C>
long double distance(C got, std::complex<long double> want) {
  // The result is widened before the subtraction, so the measured error is that of the butterfly
  // and not of a difference rounded in the tested precision.
  return std::abs(std::complex<long double>(got.re, got.im) - want);
}

// Against the long-double DFT (unscaled both ways), within 8 u r |x|.
TYPED_TEST(ButterfliesTest, MatchTheDFT) {
  using C = TypeParam;
  // Half the gap between 1 and the next value is the largest relative rounding error of one
  // operation: 2^-24 in single and 2^-53 in double precision.
  const long double u = std::numeric_limits<RealOfT<C>>::epsilon() / 2;
  for (const auto& row : Butterflies<C>::rows()) {
    const auto x = conformance::RandomInput<C>(row.radix, 7);
    const auto want = conformance::Reference<C>(x, row.inverse);
    const auto got = row.fn(x);
    long double norm = 0;
    // One factor is cast first so that the product is formed in long double; otherwise the squares
    // would be rounded in the element's own precision.
    for (const C& v : x) norm += static_cast<long double>(v.re) * v.re + static_cast<long double>(v.im) * v.im;
    // The bound grows with the input's length as a vector: for radix 8 it is 8 * 8 * u = 64u times
    // the norm.
    const long double bound = 8 * u * row.radix * std::sqrt(norm);
    // The butterflies do not divide by r on the way back, so the inverse reference is multiplied
    // by r before the comparison.
    const long double scale = row.inverse ? row.radix : 1;
    for (int k = 0; k < row.radix; ++k) {
      EXPECT_LE(distance(got[k], want[k] * scale), bound) << row.name << " output " << k;
    }
  }
}

// Running forward and then inverse leaves a factor r, since neither direction scales: a radix-4
// round trip returns 4x. This needs no reference transform, so it also shows that the two
// directions belong together.
TYPED_TEST(ButterfliesTest, InverseAfterForwardGivesRTimesTheInput) {
  using C = TypeParam;
  const long double u = std::numeric_limits<RealOfT<C>>::epsilon() / 2;
  const auto rows = Butterflies<C>::rows();
  // Row i is the forward form and row i + 1 its inverse.
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    const auto x = conformance::RandomInput<C>(rows[i].radix, 8);
    const auto y = rows[i + 1].fn(rows[i].fn(x));
    for (int k = 0; k < rows[i].radix; ++k) {
      const std::complex<long double> want(x[k].re * rows[i].radix, x[k].im * rows[i].radix);
      // Unlike the DFT bound, this one is absolute and does not follow the size of the input: for
      // radix 3 it is 16 * 9 = 144u.
      EXPECT_LE(distance(y[k], want), 16 * u * rows[i].radix * rows[i].radix) << rows[i].name << " " << k;
    }
  }
}

// An impulse gives exact ones; a constant c gives exactly r*c in output 0 and
// zeros (exact for radix 3, 4 and 8, within rounding for the cosine tables).
TYPED_TEST(ButterfliesTest, ImpulseAndConstant) {
  using C = TypeParam;
  using T = RealOfT<C>;
  for (const auto& row : Butterflies<C>::rows()) {
    std::vector<C> x(row.radix, C{0, 0});
    // With the other inputs zero, the table products vanish, so even the radices with rounded
    // cosines must return exactly 1.
    x[0] = C{1, 0};
    for (const C& y : row.fn(x)) {
      EXPECT_EQ(y.re, 1) << row.name;
      EXPECT_EQ(y.im, 0) << row.name;
    }
    // Both parts are small binary fractions, so adding up to eleven copies is exact in single
    // precision too: radix 11 gives 5.5 and -22.
    const C c{0.5, -2};
    const auto y = row.fn(std::vector<C>(row.radix, c));
    EXPECT_EQ(y[0].re, c.re * static_cast<T>(row.radix)) << row.name;
    EXPECT_EQ(y[0].im, c.im * static_cast<T>(row.radix)) << row.name;
    // In these radices the terms cancel without rounding: radix 3 computes c - 0.5 * 2c = 0. Radix
    // 5 needs cosines that sum to -0.5 (about 0.309 - 0.809), and their rounding can leave a small
    // rest.
    const bool exact = row.radix == 3 || row.radix == 4 || row.radix == 8;
    for (int k = 1; k < row.radix; ++k) {
      if (exact) {
        EXPECT_EQ(y[k].re, 0) << row.name << " output " << k;
        EXPECT_EQ(y[k].im, 0) << row.name << " output " << k;
      } else {
        EXPECT_LE(std::hypot(y[k].re, y[k].im), 16 * std::numeric_limits<T>::epsilon()) << row.name << " " << k;
      }
    }
  }
}

// The radix-3 coefficients are complex products: the zero real part of the
// rotation meets an infinite difference and gives NaN, as does the zero
// imaginary part of -0.5 + 0i.
TYPED_TEST(ButterfliesTest, Radix3InfinityMeetsTheZeroParts) {
  using C = TypeParam;
  using T = RealOfT<C>;
  const T inf = std::numeric_limits<T>::infinity();
  // Here s and d are both (inf, 0). The product with -0.5 + 0i is (-inf, NaN) and the one with the
  // rotation is (NaN, -inf) forward or (NaN, inf) inverse, so both parts of their sum and
  // difference are NaN.
  const std::vector<C> x = {C{1, 0}, C{inf, 0}, C{0, 0}};
  for (const auto& row : Butterflies<C>::rows()) {
    if (row.radix != 3) continue;
    const auto y = row.fn(x);
    // Output 0 is a plain sum without a product, so it keeps the infinity and a zero imaginary
    // part.
    EXPECT_EQ(y[0].re, inf) << row.name;
    EXPECT_EQ(y[0].im, 0) << row.name;
    for (int k = 1; k < 3; ++k) {
      EXPECT_TRUE(std::isnan(y[k].re) && std::isnan(y[k].im)) << row.name << " output " << k;
    }
  }
}

// x1 = 1 alone gives y1 = (r, -r) forward and (r, r) inverse with r the fixed
// sqrt(1/2) bit pattern (not the sine routine's value of pi/4).
TYPED_TEST(ButterfliesTest, Radix8UsesTheFixedSqrtHalf) {
  using C = TypeParam;
  using T = RealOfT<C>;
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  // Both branches are compiled for both widths, so the 64-bit literal needs the cast: braces would
  // reject the narrowing when Bits has 32 bits.
  const Bits r = sizeof(T) == 4 ? Bits{0x3F3504F3} : static_cast<Bits>(0x3FE6A09E667F3BCDull);
  std::vector<C> x(8, C{0, 0});
  x[1] = C{1, 0};
  for (const auto& row : Butterflies<C>::rows()) {
    if (row.radix != 8) continue;
    const C y1 = row.fn(x)[1];
    // Comparing bits makes a difference in the last place fail. The 45-degree rotation multiplies
    // r by 1 and adds zero, so the constant reaches the output unchanged.
    EXPECT_EQ(std::bit_cast<Bits>(y1.re), r) << row.name;
    EXPECT_EQ(std::bit_cast<Bits>(row.inverse ? y1.im : -y1.im), r) << row.name;
  }
}

// The core returns y0 and the pairs (A_k, B_k) that forward and inverse
// recombine in opposite ways.
TYPED_TEST(ButterfliesTest, OddCoresFeedBothDirections) {
  using C = TypeParam;
  const auto x = conformance::RandomInput<C>(5, 9);
  std::array<C, 5> core, fwd, inv;
  // The named forms are tied to one precision, so the choice is made at compile time.
  if constexpr (std::is_same_v<C, Complex64>) {
    core = butterfly5CoreComplex64(x[0], x[1], x[2], x[3], x[4]);
    fwd = butterfly5ForwardComplex64(x[0], x[1], x[2], x[3], x[4]);
    inv = butterfly5InverseComplex64(x[0], x[1], x[2], x[3], x[4]);
  } else {
    core = butterfly5CoreComplex128(x[0], x[1], x[2], x[3], x[4]);
    fwd = butterfly5ForwardComplex128(x[0], x[1], x[2], x[3], x[4]);
    inv = butterfly5InverseComplex128(x[0], x[1], x[2], x[3], x[4]);
  }
  // The core is laid out as y0, A_1, B_1, A_2, B_2. Equality can be exact because the full
  // butterfly runs the same core and then does one addition or subtraction per output.
  EXPECT_EQ(fwd[0], core[0]);
  EXPECT_EQ(fwd[1], add(core[1], core[2]));
  EXPECT_EQ(fwd[4], sub(core[1], core[2]));
  EXPECT_EQ(fwd[2], add(core[3], core[4]));
  EXPECT_EQ(fwd[3], sub(core[3], core[4]));
  // The inverse swaps the two: output 1 takes the difference and output 4 the sum.
  EXPECT_EQ(inv[1], sub(core[1], core[2]));
  EXPECT_EQ(inv[4], add(core[1], core[2]));
}

// A type built on a complex type is not one of the two element types.
struct Tagged : Complex64 {};
// The requires-expression turns a rejected call into false instead of a compile error, which lets
// the asserts below state what must not be accepted.
template <typename T>
concept TakesRadix4 = requires(T a) { butterfly4Forward(a, a, a, a); };
static_assert(TakesRadix4<Complex64> && TakesRadix4<Complex128>);
static_assert(!TakesRadix4<Tagged> && !TakesRadix4<float>);

// Needs no table setup, since radix 4 only adds, subtracts, swaps and negates.
template <typename C>
class GenericRadix4Test : public ::testing::Test {};
TYPED_TEST_SUITE(GenericRadix4Test, Precisions);

// A single 1 at index 1 gives y_k = W_4^k, that is 1, -i, -1, i forward and the conjugates
// inverse. A swapped direction shows up in outputs 1 and 3, while the impulse at index 0 cannot
// tell the two apart.
TYPED_TEST(GenericRadix4Test, KnownAnswers) {
  using C = TypeParam;
  struct Case {
    const char* name;
    bool inverse;
    std::array<C, 4> in;
    std::array<C, 4> want;
  };
  const C one{1, 0}, zero{0, 0}, minusOne{-1, 0}, i{0, 1}, minusI{0, -1};
  const Case cases[] = {
      {"impulse forward", false, {one, zero, zero, zero}, {one, one, one, one}},
      {"impulse inverse", true, {one, zero, zero, zero}, {one, one, one, one}},
      {"a1 forward", false, {zero, one, zero, zero}, {one, minusI, minusOne, i}},
      {"a1 inverse", true, {zero, one, zero, zero}, {one, i, minusOne, minusI}},
  };
  for (const Case& c : cases) {
    const auto& a = c.in;
    const auto y = c.inverse ? butterfly4Inverse(a[0], a[1], a[2], a[3]) : butterfly4Forward(a[0], a[1], a[2], a[3]);
    for (int k = 0; k < 4; ++k) {
      // Compared by value, so a zero of either sign passes.
      EXPECT_EQ(y[k].re, c.want[k].re) << c.name << " y" << k;
      EXPECT_EQ(y[k].im, c.want[k].im) << c.name << " y" << k;
    }
  }
}

TYPED_TEST(GenericRadix4Test, SameBitsAsThePrecisionsOwnButterfly) {
  using C = TypeParam;
  // Makes 64 independent groups of four inputs.
  const auto x = conformance::RandomInput<C>(4 * 64, 11);
  for (std::size_t g = 0; g < x.size(); g += 4) {
    std::array<C, 4> fwd, inv;
    if constexpr (std::is_same_v<C, Complex64>) {
      fwd = butterfly4ForwardComplex64(x[g], x[g + 1], x[g + 2], x[g + 3]);
      inv = butterfly4InverseComplex64(x[g], x[g + 1], x[g + 2], x[g + 3]);
    } else {
      fwd = butterfly4ForwardComplex128(x[g], x[g + 1], x[g + 2], x[g + 3]);
      inv = butterfly4InverseComplex128(x[g], x[g + 1], x[g + 2], x[g + 3]);
    }
    const auto gotFwd = butterfly4Forward(x[g], x[g + 1], x[g + 2], x[g + 3]);
    const auto gotInv = butterfly4Inverse(x[g], x[g + 1], x[g + 2], x[g + 3]);
    // Comparing bytes is stricter than ==, as it also tells -0 from +0.
    EXPECT_EQ(std::memcmp(&gotFwd, &fwd, sizeof fwd), 0) << "group " << g / 4;
    EXPECT_EQ(std::memcmp(&gotInv, &inv, sizeof inv), 0) << "group " << g / 4;
  }
}

}  // namespace
}  // namespace tessel::kernels
