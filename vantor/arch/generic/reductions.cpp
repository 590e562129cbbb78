#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vantor/arch/generic/ops.h"

namespace vantor::generic {

double MaxAbs(std::span<const double> x) {
  if (x.empty()) return 0;
  double m = std::fabs(x[0]);
  // Only a strictly greater value replaces the running one, so a NaN never
  // does and a leading NaN stays.
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double v = std::fabs(x[i]);
    if (v > m) m = v;
  }
  return m;
}

double Sum(std::span<const double> x) {
  double s = +0.0;
  for (double v : x) s += v;
  return s;
}

double DotProduct(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = std::min(a.size(), b.size());
  double s = +0.0;
  for (std::size_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace vantor::generic
