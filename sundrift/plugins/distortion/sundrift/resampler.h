#pragma once
// The interpolation and decimation filters of one channel.

#include "sundrift/internal/quillonpass/butterworth_cut.h"

namespace sundrift {

struct resampler {
  quillonpass::ButterworthCut up;
  quillonpass::ButterworthCut down;
};

// Added to the first sub-sample of each group on both filters, and fed
// negated to the interpolation filter for the others.
inline constexpr double kResamplerOffset = 1e-34;

}  // namespace sundrift
