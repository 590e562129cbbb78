#pragma once
// The effect's 25 curves as types, in table order. Each has `shape`, its
// formula for one value (double) or two (lanes::Pair), and `kLimit`, what it
// gives where the formula overflows into NaN. The waveshaper table and the
// block kernels are both made from this one list. A new curve is its formula
// (fixed_curves.h, curve_families.h, pair_curves.h), its type at the end of
// List, its name in waveshapers.cpp and the editions' lastCurve (editions.h).

#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "sundrift/plugins/distortion/sundrift/curve_families.h"
#include "sundrift/plugins/distortion/sundrift/fixed_curves.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"
#include "sundrift/plugins/distortion/sundrift/pair_curves.h"

namespace sundrift::curves {

inline constexpr std::array<double, 3> kOpt3{1.2617566758998824, -0.5469934844005947, 2.665590974740278};
inline constexpr std::array<double, 4> kOpt4{0.8969030580166846, 1.8904761939968766, -1.3520516911908567,
                                             1.7465630377020267};
inline constexpr std::array<double, 5> kOpt5{1.0397137987815832, 0.5495375817049513, 2.1318413910407057,
                                             -1.4606006922712824, 0.9199635834677016};
inline constexpr std::array<double, 6> kOpt6{0.9851647089686708, 1.2102023404500901, -0.2272015525948139,
                                             1.8971961510203073, -1.0716164265687496, 0.40487405571569546};
inline constexpr std::array<double, 7> kOpt7{1.0051819341191286, 0.9100508514611602, 1.1454250087642928,
                                             -0.7650989097215805, 1.3480896996488252, -0.6014765589494426,
                                             0.15264109378548973};

// The power curves' constants are 32-bit values, widened exactly.
template <typename... T>
constexpr std::array<double, sizeof...(T)> widen(T... values) {
  return {static_cast<double>(values)...};
}

inline constexpr auto kContinuousError2 = widen(0.70799065f, 0.24794458f);
inline constexpr auto kContinuousError3 = widen(0.69328254f, 0.24220149f, 0.055004362f);
inline constexpr auto kContinuousError4 = widen(0.69311833f, 0.24023962f, 0.05595384f, 0.009605406f);
inline constexpr auto kContinuousError5 = widen(0.69314706f, 0.24022134f, 0.055505514f, 0.009676921f, 0.0013335566f);
inline constexpr auto kMinError2 = widen(0.70267934f, 0.23933856f);
inline constexpr auto kMinError3 = widen(0.6932927f, 0.24216297f, 0.054866884f);
inline constexpr auto kMinError4 = widen(0.6931253f, 0.24024396f, 0.055896457f, 0.0095601445f);
inline constexpr auto kMinError5 = widen(0.6931467f, 0.24022275f, 0.055511538f, 0.009669182f, 0.0013117979f);

inline constexpr std::array<double, 1> kLike1{1};
inline constexpr std::array<double, 2> kLike2{3, 1};
inline constexpr std::array<double, 3> kLike3{6, 3, 1};
inline constexpr std::array<double, 4> kLike4{12, 6, 3, 1};

// The approximations' formulas overflow to inf/inf for huge inputs; every
// curve's limits are symmetric. 1 for the tanh approximations, while the
// 3-term misterharrow curve grows without bound and the 4-term one falls
// back to 0.
inline constexpr double kUnitLimit = 1.0;
inline constexpr double kZeroLimit = 0.0;
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// A curve computed lane by lane through a function of one double.
// Limit is passed by reference: not every compiler takes a double itself as
// a template argument.
template <double (*Fn)(double), const double& Limit = kUnitLimit>
struct EachLane {
  static constexpr double kLimit = Limit;
  template <class T>
  static T shape(T x) {
    return lanes::eachLane(x, Fn);
  }
};

template <const auto& Coefficients>
struct Rational {
  static constexpr double kLimit = kUnitLimit;
  template <class T>
  static T shape(T x) {
    return rationalTanh<Coefficients>(x);
  }
};

// A curve of either lane type by its formula.
#define SUNDRIFT_LANE_CURVE(Name, Formula, Limit) \
  struct Name {                                   \
    static constexpr double kLimit = Limit;       \
    template <class T>                            \
    static T shape(T x) {                         \
      return Formula(x);                          \
    }                                             \
  }

SUNDRIFT_LANE_CURVE(MisterHarrow3, misterHarrow3, kUnbounded);
SUNDRIFT_LANE_CURVE(MisterHarrow4, misterHarrow4, kZeroLimit);
SUNDRIFT_LANE_CURVE(PellucidLine, pellucidLine, kUnitLimit);
SUNDRIFT_LANE_CURVE(PellucidHarrow, pellucidHarrow, kUnitLimit);
SUNDRIFT_LANE_CURVE(Brask, brask, kUnitLimit);

#undef SUNDRIFT_LANE_CURVE

// A curve whose formula for two values is a function of its own.
template <double (*One)(double), lanes::Pair (*Two)(lanes::Pair)>
struct Formula {
  static constexpr double kLimit = kUnitLimit;
  static double shape(double x) { return One(x); }
  static lanes::Pair shape(lanes::Pair x) { return Two(x); }
};

SUNDRIFT_SSE2 inline lanes::Pair veddickPair(lanes::Pair x) {
  return lanes::tanhFromPower(lanes::exp2Estimate(kVeddick, x));
}

using Tanh = EachLane<tanhCurve>;
template <const auto& Coefficients>
using Power = Formula<powerTanh<Coefficients>, lanes::powerTanh<Coefficients>>;
template <const auto& Coefficients, int D>
using Like = Formula<likeTanh<Coefficients, D>, lanes::likeTanh<Coefficients, D>>;
using Veddick = Formula<veddickTanh, veddickPair>;

// Index i of the waveshaper table is element i.
using List = std::tuple<Tanh, Tanh, Rational<kOpt3>, Rational<kOpt4>, Rational<kOpt5>, Rational<kOpt6>,
                        Rational<kOpt7>, Power<kContinuousError2>, Power<kContinuousError3>,
                        Power<kContinuousError4>, Power<kContinuousError5>, Power<kMinError2>, Power<kMinError3>,
                        Power<kMinError4>, Power<kMinError5>, Like<kLike1, 3>, Like<kLike2, 6>, Like<kLike3, 12>,
                        Like<kLike4, 24>, Veddick, MisterHarrow3, MisterHarrow4, PellucidLine, PellucidHarrow,
                        Brask>;

inline constexpr std::size_t kCount = std::tuple_size_v<List>;

template <std::size_t I>
using At = std::tuple_element_t<I, List>;

// The curve as the table plays it: its formula, with a NaN the input did
// not carry replaced by the curve's limit, +kLimit for x > 0 and -kLimit
// otherwise.
template <class Curve, class T>
T played(T x) {
  return lanes::limitWhereNaN(Curve::shape(x), x, Curve::kLimit);
}

}  // namespace sundrift::curves
