/*
 * Checks a provider's program list, registers its Program parameter and carries selections to the
 * provider. selectFromController leaves an index in the selection word while bit 31 is set and
 * applies it directly otherwise; applyPending picks it up at the start of a block. Both change the
 * word by compare-and-swap before they call applyIndex, so the thread whose swap succeeds is the
 * one that applies.
 */
#include "plexa/plugin/core/factory_programs.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/format.h"
#include "plexa/framework/param/builder.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

factoryPrograms::factoryPrograms(FactoryProgramList list, std::shared_ptr<param::Parameter> parameter,
                                 std::function<void(int32_t)> apply)
    : list_(std::move(list)), parameter_(std::move(parameter)), apply_(std::move(apply)) {}

namespace {

// A plain program value as an index; the value is a whole number in
// [0, n − 1] for a valid list, but is checked before the conversion anyway.
int32_t truncateIndex(double plain) {
  // Written as a negation so that NaN, for which comparisons are false, ends up here too.
  if (!(plain >= 0)) return 0;
  // Converting a double outside the int32_t range is undefined, hence the limit before the cast.
  if (plain >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(plain);
}

}  // namespace

std::pair<int32_t, bool> factoryPrograms::index(double normalized) const {
  if (!std::isfinite(normalized)) return {0, false};
  return {truncateIndex(parameter_->Denormalize(normalized)), true};
}

void factoryPrograms::applyIndex(int32_t i) {
  // Compares with what the parameter shows, which is updated only after the provider has applied
  // the program.
  if (i == truncateIndex(parameter_->GetPlain())) return;
  apply_(i);
  parameter_->SetPlain(static_cast<double>(i));
}

base::Error factoryPrograms::selectFromController(double normalized) {
  auto [i, valid] = index(normalized);
  if (!valid) return vst3::NewError(vst3::Error::InvalidArgument);
  uint32_t word = selection_.load();
  // A failed swap loads the current word, so the next round tests bit 31 again and follows a
  // change of processing made meanwhile.
  for (;;) {
    if (word & kSelectionProcessing) {
      // The + 1 keeps program 0 apart from "nothing pending"; index 4 gives 0x80000005. An earlier
      // pending index is overwritten.
      const uint32_t pending = (static_cast<uint32_t>(i) + 1) | kSelectionProcessing;
      if (selection_.compare_exchange_weak(word, pending)) return {};
    } else {
      // Swapping in 0 drops a selection left from before processing stopped. It is done even if
      // the word is 0 already, to confirm that processing has not started since the load.
      if (selection_.compare_exchange_weak(word, 0)) {
        applyIndex(i);
        return {};
      }
    }
  }
}

void factoryPrograms::applyPending(std::span<const process::ParameterChange> changes) {
  uint32_t word = selection_.load();
  if ((word & kSelectionPendingMask) == 0) return;
  const int32_t target = static_cast<int32_t>((word & kSelectionPendingMask) - 1);
  bool blockSelectsOther = false;
  for (const process::ParameterChange& change : changes) {
    if (change.ParamID != list_.ParameterID) continue;
    auto [i, valid] = index(change.Value);
    if (!valid) continue;
    if (i == target) {
      // The block's own change applies the program at its offset.
      selection_.compare_exchange_strong(word, word & kSelectionProcessing);
      return;
    }
    // The scan goes on, since a later change of the block may still select the target.
    blockSelectsOther = true;
  }
  if (blockSelectsOther) return;
  // Tried once, without a loop: if the word changed since the load, the newer state is left for a
  // later block.
  if (selection_.compare_exchange_strong(word, word & kSelectionProcessing)) applyIndex(target);
}

base::Result<std::unique_ptr<factoryPrograms>> newFactoryPrograms(FactoryProgramProvider& provider,
                                                                  param::Registry* registry) {
  FactoryProgramList list = provider.FactoryPrograms();
  const auto invalid = [] { return vst3::NewError(vst3::Error::InvalidArgument); };
  const size_t count = list.Names.size();
  // A negative DefaultIndex is caught before its cast to size_t, and an empty list fails the last
  // test because 0 >= 0.
  if (registry == nullptr || list.ID < 0 || list.Name.empty() ||
      count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || list.DefaultIndex < 0 ||
      static_cast<size_t>(list.DefaultIndex) >= count) {
    return base::errorf("invalid factory program list: %w", invalid());
  }
  std::vector<param::ChoiceOption> options;
  options.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (list.Names[i].empty()) return base::errorf("empty name for factory program %d: %w", i, invalid());
    options.push_back(param::ChoiceOption{static_cast<double>(i), list.Names[i], {}});
  }
  // A list of one program gets its parameter too, with an empty range: the
  // build's validation result is not wanted here.
  std::shared_ptr<param::Parameter> parameter = param::Choice(list.ParameterID, "Program", std::move(options))
                                                    .Default(static_cast<double>(list.DefaultIndex))
                                                    .AddFlags(param::kIsProgramChange)
                                                    .Build();
  // Comes after the checks, so a rejected list leaves the registry untouched.
  if (base::Error err = registry->Add({parameter}); err.failed())
    return base::errorf("register factory program parameter: %w", err);
  // The callback holds the provider by reference, so the provider must outlive the returned
  // object.
  return std::make_unique<factoryPrograms>(
      std::move(list), std::move(parameter),
      [&provider](int32_t i) { provider.ApplyFactoryProgram(i); });
}

}  // namespace plexa::plugin
