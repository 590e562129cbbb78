#pragma once
// The effect's resampling filter: the DSP library's Butterworth cut filter
// with its tiny outputs flushed to zero, so that the 1e-34 offsets the
// resampler adds, and decaying tails, end in exact silence.

#include "dsp/filter/design/pass/butterworth_cut.h"

namespace sundrift::quillonpass {

// Magnitudes below this come out as +0.
inline constexpr double kFlushBelow = 1e-30;

// Configure and Reset are the embedded filter's; only ProcessSample64
// differs. Belongs to one owner and is used from one thread at a time.
struct ButterworthCut : dsp::pass::ButterworthCut {
  // The embedded filter's output, or +0 when its magnitude is below 1e-30.
  double ProcessSample64(double x);

  // States whose magnitude is below the smallest normal double become +0.
  // A signal whose tail the low-pass cancels (a Nyquist tone) leaves them
  // decaying through the subnormal range, where they would stay and slow
  // every sample. No output changes: a subnormal term is below half a unit
  // in the last place of any double above about 1e-292, so it can only reach
  // values that the 1e-30 flush turns into +0 anyway.
  void FlushSubnormalStates();
};

}  // namespace sundrift::quillonpass
