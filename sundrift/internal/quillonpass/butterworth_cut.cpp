#include "sundrift/internal/quillonpass/butterworth_cut.h"

#include <cmath>

namespace sundrift::quillonpass {

double ButterworthCut::ProcessSample64(double x) {
  const double y = dsp::pass::ButterworthCut::ProcessSample64(x);
  return std::fabs(y) < kFlushBelow ? 0.0 : y;
}

}  // namespace sundrift::quillonpass
