#pragma once
// Portable block kernel: two samples per loop step, the second using the
// states the first produced, then one more sample when the length is odd.

#include <span>

#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad::arch::generic {

registry::States processBlock(registry::Coefficients c, double d0, double d1, std::span<double> block);

// The registry entry of this kernel: "generic", level 0, priority 0.
registry::OpEntry Entry();

}  // namespace dsp::biquad::arch::generic
