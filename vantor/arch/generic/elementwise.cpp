/*
 * Applies sums, products, scalings and magnitudes to blocks of doubles, one index after another
 * from 0. Functions that take a second span check all lengths before the first write, so a
 * mismatch throws with dst unchanged. Element i of the result depends on index i of the inputs
 * alone, so dst may be the very same range as an input. Empty spans pass the check when all are
 * empty, and the loops then do nothing.
 */
#include <cmath>
#include <cstddef>

#include "vantor/arch/generic/ops.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::generic {

using registry::requireSameLength;

void AddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = a[i] + b[i];
}

void AddBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = dst[i] + src[i];
}

void MulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = a[i] * b[i];
}

void MulBlockInPlace(std::span<double> dst, std::span<const double> src) {
  requireSameLength(dst.size(), {src.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = dst[i] * src[i];
}

void ScaleBlock(std::span<double> dst, std::span<const double> src, double s) {
  requireSameLength(dst.size(), {src.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = src[i] * s;
}

// With a single span there is no length to compare.
void ScaleBlockInPlace(std::span<double> dst, double s) {
  for (double& v : dst) v = v * s;
}

void AddMulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 double s) {
  requireSameLength(dst.size(), {a.size(), b.size()});
  // The scale covers the whole sum: a = 1, b = 2, s = 3 gives 9.
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = (a[i] + b[i]) * s;
}

void MulAddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 std::span<const double> c) {
  requireSameLength(dst.size(), {a.size(), b.size(), c.size()});
  // a = 2, b = 3, c = 4 gives 10. Product and sum must round separately; std::fma here would break
  // the NoFusedMultiplyAdd test.
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = a[i] * b[i] + c[i];
}

void AddScaledBlockInPlace(std::span<double> dst, std::span<const double> src, double s) {
  requireSameLength(dst.size(), {src.size()});
  // Two roundings, as in MulAddBlock.
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = src[i] * s + dst[i];
}

void Magnitude(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  // (3, 4) gives sqrt(9 + 16) = 5, where Power stops at 25.
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  requireSameLength(dst.size(), {re.size(), im.size()});
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = re[i] * re[i] + im[i] * im[i];
}

}  // namespace vantor::generic
