/*
 * Takes one channel a sample at a time through double arithmetic and rounds to 32-bit only on
 * output. The oversampled path keeps its history in the caller's filter pair, so the blocks of a
 * channel must arrive in order with the same pair.
 */
#include "sundrift/plugins/distortion/sundrift/reference_block.h"

#include <algorithm>
#include <cstddef>

#include "base/rounding.h"

namespace sundrift {

void shapeChannelReference(CurveFn curve, double g, std::span<const float> in, std::span<float> out) {
  const std::size_t count = std::min(in.size(), out.size());
  for (std::size_t j = 0; j < count; ++j) out[j] = base::toFloat32(curve(g * static_cast<double>(in[j])));
}

void oversampleChannelReference(CurveFn curve, int F, double g, resampler& filters, std::span<const float> in,
                                std::span<float> out) {
  const std::size_t count = std::min(in.size(), out.size());
  quillonpass::ButterworthCut& up = filters.up;
  quillonpass::ButterworthCut& down = filters.down;
  const auto scale = static_cast<double>(F);
  for (std::size_t j = 0; j < count; ++j) {
    // With F = 4, an input of 0.5 enters as 2.0 and three near-zero sub-samples follow, so the
    // group still averages 0.5.
    double u = up.ProcessSample64(static_cast<double>(in[j]) * scale + kResamplerOffset);
    const double y = down.ProcessSample64(curve(u * g) + kResamplerOffset);
    out[j] = base::toFloat32(y);
    // These outputs are dropped, but both filters must still advance F steps per input sample.
    for (int k = 1; k < F; ++k) {
      u = up.ProcessSample64(-kResamplerOffset);
      (void)down.ProcessSample64(curve(u * g));
    }
  }
}

}  // namespace sundrift
