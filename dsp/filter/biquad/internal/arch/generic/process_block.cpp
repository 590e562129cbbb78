/*
 * Runs the shared recurrence over a block in place, two samples per pass, and supplies the
 * matching registry entry.
 */
#include "dsp/filter/biquad/internal/arch/generic/process_block.h"

#include <cstddef>

#include "dsp/filter/biquad/internal/arch/registry/recurrence.h"

namespace dsp::biquad::arch::generic {

registry::States processBlock(registry::Coefficients c, double d0, double d1, std::span<double> block) {
  double* x = block.data();
  const std::size_t n = block.size();
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    x[i] = registry::Step(c, x[i], d0, d1);
    x[i + 1] = registry::Step(c, x[i + 1], d0, d1);
  }
  // At most one sample is left; for n = 5 the loop ends with i = 4.
  if (i < n) x[i] = registry::Step(c, x[i], d0, d1);
  return {d0, d1};
}

registry::OpEntry Entry() { return {"generic", 0, 0, &processBlock}; }

}  // namespace dsp::biquad::arch::generic
