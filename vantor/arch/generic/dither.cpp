/*
 * Writes or adds scaled dither: for each sample one nextTPDF step updates the caller's state and
 * advanceTPDF moves the index on by 4, wrapping at 64, and the returned index lets the next call
 * continue the sequence.
 */
#include "vantor/arch/generic/ops.h"
#include "vantor/arch/generic/tpdf_step.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::generic {

int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  // Comes before the index check, so an empty dst returns even an out-of-range index unchanged.
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  for (double& d : dst) {
    d = static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  if (dst.empty()) return index;
  registry::requireDitherIndex(index);
  for (double& d : dst) {
    d = d + static_cast<double>(nextTPDF(state, index)) * scale;
    index = advanceTPDF(index);
  }
  return index;
}

}  // namespace vantor::generic
