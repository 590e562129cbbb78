/*
 * Setters write straight into one shared Parameter, except for the plain default, which waits in
 * rawDefault because its normalised form depends on the final range, steps and curve. A refused
 * input leaves the earlier setting in place and records an error that no later valid call removes.
 * TryBuild normalises the default, starts the value there and then validates; Build does the same
 * but drops the error.
 */
#include "plexa/framework/param/builder.h"

#include <cmath>

#include "base/format.h"

namespace plexa::param {

Builder::Builder(std::shared_ptr<Parameter> p) : param(std::move(p)) {}

Builder New(uint32_t id, std::string name) {
  auto p = std::make_shared<Parameter>();
  p->ID = id;
  p->ShortName = name;
  p->Name = std::move(name);
  p->Min = 0;
  p->Max = 1;
  p->Flags = kCanAutomate;
  return Builder(std::move(p));
}

Builder& Builder::Range(double min, double max) {
  param->Min = min;
  param->Max = max;
  return *this;
}

Builder& Builder::Unit(std::string text) {
  param->Unit = std::move(text);
  return *this;
}

Builder& Builder::Formatter(FormatFunc format, ParseFunc parse) {
  param->formatFunc = std::move(format);
  param->parseFunc = std::move(parse);
  return *this;
}

Builder& Builder::AddFlags(uint32_t bits) {
  param->Flags |= bits;
  return *this;
}

Builder& Builder::Default(double plain) {
  if (isFinite(plain)) {
    rawDefault = plain;
  } else {
    errs.push_back(base::errorf("default value %v: %w", plain, base::Error(ErrInvalidNumber)));
  }
  return *this;
}

Builder& Builder::Steps(int32_t n) {
  if (n >= 0) {
    param->StepCount = n;
  } else {
    errs.push_back(base::errorf("step count %d: %w", n, base::Error(ErrInvalidStepCount)));
  }
  return *this;
}

Builder& Builder::Logarithmic(double factor) {
  if (isFinite(factor) && factor >= 0) {
    param->logarithmicFactor = factor;
    param->logarithmicScale = std::log1p(factor);
  } else {
    errs.push_back(base::errorf("logarithmic factor %v: %w", factor, base::Error(ErrInvalidNumber)));
  }
  return *this;
}

std::pair<std::shared_ptr<Parameter>, base::Error> Builder::TryBuild() {
  // Must come after the last setter: a default of 6 gives (6 + 15) / 30 = 0.7 in -15..15, but 1 in
  // the initial 0..1.
  param->DefaultValue = param->Normalize(rawDefault);
  param->SetNormalized(param->DefaultValue);
  return {param, validate()};
}

std::shared_ptr<Parameter> Builder::Build() { return TryBuild().first; }

base::Error Builder::validate() const {
  const Parameter& p = *param;
  // Starts from a copy, so errors recorded by setters come first and a second TryBuild does not
  // pile up duplicates.
  std::vector<base::Error> problems = errs;
  if (p.Name.empty()) problems.emplace_back(ErrMissingName);
  // The negated test also catches a NaN bound, which `p.Max <= p.Min` would let through.
  if (!(p.Max > p.Min))
    problems.push_back(
        base::errorf("%q: min %v, max %v: %w", p.Name, p.Min, p.Max, base::Error(ErrInvalidRange)));
  // Steps count the gaps, not the values: 1..16 holds 16 values and needs 15 steps.
  if (p.StepCount > 0 && !(static_cast<double>(p.StepCount) == p.Max - p.Min))
    problems.push_back(base::errorf("%q: range %v..%v does not span %d steps: %w", p.Name, p.Min, p.Max,
                                    p.StepCount, base::Error(ErrInvalidStepCount)));
  if (p.logarithmicFactor > 0) {
    if (p.StepCount > 0)
      problems.push_back(base::errorf("%q: logarithmic normalization requires a continuous parameter: %w",
                                      p.Name, base::Error(ErrInvalidStepCount)));
    if (!isFinite(p.Max - p.Min))
      problems.push_back(base::errorf("%q: logarithmic normalization requires a finite range span: %w",
                                      p.Name, base::Error(ErrInvalidRange)));
  }
  return base::Error::join(std::move(problems));
}

}  // namespace plexa::param
