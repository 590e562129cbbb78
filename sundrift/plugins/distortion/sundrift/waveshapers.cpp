/*
 * Pairs each display name with the function of the curve type at the same position, all at compile
 * time, and looks up the name an edition shows. Callers select curves by number, so the order of
 * the names and of the curve list has to stay in step.
 */
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

#include <stdexcept>
#include <utility>

#include "sundrift/plugins/distortion/sundrift/curve_list.h"
#include "sundrift/plugins/distortion/sundrift/editions.h"

namespace sundrift {

namespace {

constexpr std::array<std::string_view, kWaveshaperCount> kNames{
    "Tanh (Math)",
    "Tanh (Quillon_Types)",
    "FastTanhOpt3Term",
    "FastTanhOpt4Term",
    "FastTanhOpt5Term",
    "FastTanhOpt6Term",
    "FastTanhOpt7Term",
    "FastTanhContinousError2Waveshaper",
    "FastTanhContinousError3Waveshaper",
    "FastTanhContinousError4Waveshaper",
    "FastTanhContinousError5Waveshaper",
    "FastTanhMinError2Waveshaper",
    "FastTanhMinError3Waveshaper",
    "FastTanhMinError4Waveshaper",
    "FastTanhMinError5Waveshaper",
    "TanhLike1Waveshaper",
    "TanhLike2Waveshaper",
    "TanhLike3Waveshaper",
    "TanhLike4Waveshaper",
    "Veddick",
    "misterharrow 3-Term",
    "misterharrow 4-Term",
    "Pellucid",
    "Pellucid vs. Mr.Harrow",
    "Brask",
};

// Catches a curve list and a count that disagree. It does not cover kNames, where a missing name
// would leave an empty view at the end.
static_assert(curves::kCount == kWaveshaperCount);

template <std::size_t... I>
constexpr std::array<Waveshaper, kWaveshaperCount> tableOf(std::index_sequence<I...>) {
  // Expands to one {name, function} pair per index, from kNames[0] with curves::At<0> up to index
  // 24.
  return {{{kNames[I], &curves::played<curves::At<I>, double>}...}};
}

}  // namespace

constinit const std::array<Waveshaper, kWaveshaperCount> waveshapers =
    tableOf(std::make_index_sequence<kWaveshaperCount>{});

std::string_view modeName(std::uint8_t edition, std::size_t index) {
  if (index >= kWaveshaperCount) throw std::out_of_range("sundrift: waveshaper index out of range");
  const std::string_view ownName = editionFacts(edition).curve1Name;
  // An edition without a name of its own falls through to the table.
  if (index == 1 && !ownName.empty()) return ownName;
  return waveshapers[index].Name;
}

}  // namespace sundrift
