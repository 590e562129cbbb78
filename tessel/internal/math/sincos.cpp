#include "tessel/internal/math/sincos.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace tessel::math {
namespace {

constexpr double kFourOverPi = 1.2732395447351628;
// pi/4 split into three parts, so the reduction loses nothing.
constexpr double kPiOver4A = 7.85398125648498535156e-1;
constexpr double kPiOver4B = 3.77489470793079817668e-8;
constexpr double kPiOver4C = 2.69515142907905952645e-15;

constexpr double kSin[] = {1.58962301576546568060e-10, -2.50507477628578072866e-8,
                           2.75573136213857245213e-6,  -1.98412698295895385996e-4,
                           8.33333333332211858878e-3,  -1.66666666666666307295e-1};
constexpr double kCos[] = {-1.13585365213876817300e-11, 2.08757008419747316778e-9,
                           -2.75573141792967388112e-7,  2.48015872888517045348e-5,
                           -1.38888888888730564116e-3,  4.16666666666665929218e-2};

double horner(const double (&k)[6], double zz) {
  double sum = k[0];
  for (int i = 1; i < 6; ++i) sum = sum * zz + k[i];
  return sum;
}

}  // namespace

SinCosValue SinCos(double x) {
  // The sign of a zero angle carries through: sin(-0) is -0.
  if (x == 0) return {x, 1.0};
  // Outside the range the reduction is meant for (and for Inf and NaN) there
  // is no meaningful value, and the integer conversion below must not see it.
  if (!(x > -0x1p62 && x < 0x1p62)) return {std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::quiet_NaN()};
  bool sinNegative = x < 0;
  bool cosNegative = false;
  if (sinNegative) x = -x;

  auto j = static_cast<std::uint64_t>(x * kFourOverPi);
  double y = static_cast<double>(j);
  if (j & 1) {
    j += 1;
    y += 1;
  }
  j &= 7;
  if (j > 3) {
    j -= 4;
    sinNegative = !sinNegative;
    cosNegative = !cosNegative;
  }
  if (j > 1) cosNegative = !cosNegative;

  const double z = ((x - y * kPiOver4A) - y * kPiOver4B) - y * kPiOver4C;
  const double zz = z * z;
  double c = (1.0 - 0.5 * zz) + (zz * zz) * horner(kCos, zz);
  double s = z + (z * zz) * horner(kSin, zz);
  if (j == 1 || j == 2) std::swap(s, c);
  if (sinNegative) s = -s;
  if (cosNegative) c = -c;
  return {s, c};
}

}  // namespace tessel::math
