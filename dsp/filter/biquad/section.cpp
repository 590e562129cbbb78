/*
 * Filters a block with the generic kernel, called directly and not through the registry, and
 * stores the returned states so that the next call continues from them.
 */
#include "dsp/filter/biquad/section.h"

#include "dsp/filter/biquad/internal/arch/generic/process_block.h"

namespace dsp::biquad {

void Section::ProcessBlock64(std::span<double> block) {
  const arch::registry::Coefficients c{Coefficients.B0, Coefficients.B1, Coefficients.B2, Coefficients.A1,
                                       Coefficients.A2};
  const arch::registry::States after = arch::generic::processBlock(c, d0, d1, block);
  d0 = after.d0;
  d1 = after.d1;
}

}  // namespace dsp::biquad
