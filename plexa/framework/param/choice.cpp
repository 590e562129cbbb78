/*
 * Builds a list parameter by configuring an ordinary builder with two closures over the options.
 * Display goes from plain value to name, first by equal value and then by position; parsing goes
 * from text to an option's value, which the parameter normalises.
 */
#include <cmath>
#include <memory>

#include "base/format.h"
#include "base/unicode.h"
#include "plexa/framework/param/builder.h"

namespace plexa::param {

namespace {

using Options = std::shared_ptr<const std::vector<ChoiceOption>>;

std::string choiceName(const Options& options, const std::vector<std::string>& names, double plain) {
  for (const ChoiceOption& o : *options)
    if (o.Value == plain) return o.Name;
  // Truncation toward zero; NaN and values far outside fail the comparisons.
  double position = std::trunc(plain);
  // A value of -0.5 truncates to -0.0, which passes `>= 0` and selects the first name.
  if (position >= 0 && position < static_cast<double>(names.size()))
    return names[static_cast<size_t>(position)];
  return "Unknown";
}

// Names match the text as given; aliases match it trimmed.
base::Result<double> choiceValue(const Options& options, std::string_view text) {
  std::string trimmed = base::unicode::toLower(base::unicode::trimSpace(text));
  // Options are tried in order, name before aliases, so the earlier option wins when two share a
  // text.
  for (const ChoiceOption& o : *options) {
    if (base::unicode::equalFold(text, o.Name)) return o.Value;
    for (const std::string& alias : o.Aliases)
      if (base::unicode::equalFold(trimmed, base::unicode::toLower(alias))) return o.Value;
  }
  return base::errorf("%w: %s", base::Error(ErrUnknownOption), text);
}

}  // namespace

Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options) {
  // Returns early because front() and back() need an element and size() - 1 would wrap around.
  if (options.empty()) {
    std::string quoted = name;
    Builder b = New(id, std::move(name));
    b.Formatter([](double) { return std::string(); }, nullptr);
    b.errs.push_back(base::errorf("%q: %w", quoted, base::Error(ErrNoOptions)));
    return b;
  }
  std::vector<std::string> names;
  names.reserve(options.size());
  for (const ChoiceOption& o : options) names.push_back(o.Name);
  // Both closures share ownership of this list, which keeps it alive as long as either function
  // exists.
  auto shared = std::make_shared<const std::vector<ChoiceOption>>(std::move(options));
  const ChoiceOption& first = shared->front();
  const ChoiceOption& last = shared->back();
  Builder b = New(id, std::move(name));
  // Values 2, 3, 4 give the range 2..4 with 2 steps; values 0, 1, 5 would span 5 with 2 steps and
  // fail validation.
  b.Range(first.Value, last.Value)
      .Steps(static_cast<int32_t>(shared->size() - 1))
      .Default(first.Value)
      .AddFlags(kIsList)
      .Formatter([shared, names = std::move(names)](double plain) { return choiceName(shared, names, plain); },
                 [shared](std::string_view text) { return choiceValue(shared, text); });
  return b;
}

}  // namespace plexa::param
