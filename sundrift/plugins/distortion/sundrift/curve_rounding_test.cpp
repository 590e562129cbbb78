// Bit-exact checks of the 32-bit rounding points against naive references
// that round with the hardware's float conversion, and of the 64-bit curves
// against long-double evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {
namespace {

// Rounds to the nearest 32-bit value and widens it back, which is exact, so the references stay in
// double and lose precision only where they call this.
double f32(double v) { return static_cast<float>(v); }

// Evaluates from the top coefficient down: {3, 1} at x = 2 starts with 1 and gives 1*2 + 3 = 5.
// The top coefficient is taken as it is, without a 0*x step before it. An empty list gives 0.
double horner(const std::vector<double>& c, double x) {
  double r = 0;
  for (std::size_t k = c.size(); k-- > 0;) r = (k + 1 == c.size()) ? c[k] : r * x + c[k];
  return r;
}

// Splits t into its nearest integer n, ties to even in the default rounding mode, and a fraction f
// within [-0.5, 0.5], rounding t, f and the result to 32-bit. The range tests must come before the
// cast to int: x = 44.2 gives t = 127.54, so n = 128 and the result is +inf. x must not be NaN,
// which passes both tests and has no int value.
double referenceExp2(const std::vector<double>& c, double x) {
  const double t = f32(2.885390043258667 * x);
  const double n = std::nearbyint(t);
  if (n > 127) return std::numeric_limits<double>::infinity();
  if (n < -126) return 0;
  const double f = f32(t - n);
  return f32((1 + horner(c, f) * f) * std::ldexp(1.0, static_cast<int>(n)));
}

// Infinity needs its own case because inf/inf is NaN. The quotient stays in 64-bit; a caller that
// wants 32-bit rounds it.
double referenceTanhFromPower(double p) { return std::isinf(p) ? 1 : (p - 1) / (p + 1); }

double referencePower(const std::vector<double>& c, double x) {
  return f32(referenceTanhFromPower(referenceExp2(c, f32(x))));
}

// Keeps the grouping of likeTanh, since another order of operations could change the last bit.
// roundP is a parameter so that the test can also compute the variant it has to tell apart. With c
// = {3, 1}, d = 6 and x = 0.5, v is 1, p is 4 and the result is 4 / (6 + 4) = 0.4 in 32-bit.
double referenceLike(const std::vector<double>& c, double d, bool roundP, double x) {
  const double v = f32(x + x);
  const double a = std::fabs(v);
  double p = horner(c, a);
  if (roundP) p = f32(p);
  return f32((v * p) / (d + p * a));
}

// The float list brings each literal to its 32-bit value before the exact widening; read directly
// as doubles they would be slightly different coefficients.
std::vector<double> widened(std::initializer_list<float> values) { return {values.begin(), values.end()}; }

// Entry j belongs to waveshaper 7 + j, so the order has to follow the table.
const std::vector<double> kPowerLists[] = {
    widened({0.70799065f, 0.24794458f}),
    widened({0.69328254f, 0.24220149f, 0.055004362f}),
    widened({0.69311833f, 0.24023962f, 0.05595384f, 0.009605406f}),
    widened({0.69314706f, 0.24022134f, 0.055505514f, 0.009676921f, 0.0013335566f}),
    widened({0.70267934f, 0.23933856f}),
    widened({0.6932927f, 0.24216297f, 0.054866884f}),
    widened({0.6931253f, 0.24024396f, 0.055896457f, 0.0095601445f}),
    widened({0.6931467f, 0.24022275f, 0.055511538f, 0.009669182f, 0.0013117979f}),
};

// Inputs that are mostly not 32-bit values, spread over the whole working
// range of the curves and dense around the saturation thresholds.
std::vector<double> sweep() {
  std::vector<double> xs;
  for (int k = -20000; k <= 20000; ++k) xs.push_back(k * 0.0025100000000000001 + k * 1e-13);
  for (int k = 0; k < 2000; ++k) {
    // From 44 up, steps of 0.0002 cross x = 44.188, where t reaches 127.5 and the power estimate
    // turns to +inf.
    xs.push_back(44.0 + k * 0.0002);
    xs.push_back(-44.0 - k * 0.0002);
  }
  // Four magnitudes per decade from 1e-40 to 1e6, in both signs. The step 0.25 is exact in binary,
  // so the loop does reach 6.
  for (double e = -40; e <= 6; e += 0.25) {
    xs.push_back(std::pow(10.0, e) * 1.0000001);
    xs.push_back(-std::pow(10.0, e) * 1.0000001);
  }
  return xs;
}

TEST(CurveRounding, PowerCurvesMatchTheReferenceBitForBit) {
  const std::vector<double> xs = sweep();
  for (std::size_t j = 0; j < 8; ++j) {
    const std::size_t index = 7 + j;
    for (double x : xs) {
      ASSERT_EQ(waveshapers[index].Fn(x), referencePower(kPowerLists[j], x)) << waveshapers[index].Name << " at " << x;
    }
  }
}

TEST(CurveRounding, VeddickKeepsItsInputAndResultIn64Bit) {
  const std::vector<double> list{0.69314718, 0.22741128, 0.079441542};
  const std::vector<double> xs = sweep();
  std::size_t notFloat = 0;
  std::size_t inputRoundingMatters = 0;
  for (double x : xs) {
    const double expected = referenceTanhFromPower(referenceExp2(list, x));
    const double r = waveshapers[19].Fn(x);
    ASSERT_EQ(r, expected) << x;
    // Counts results that a final rounding to 32-bit would have changed.
    if (r != f32(r)) ++notFloat;
    // Counts inputs where rounding x first would change the result. If there were none, the
    // comparison above could not show that x stays in 64-bit.
    if (expected != referenceTanhFromPower(referenceExp2(list, f32(x)))) ++inputRoundingMatters;
  }
  EXPECT_GT(notFloat, xs.size() / 4);
  EXPECT_GT(inputRoundingMatters, 0u);
}

TEST(CurveRounding, TanhLikeCurvesMatchTheReferenceBitForBit) {
  struct Like {
    std::size_t index;
    std::vector<double> list;
    double d;
  };
  const Like kLikes[] = {
      {15, {1}, 3}, {16, {3, 1}, 6}, {17, {6, 3, 1}, 12}, {18, {12, 6, 3, 1}, 24},
  };
  const std::vector<double> xs = sweep();
  for (const Like& like : kLikes) {
    const bool roundP = like.list.size() >= 3;
    std::size_t pRoundingMatters = 0;
    for (double x : xs) {
      const double expected = referenceLike(like.list, like.d, roundP, x);
      ASSERT_EQ(waveshapers[like.index].Fn(x), expected) << waveshapers[like.index].Name << " at " << x;
      // The opposite choice for P must differ somewhere. The list {1} gives P = 1 for every input,
      // which rounding leaves alone, so curve 15 is exempt below.
      if (expected != referenceLike(like.list, like.d, !roundP, x)) ++pRoundingMatters;
    }
    // The sweep is dense enough to tell whether P is rounded.
    if (like.index >= 16) {
      EXPECT_GT(pRoundingMatters, 0u) << waveshapers[like.index].Name;
    }
  }
}

using LongCurve = long double (*)(long double);

long double rationalLong(const std::vector<long double>& c, long double x) {
  const long double a = std::fabs(x);
  long double p = 0;
  for (std::size_t k = c.size(); k-- > 0;) p = p * a + c[k];
  return x * p / (1 + a * p);
}

// The L suffix keeps the decimals at long double precision. Entry j belongs to waveshaper 2 + j.
const std::vector<long double> kRationalLists[] = {
    {1.2617566758998824L, -0.5469934844005947L, 2.665590974740278L},
    {0.8969030580166846L, 1.8904761939968766L, -1.3520516911908567L, 1.7465630377020267L},
    {1.0397137987815832L, 0.5495375817049513L, 2.1318413910407057L, -1.4606006922712824L, 0.9199635834677016L},
    {0.9851647089686708L, 1.2102023404500901L, -0.2272015525948139L, 1.8971961510203073L, -1.0716164265687496L,
     0.40487405571569546L},
    {1.0051819341191286L, 0.9100508514611602L, 1.1454250087642928L, -0.7650989097215805L, 1.3480896996488252L,
     -0.6014765589494426L, 0.15264109378548973L},
};

long double harrow3Long(long double x) { return x * 0.1071000671L + x / (1.1605589854L + 0.37011709966L * x * x); }
long double harrow4Long(long double x) {
  const long double h = x / 2;
  return h / (0.59265249338L + 0.79772974129L * h * h) + h / (3.8566590621L + 0.11306387017L * h * h);
}
// The quadratic in |v| has its minimum of about 1.6 at |v| = 0.72, so the inner division never
// meets zero.
long double pellucidLong(long double x) {
  const long double v = 2 * x;
  return v / (std::fabs(v) + 2 / (2.12L - 1.44L * std::fabs(v) + v * v));
}
long double pellucidHarrowLong(long double x) {
  const long double v = 2 * x;
  return v / (std::fabs(v) + 4.3448473351L / (0.11932825377L - 0.15402606842L * std::fabs(v) + v * v));
}
// t is even in x, so copysign restores the sign at the end. For x = 1, t = 3.41645 and the result
// is about 0.7736.
long double braskLong(long double x) {
  const long double t = (1.41645L * x * x + 1) * x * x + std::fabs(x);
  return std::copysign(t / (1 + t), x);
}

TEST(CurveRounding, SixtyFourBitCurvesAgreeWithLongDouble) {
  struct Case {
    std::size_t index;
    LongCurve fn;
  };
  const Case kFixed[] = {{20, harrow3Long}, {21, harrow4Long}, {22, pellucidLong}, {23, pellucidHarrowLong},
                         {24, braskLong}};
  const std::vector<double> xs = sweep();
  // The error is relative, so tiny inputs are held to the same accuracy as large ones. A failed
  // ASSERT leaves only this lambda, and the sweep goes on.
  auto check = [](std::size_t index, double x, long double expected) {
    const double r = waveshapers[index].Fn(x);
    const long double scale = std::fmax(std::fabs(expected), 1e-300L);
    ASSERT_LE(std::fabs(r - expected) / scale, 1e-14L) << waveshapers[index].Name << " at " << x;
  };
  for (double x : xs) {
    if (x == 0) continue;
    for (std::size_t j = 0; j < 5; ++j) check(2 + j, x, rationalLong(kRationalLists[j], x));
    for (const Case& c : kFixed) check(c.index, x, c.fn(x));
    check(0, x, std::tanh(static_cast<long double>(x)));
  }
}

}  // namespace
}  // namespace sundrift
