#pragma once
// The x86-64 vector kernels this package calls directly: the element-wise
// complex multiply and scale kernels and the mixed-radix stage kernels. They
// test nothing about the processor; their callers here check it, and the
// lengths, first.

#include "tessel/internal/asm/amd64/avx2/mixed_radix_stages.h"
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/cpu/features.h"

namespace tessel::fft {

// The multiply and stage kernels fuse their products: a processor that
// reports AVX2 without FMA must not run them.
inline bool runsFusedKernels(const cpu::Features& features) { return features.HasAVX2 && features.HasFMA; }

}  // namespace tessel::fft
