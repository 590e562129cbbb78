#pragma once
// The effect's block processing at the speed of its arithmetic: the same
// bits as the per-sample path (reference_block.h), with the curve chosen
// once per block and inlined, both channels of a stereo edition in the two
// lanes of one SSE2 register, and the oversampled path run over runs of
// sub-samples with the cascades unrolled for their order, the decimation
// filters on one run while the interpolation filters make the next.

#include <cstddef>
#include <span>

#include "sundrift/plugins/distortion/sundrift/resampler.h"

namespace sundrift {

// Whether this CPU runs the kernels (they need SSE2); without them the
// effect runs its per-sample path.
bool blockKernelsRun();

// Room for the sub-samples of one pass, of both channels.
inline constexpr std::size_t kPassSubSamples = 1024;
struct alignas(16) PassScratch {
  double values[2 * kPassSubSamples];
};

// Oversampling 1 with waveshaper `curve` for the samples both spans hold:
// the bits of shapeChannelReference with waveshapers[curve].Fn.
void shapeChannel(std::size_t curve, double g, std::span<const float> in, std::span<float> out);

// Whether oversampleChannels takes factor F (2 up to a run of sub-samples,
// kPassSubSamples / 2) and these filters: one or two channels whose filters
// all have one order, up to 16.
bool oversamplingKernelsTake(int F, std::span<const resampler> filters);

// Oversampling F > 1 of one or two channels through their filters, `n`
// samples each (every input and output holds that many): per channel the
// bits of oversampleChannelReference with waveshapers[curve].Fn. F and the
// filters must be taken by oversamplingKernelsTake.
void oversampleChannels(std::size_t curve, int F, double g, std::span<resampler> filters,
                        std::span<const float* const> in, std::span<float* const> out, std::size_t n,
                        PassScratch& scratch);

}  // namespace sundrift
