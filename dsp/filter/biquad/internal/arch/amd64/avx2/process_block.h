#pragma once
// Block kernel registered under the AVX2 level: four samples per loop step,
// each using the states of the one before, then the last 0 to 3 one by one.
// Its scalar arithmetic is that of the generic kernel (no fused multiply-add).
// Only call it on a CPU that has AVX2.

#include <span>

#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad::arch::avx2 {

__attribute__((target("avx2"))) registry::States processBlock(registry::Coefficients c, double d0, double d1,
                                                              std::span<double> block);

// The registry entry of this kernel: "avx2", level 3, priority 20.
registry::OpEntry Entry();

}  // namespace dsp::biquad::arch::avx2
