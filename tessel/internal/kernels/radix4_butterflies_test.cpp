/*
 * Checks the generic radix-4 butterflies in three ways. Compile-time assertions pin which types
 * they accept, unit impulses with hand-worked outputs pin the direction of each transform, and a
 * bytewise comparison on random input shows that the generic name gives the same result as the
 * precision's own function.
 */
#include "tessel/internal/kernels/radix4_butterflies.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/support/fft_conformance/conformance.h"

namespace tessel::kernels {
namespace {

// A type built on a complex type is not one of the two element types.
struct Tagged : Complex64 {};
// The requires expression looks at the declaration and not at the body, so it turns false through
// the template's constraint on T. Tagged would otherwise pass, since T is deduced as Tagged
// itself.
template <typename T>
concept TakesRadix4 = requires(T a) { butterfly4Forward(a, a, a, a); };
static_assert(TakesRadix4<Complex64> && TakesRadix4<Complex128>);
static_assert(!TakesRadix4<Tagged> && !TakesRadix4<float>);

template <typename C>
class GenericRadix4Test : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(GenericRadix4Test, Precisions);

TYPED_TEST(GenericRadix4Test, KnownAnswers) {
  using C = TypeParam;
  struct Case {
    const char* name;
    bool inverse;
    std::array<C, 4> in;
    std::array<C, 4> want;
  };
  // An impulse at a1 gives output k the value (-i)^k forward, so 1, -i, -1, i, and the conjugates
  // inverse; swapped directions would therefore fail.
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
      // Floating-point equality takes 0 and -0 as equal, so the sign of a zero result is left open
      // here.
      EXPECT_EQ(y[k].re, c.want[k].re) << c.name << " y" << k;
      EXPECT_EQ(y[k].im, c.want[k].im) << c.name << " y" << k;
    }
  }
}

TYPED_TEST(GenericRadix4Test, SameBitsAsThePrecisionsOwnButterfly) {
  using C = TypeParam;
  const auto x = conformance::RandomInput<C>(4 * 64, 11);
  // Each step reads up to x[g + 3], so the input length has to be a multiple of four; 256 values
  // make 64 groups.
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
    EXPECT_EQ(std::memcmp(&gotFwd, &fwd, sizeof fwd), 0) << "group " << g / 4;
    EXPECT_EQ(std::memcmp(&gotInv, &inv, sizeof inv), 0) << "group " << g / 4;
  }
}

}  // namespace
}  // namespace tessel::kernels
