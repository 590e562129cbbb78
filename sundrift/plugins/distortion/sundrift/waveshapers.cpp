#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "sundrift/plugins/distortion/sundrift/curve_families.h"
#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/fixed_curves.h"

namespace sundrift {

namespace {

constexpr std::array<double, 3> kOpt3{1.2617566758998824, -0.5469934844005947, 2.665590974740278};
constexpr std::array<double, 4> kOpt4{0.8969030580166846, 1.8904761939968766, -1.3520516911908567,
                                      1.7465630377020267};
constexpr std::array<double, 5> kOpt5{1.0397137987815832, 0.5495375817049513, 2.1318413910407057,
                                      -1.4606006922712824, 0.9199635834677016};
constexpr std::array<double, 6> kOpt6{0.9851647089686708, 1.2102023404500901, -0.2272015525948139,
                                      1.8971961510203073, -1.0716164265687496, 0.40487405571569546};
constexpr std::array<double, 7> kOpt7{1.0051819341191286, 0.9100508514611602, 1.1454250087642928,
                                      -0.7650989097215805, 1.3480896996488252, -0.6014765589494426,
                                      0.15264109378548973};

// The power curves' constants are 32-bit values, widened exactly.
template <typename... T>
constexpr std::array<double, sizeof...(T)> widen(T... values) {
  return {static_cast<double>(values)...};
}

constexpr auto kContinuousError2 = widen(0.70799065f, 0.24794458f);
constexpr auto kContinuousError3 = widen(0.69328254f, 0.24220149f, 0.055004362f);
constexpr auto kContinuousError4 = widen(0.69311833f, 0.24023962f, 0.05595384f, 0.009605406f);
constexpr auto kContinuousError5 = widen(0.69314706f, 0.24022134f, 0.055505514f, 0.009676921f, 0.0013335566f);
constexpr auto kMinError2 = widen(0.70267934f, 0.23933856f);
constexpr auto kMinError3 = widen(0.6932927f, 0.24216297f, 0.054866884f);
constexpr auto kMinError4 = widen(0.6931253f, 0.24024396f, 0.055896457f, 0.0095601445f);
constexpr auto kMinError5 = widen(0.6931467f, 0.24022275f, 0.055511538f, 0.009669182f, 0.0013117979f);

constexpr std::array<double, 1> kLike1{1};
constexpr std::array<double, 2> kLike2{3, 1};
constexpr std::array<double, 3> kLike3{6, 3, 1};
constexpr std::array<double, 4> kLike4{12, 6, 3, 1};

// The approximations' formulas overflow to inf/inf for huge inputs. A NaN
// that did not come in becomes the curve's limit, `Limit` towards +inf and
// -`Limit` towards -inf (every curve's limits are symmetric): 1 for the tanh
// approximations, while the 3-term misterharrow curve grows without bound and
// the 4-term one falls back to 0.
// Limit is passed by reference: not every compiler takes a double itself
// as a template argument.
constexpr double kUnitLimit = 1.0;
constexpr double kZeroLimit = 0.0;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

template <CurveFn F, const double& Limit = kUnitLimit>
double saturating(double x) {
  const double y = F(x);
  if (std::isnan(y) && !std::isnan(x)) return x > 0 ? Limit : -Limit;
  return y;
}

}  // namespace

constinit const std::array<Waveshaper, kWaveshaperCount> waveshapers{{
    {"Tanh (Math)", saturating<tanhCurve>},
    {"Tanh (Quillon_Types)", saturating<tanhCurve>},
    {"FastTanhOpt3Term", saturating<rationalTanh<kOpt3>>},
    {"FastTanhOpt4Term", saturating<rationalTanh<kOpt4>>},
    {"FastTanhOpt5Term", saturating<rationalTanh<kOpt5>>},
    {"FastTanhOpt6Term", saturating<rationalTanh<kOpt6>>},
    {"FastTanhOpt7Term", saturating<rationalTanh<kOpt7>>},
    {"FastTanhContinousError2Waveshaper", saturating<powerTanh<kContinuousError2>>},
    {"FastTanhContinousError3Waveshaper", saturating<powerTanh<kContinuousError3>>},
    {"FastTanhContinousError4Waveshaper", saturating<powerTanh<kContinuousError4>>},
    {"FastTanhContinousError5Waveshaper", saturating<powerTanh<kContinuousError5>>},
    {"FastTanhMinError2Waveshaper", saturating<powerTanh<kMinError2>>},
    {"FastTanhMinError3Waveshaper", saturating<powerTanh<kMinError3>>},
    {"FastTanhMinError4Waveshaper", saturating<powerTanh<kMinError4>>},
    {"FastTanhMinError5Waveshaper", saturating<powerTanh<kMinError5>>},
    {"TanhLike1Waveshaper", saturating<likeTanh<kLike1, 3>>},
    {"TanhLike2Waveshaper", saturating<likeTanh<kLike2, 6>>},
    {"TanhLike3Waveshaper", saturating<likeTanh<kLike3, 12>>},
    {"TanhLike4Waveshaper", saturating<likeTanh<kLike4, 24>>},
    {"Veddick", saturating<veddickTanh>},
    {"misterharrow 3-Term", saturating<misterHarrow3, kUnbounded>},
    {"misterharrow 4-Term", saturating<misterHarrow4, kZeroLimit>},
    {"Pellucid", saturating<pellucidLine>},
    {"Pellucid vs. Mr.Harrow", saturating<pellucidHarrow>},
    {"Brask", saturating<brask>},
}};

std::string_view modeName(std::uint8_t edition, std::size_t index) {
  if (index >= kWaveshaperCount) throw std::out_of_range("sundrift: waveshaper index out of range");
  const std::string_view ownName = editionFacts(edition).curve1Name;
  if (index == 1 && !ownName.empty()) return ownName;
  return waveshapers[index].Name;
}

}  // namespace sundrift
