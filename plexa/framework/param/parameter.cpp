/*
 * Converts between plain and normalised values and keeps the current value as the bits of a
 * normalised double in an atomic. Setters clamp, store and then pass the denormalised result to an
 * attached smoother; getters, display and parsing go through the same two conversions.
 */
#include "plexa/framework/param/parameter.h"

#include <bit>
#include <cmath>

#include "base/format.h"
#include "base/parse.h"
#include "base/rounding.h"

namespace plexa::param {

namespace {
// Below this factor the logarithmic curve is indistinguishable from a line.
constexpr double kLogFactorEpsilon = 2.220446049250313e-16;
}  // namespace

bool isFinite(double x) { return std::isfinite(x); }

double clamp01(double x) {
  if (x < 0) return 0;
  if (x > 1) return 1;
  return x;
}

double Parameter::Normalize(double plain) const {
  if (std::isnan(plain)) return 0;
  // Divides by the step count without rounding: 8.5 in 1..16 with 15 steps gives 7.5 / 15 = 0.5.
  if (StepCount > 0) return clamp01((plain - Min) / StepCount);
  if (Max <= Min) return 0;
  double t = clamp01((plain - Min) / (Max - Min));
  // With 20..20000 and factor 999, plain 1000 gives t * 999 = 49 and ln 50 / ln 1000, about 0.566.
  // The ends skip the curve and stay exact.
  if (logarithmicFactor > kLogFactorEpsilon && t > 0 && t < 1)
    return std::log1p(t * logarithmicFactor) / logarithmicScale;
  return t;
}

double Parameter::Denormalize(double normalized) const {
  double x = std::isnan(normalized) ? 0 : normalized;
  x = clamp01(x);
  // Rounds the step, not the plain value: 0.5 of 15 steps is 7.5, so step 8, and with a minimum of
  // 1 plain 9.
  if (StepCount > 0) return base::roundHalfAway(StepCount * x) + Min;
  if (!(logarithmicFactor > 0)) return x * (Max - Min) + Min;
  if (x == 0) return Min;
  if (x == 1) return Max;
  if (logarithmicFactor > kLogFactorEpsilon)
    x = clamp01(std::expm1(x * logarithmicScale) / logarithmicFactor);
  // Rounding in the product and sum could land just above Max; fmin caps it.
  return std::fmin(x * (Max - Min) + Min, Max);
}

void Parameter::SetNormalized(double normalized) {
  if (!isFinite(normalized)) return;
  double x = clamp01(normalized);
  value.exchange(std::bit_cast<uint64_t>(x));
  // The acquire load pairs with the release store in AttachSmoother, so the smoother's setup
  // before attaching is visible here.
  if (Smoother* s = smoother.load(std::memory_order_acquire)) s->SetTarget(Denormalize(x));
}

void Parameter::SetPlain(double plain) {
  // Needed before Normalize, which would turn +Inf into 1 and NaN into 0, both of which
  // SetNormalized accepts.
  if (!isFinite(plain)) return;
  SetNormalized(Normalize(plain));
}

double Parameter::GetNormalized() const { return std::bit_cast<double>(value.load()); }

double Parameter::GetPlain() const { return Denormalize(GetNormalized()); }

std::string Parameter::FormatValue(double normalized) const {
  double plain = Denormalize(normalized);
  if (formatFunc) return formatFunc(plain);
  std::string text = base::formatFixed(plain, StepCount <= 0 ? 2 : 0);
  // A value that rounds to zero shows as zero: "-0.00" would read back as 0
  // and then show as "0.00", so the display would not settle.
  if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

base::Result<double> Parameter::ParseValue(std::string_view text) const {
  base::Result<double> plain = parseFunc ? parseFunc(text) : base::parseFloat(text);
  if (plain.failed()) return plain.error();
  return Normalize(*plain);
}

void Parameter::AttachSmoother(Smoother* s) { smoother.store(s, std::memory_order_release); }

}  // namespace plexa::param
