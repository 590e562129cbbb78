#pragma once
// The effect's documented arithmetic, written out naively for the tests to
// compare the bundle's output against: gain, a few transfer curves and the
// plain value a host's normalised value becomes.

#include <cfloat>
#include <cmath>
#include <vector>

namespace sundrifthost {

inline double toFloat(double x) { return static_cast<double>(static_cast<float>(x)); }

// The gain factor for a plain gain of `decibels`.
inline double gainOf(double decibels) { return toFloat(std::exp(0.11512925464970228 * toFloat(decibels))); }

// The plain value a parameter of range [min, max] plays at after the host
// set the normalised value v: rounded to 32 bits on the way in, stored
// normalised, read back.
inline double playedPlain(double v, double min, double max) {
  const double plain = toFloat(min + toFloat(v) * (max - min));
  return ((plain - min) / (max - min)) * (max - min) + min;
}

// c0 + c1·a + c2·a² + ..., highest power first, each step rounded.
inline double polynomial(const std::vector<double>& c, double a) {
  if (c.empty()) return 0;
  double r = c.back();
  for (size_t i = c.size() - 1; i-- > 0;) r = r * a + c[i];
  return r;
}

inline double rationalCurve(const std::vector<double>& c, double x) {
  const double a = std::fabs(x);
  const double p = polynomial(c, a);
  return (x * p) / (1 + a * p);
}

inline double exp2Estimate(const std::vector<double>& c, double x) {
  const double t = toFloat(2.885390043258667 * x);
  const double n = std::nearbyint(t);  // the default rounding mode: half to even
  if (n > 127) return INFINITY;
  if (n < -126) return 0;
  const double f = toFloat(t - n);
  const double p = polynomial(c, f);
  return toFloat((1 + p * f) * std::ldexp(1.0, static_cast<int>(n)));
}

inline double powerCurve(const std::vector<double>& c, double x) {
  const double p = exp2Estimate(c, toFloat(x));
  return toFloat(p > DBL_MAX ? 1.0 : (p - 1) / (p + 1));
}

inline double tanhLikeCurve(const std::vector<double>& c, double d, double x) {
  const double v = toFloat(x + x);
  const double a = std::fabs(v);
  double p = polynomial(c, a);
  if (c.size() >= 3) p = toFloat(p);
  return toFloat((v * p) / (d + p * a));
}

inline double braskCurve(double x) {
  const double s = x * x;
  const double t = ((1.41645 * s) + 1) * s + std::fabs(x);
  return std::copysign(std::fabs(t / (1 + t)), x);
}

inline const std::vector<double> kOpt3Term{1.2617566758998824, -0.5469934844005947, 2.665590974740278};
inline const std::vector<double> kContinousError2{0.70799065f, 0.24794458f};
inline const std::vector<double> kMinError2{0.70267934f, 0.23933856f};
inline const std::vector<double> kMinError3{0.6932927f, 0.24216297f, 0.054866884f};
inline const std::vector<double> kTanhLike3{6, 3, 1};

}  // namespace sundrifthost
