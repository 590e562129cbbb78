#pragma once
// The effect's per-sample path: one channel of a block through gain, the
// resampling filters and the curve, sample after sample, as the effect is
// defined. The block kernels (block_kernels.h) give the same bits faster;
// tests and benchmarks compare the two.

#include <span>

#include "sundrift/plugins/distortion/sundrift/resampler.h"
#include "sundrift/plugins/distortion/sundrift/waveshapers.h"

namespace sundrift {

// Oversampling 1: out[j] = curve(g·in[j]) rounded to 32-bit, for the
// samples both spans hold.
void shapeChannelReference(CurveFn curve, double g, std::span<const float> in, std::span<float> out);

// Oversampling F > 1 through `filters`, for the samples both spans hold.
void oversampleChannelReference(CurveFn curve, int F, double g, resampler& filters, std::span<const float> in,
                                std::span<float> out);

}  // namespace sundrift
