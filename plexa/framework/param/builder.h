#pragma once
// Parameters are made through a builder: a chain of setters, then TryBuild,
// which fixes the normalised default, sets the current value and reports
// every problem found on the way, all at once.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "plexa/framework/param/errors.h"
#include "plexa/framework/param/parameter.h"

namespace plexa::param {

// One option of a choice parameter: its plain value, its display name and
// further texts the parser accepts.
struct ChoiceOption {
  double Value = 0;
  std::string Name;
  std::vector<std::string> Aliases;
};

class Builder {
 public:
  Builder& Range(double min, double max);
  Builder& Unit(std::string text);
  // Replaces both functions; either may be empty.
  Builder& Formatter(FormatFunc format, ParseFunc parse);
  Builder& AddFlags(uint32_t bits);
  // A plain default; a non-finite one is recorded as a problem.
  Builder& Default(double plain);
  // A negative count is recorded as a problem.
  Builder& Steps(int32_t n);
  // Logarithmic normalisation with ln(1 + factor) as its scale, so that the
  // two conversions are each other's inverse; a factor of 0 keeps the
  // mapping linear. A non-finite or negative factor is recorded as a problem.
  Builder& Logarithmic(double factor);

  // The parameter, also when the error reports problems.
  std::pair<std::shared_ptr<Parameter>, base::Error> TryBuild();
  std::shared_ptr<Parameter> Build();

 private:
  friend Builder New(uint32_t id, std::string name);
  friend Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options);
  explicit Builder(std::shared_ptr<Parameter> param);
  base::Error validate() const;

  std::shared_ptr<Parameter> param;
  double rawDefault = 0;
  std::vector<base::Error> errs;
};

// A new continuous parameter 0..1 that can be automated.
Builder New(uint32_t id, std::string name);

// A list parameter whose plain values are the options' values, shown by
// their names and parsed from their names or aliases.
Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options);

}  // namespace plexa::param
