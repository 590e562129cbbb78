/*
 * Checks the closed-form 16-point transform against exact known answers, in both precisions and
 * both directions.
 */
#include "tessel/internal/kernels/codelets/fft16.h"

#include <gtest/gtest.h>

#include <array>
#include <type_traits>

namespace tessel::kernels {
namespace {

// The closed form of the precision.
template <typename C>
std::array<C, 16> closedForm(std::array<C, 16> a, bool inverse) {
  // The branch is chosen at compile time because each named function takes arrays of one precision
  // only.
  if constexpr (std::is_same_v<C, Complex64>) {
    return inverse ? fft16Complex64Inverse(a) : fft16Complex64(a);
  } else {
    return inverse ? fft16Complex128Inverse(a) : fft16Complex128(a);
  }
}

template <typename C>
class Fft16Test : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Fft16Test, Precisions);

// The closed form's own answers: arguments are in bit-reversed order and
// neither direction scales.
TYPED_TEST(Fft16Test, ClosedFormKnownAnswers) {
  using C = TypeParam;
  struct Case {
    const char* name;
    bool inverse;
    std::array<C, 16> args;
    std::array<C, 16> want;
  };
  std::array<C, 16> impulse{};
  impulse[0] = C{1, 0};
  // The one input here that depends on argument order: x[8] gives W_16^(8k) = (-1)^k in either
  // direction, while x[1] in its place would give W_16^k.
  std::array<C, 16> atEight{};  // argument 1 carries x[8]
  atEight[1] = C{1, 0};
  std::array<C, 16> ones;
  ones.fill(C{1, 0});
  std::array<C, 16> alternating;
  for (std::size_t k = 0; k < 16; ++k) alternating[k] = C{k % 2 == 0 ? 1.0f : -1.0f, 0};
  // Sixteen ones add up to 16 in bin 0 and cancel elsewhere; an inverse that scaled by 1/16 would
  // give 1.
  std::array<C, 16> sixteen{};
  sixteen[0] = C{16, 0};
  const Case cases[] = {
      {"impulse forward", false, impulse, ones},
      {"impulse inverse", true, impulse, ones},
      {"x[8] forward", false, atEight, alternating},
      {"x[8] inverse", true, atEight, alternating},
      {"ones inverse", true, ones, sixteen},
      {"ones forward", false, ones, sixteen},
  };
  for (const Case& c : cases) {
    const auto got = closedForm<C>(c.args, c.inverse);
    for (std::size_t k = 0; k < 16; ++k) {
      // Exact comparison works because these inputs lead only to small whole numbers, and a zero
      // of either sign equals 0.
      EXPECT_EQ(got[k].re, c.want[k].re) << c.name << " bin " << k;
      EXPECT_EQ(got[k].im, c.want[k].im) << c.name << " bin " << k;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
