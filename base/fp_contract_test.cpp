// Guards the build flags: if the compiler fused a*b + c into one rounding,
// the result below would keep the low bits that separate rounding drops.
#include <gtest/gtest.h>

#include <cmath>

namespace {

double mulAdd(double a, double b, double c) { return a * b + c; }

TEST(BuildFlags, MultiplyAddIsNotFused) {
  volatile double a = 1.0 + std::ldexp(1.0, -30);
  volatile double b = 1.0 - std::ldexp(1.0, -30);
  volatile double c = -1.0;
  // Exactly: a*b - 1 = -2^-60. Rounded product: 1 - 2^-60 rounds to 1, so 0.
  EXPECT_EQ(mulAdd(a, b, c), 0.0);
  EXPECT_EQ(a * b + c, 0.0);
  EXPECT_NE(std::fma(a, b, c), 0.0);
}

}  // namespace
