#pragma once
// The curves with constants of their own, for one value (double) or two
// (lanes::Pair): the same operations in the same order for each.

#include <array>

#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"

namespace sundrift {

inline constexpr std::array<double, 3> kVeddick{0.69314718, 0.22741128, 0.079441542};

// tanh from the e^(2x) estimate with 64-bit constants; x and the result are
// not rounded to 32-bit.
inline double veddickTanh(double x) { return tanhFromPower(exp2Estimate(kVeddick, x)); }

template <class T>
T misterHarrow3(T x) {
  return x * 0.1071000671 + x / (1.1605589854 + (0.37011709966 * x) * x);
}

template <class T>
T misterHarrow4(T x) {
  const T h = x * 0.5;
  return h / (0.59265249338 + (0.79772974129 * h) * h) + h / (3.8566590621 + (0.11306387017 * h) * h);
}

template <class T>
T pellucidLine(T x) {
  const T v = x + x;
  const T a = lanes::magnitude(v);
  return v / (a + 2 / ((2.12 - 1.44 * a) + v * v));
}

template <class T>
T pellucidHarrow(T x) {
  const T v = x + x;
  const T a = lanes::magnitude(v);
  return v / (a + 4.3448473351 / ((0.11932825377 - 0.15402606842 * a) + v * v));
}

template <class T>
T brask(T x) {
  const T s = x * x;
  const T t = ((1.41645 * s) + 1) * s + lanes::magnitude(x);
  return lanes::withSignOf(lanes::magnitude(t / (1 + t)), x);
}

}  // namespace sundrift
