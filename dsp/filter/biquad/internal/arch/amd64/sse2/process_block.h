#pragma once
// Block kernel registered under the SSE2 level: two samples per loop step
// and an odd tail, with the same scalar arithmetic as the generic kernel.

#include <span>

#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad::arch::sse2 {

__attribute__((target("sse2"))) registry::States processBlock(registry::Coefficients c, double d0, double d1,
                                                              std::span<double> block);

// The registry entry of this kernel: "sse2", level 1, priority 10.
registry::OpEntry Entry();

}  // namespace dsp::biquad::arch::sse2
