/*
 * Runs the shared recurrence over a block in place, unrolled by four, and supplies the registry
 * entry that points to it.
 */
#include "dsp/filter/biquad/internal/arch/amd64/avx2/process_block.h"

#include <cstddef>

#include "dsp/filter/biquad/internal/arch/registry/recurrence.h"

namespace dsp::biquad::arch::avx2 {

__attribute__((target("avx2"))) registry::States processBlock(registry::Coefficients c, double d0, double d1,
                                                              std::span<double> block) {
  double* x = block.data();
  const std::size_t n = block.size();
  std::size_t i = 0;
  // Each Step updates d0 and d1, so the calls must stay in sample order. With n = 10 this loop
  // covers 0 to 7 and the tail 8 and 9.
  for (; i + 4 <= n; i += 4) {
    x[i] = registry::Step(c, x[i], d0, d1);
    x[i + 1] = registry::Step(c, x[i + 1], d0, d1);
    x[i + 2] = registry::Step(c, x[i + 2], d0, d1);
    x[i + 3] = registry::Step(c, x[i + 3], d0, d1);
  }
  for (; i < n; ++i) x[i] = registry::Step(c, x[i], d0, d1);
  return {d0, d1};
}

registry::OpEntry Entry() { return {"avx2", 3, 20, &processBlock}; }

}  // namespace dsp::biquad::arch::avx2
