/*
 * Evaluates tanh-like curves in double arithmetic, each result depending on the argument alone.
 * One curve goes through an exponential estimate and the others are direct algebraic formulas.
 */
#include "sundrift/plugins/distortion/sundrift/fixed_curves.h"

#include <array>
#include <cmath>

#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"

namespace sundrift {

namespace {

constexpr std::array<double, 3> kVeddick{0.69314718, 0.22741128, 0.079441542};

}  // namespace

double veddickTanh(double x) { return tanhFromPower(exp2Estimate(kVeddick, x)); }

double misterHarrow3(double x) { return x * 0.1071000671 + x / (1.1605589854 + (0.37011709966 * x) * x); }

double misterHarrow4(double x) {
  const double h = x * 0.5;
  return h / (0.59265249338 + (0.79772974129 * h) * h) + h / (3.8566590621 + (0.11306387017 * h) * h);
}

double pellucidLine(double x) {
  const double v = x + x;
  const double a = std::fabs(v);
  // The quadratic in a has no real root, so the inner division never meets zero; x = 0.5 gives 1 /
  // (1 + 2 / 1.68), about 0.457.
  return v / (a + 2 / ((2.12 - 1.44 * a) + v * v));
}

double pellucidHarrow(double x) {
  const double v = x + x;
  const double a = std::fabs(v);
  return v / (a + 4.3448473351 / ((0.11932825377 - 0.15402606842 * a) + v * v));
}

double brask(double x) {
  const double s = x * x;
  const double t = ((1.41645 * s) + 1) * s + std::fabs(x);
  // t sums non-negative terms and has lost the sign, so x supplies it again.
  return std::copysign(std::fabs(t / (1 + t)), x);
}

}  // namespace sundrift
