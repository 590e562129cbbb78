#pragma once
// The radix-8 butterfly of the portable codelets: unlike the one of
// butterflies.h it takes its three rotation factors from the codelet's own
// twiddle table, twiddle[N/8], twiddle[2N/8], twiddle[3N/8], and multiplies
// by them in full: the one nominally -i is not replaced by a swap.

#include <array>
#include <cstddef>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/directed_arith.h"

namespace tessel::kernels {
namespace {

// r1, r2, r3 of the radix-8 butterfly, already directed.
template <typename C>
struct Radix8Rotations {
  C r1, r2, r3;
};

template <bool Forward, typename C>
inline Radix8Rotations<C> radix8Rotations(const C* twiddle, std::size_t n) {
  return {directed<Forward>(twiddle[n / 8]), directed<Forward>(twiddle[2 * n / 8]),
          directed<Forward>(twiddle[3 * n / 8])};
}

// E = radix-4 of (a0, a2, a4, a6), O = radix-4 of (a1, a3, a5, a7);
// y0 = E0 + O0, y4 = E0 - O0; y_k = E_k + r_k*O_k, y_(k+4) = E_k - r_k*O_k.
// Output m goes to y[m * stride].
template <bool Forward, ComplexElement C>
inline void tableRadix8Butterfly(const std::array<C, 8>& a, const Radix8Rotations<C>& r, C* y,
                                 std::size_t stride) {
  C e0, e1, e2, e3, o0, o1, o2, o3;
  radix4ButterflyTo<Forward>(a[0], a[2], a[4], a[6], e0, e1, e2, e3);
  radix4ButterflyTo<Forward>(a[1], a[3], a[5], a[7], o0, o1, o2, o3);
  const C t1 = mul(o1, r.r1);
  const C t2 = mul(o2, r.r2);
  const C t3 = mul(o3, r.r3);
  y[0] = add(e0, o0);
  y[stride] = add(e1, t1);
  y[2 * stride] = add(e2, t2);
  y[3 * stride] = add(e3, t3);
  y[4 * stride] = sub(e0, o0);
  y[5 * stride] = sub(e1, t1);
  y[6 * stride] = sub(e2, t2);
  y[7 * stride] = sub(e3, t3);
}

}  // namespace
}  // namespace tessel::kernels
