#pragma once
// One step of the transposed direct form II recurrence, shared by every kernel
// and by the per-sample paths so that all of them round at the same points:
// each product and sum rounds on its own, in exactly this grouping.

namespace dsp::biquad::arch::registry {

// `C` is any record with the fields B0, B1, B2, A1, A2.
template <typename C>
[[gnu::always_inline]] inline double Step(const C& c, double x, double& d0, double& d1) {
  const double y = c.B0 * x + d0;
  d0 = (c.B1 * x - c.A1 * y) + d1;
  d1 = c.B2 * x - c.A2 * y;
  return y;
}

}  // namespace dsp::biquad::arch::registry
