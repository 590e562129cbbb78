/*
 * Builds the table of n forward twiddle factors, entry k being cos and sin of -2*pi*k/n, for both
 * complex element types.
 */
#include "tessel/internal/math/twiddle.h"

#include <type_traits>

#include "tessel/internal/math/sincos.h"

namespace tessel::math {

template <typename C>
memory::AlignedArray<C> ComputeTwiddleFactors(std::int64_t n) {
  using Real = RealOfT<C>;
  // Keeps a zero or negative count away from the allocation and the division.
  if (n < 1) return {};
  memory::AlignedArray<C> table;
  if constexpr (std::is_same_v<C, Complex64>) {
    table = memory::AllocAlignedComplex64(n);
  } else {
    table = memory::AllocAlignedComplex128(n);
  }
  const std::span<C> out = table.view();
  const double length = static_cast<double>(n);
  for (std::int64_t k = 0; k < n; ++k) {
    // Entry 0 takes the angle -0, so its imaginary part is -0.
    const double angle = (static_cast<double>(k) * -6.283185307179586) / length;
    const SinCosValue v = SinCos(angle);
    // Rounding to Real comes last, so angle and SinCos work in double for both types.
    out[static_cast<std::size_t>(k)] = C{static_cast<Real>(v.cos), static_cast<Real>(v.sin)};
  }
  return table;
}

// The template's body is visible only here, so other sources link against these two
// instantiations.
template memory::AlignedArray<Complex64> ComputeTwiddleFactors<Complex64>(std::int64_t n);
template memory::AlignedArray<Complex128> ComputeTwiddleFactors<Complex128>(std::int64_t n);

}  // namespace tessel::math
