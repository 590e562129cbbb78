/*
 * Wraps the base filter so that tiny outputs are returned as +0 while its states run on, and
 * clears subnormal states in a separate pass.
 */
#include "sundrift/internal/quillonpass/butterworth_cut.h"

#include <cmath>
#include <limits>

namespace sundrift::quillonpass {

double ButterworthCut::ProcessSample64(double x) {
  const double y = dsp::pass::ButterworthCut::ProcessSample64(x);
  // The comparison is strict, so exactly 1e-30 passes.
  return std::fabs(y) < kFlushBelow ? 0.0 : y;
}

void ButterworthCut::FlushSubnormalStates() {
  constexpr double kSmallestNormal = std::numeric_limits<double>::min();
  for (dsp::biquad::Section& s : pairs) {
    if (std::fabs(s.d0) < kSmallestNormal) s.d0 = 0;
    if (std::fabs(s.d1) < kSmallestNormal) s.d1 = 0;
  }
}

}  // namespace sundrift::quillonpass
