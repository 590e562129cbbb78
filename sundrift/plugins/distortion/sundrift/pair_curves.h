#pragma once
// The curves that round to 32-bit along the way (the power, tanh-like and
// "Veddick" curves), for two values at once: each lane does what the scalar
// functions of curve_families.h and exp2_estimate.h do for one value, with
// the same rounding points, so it gives their bits. Lanes that leave the
// estimate's range are computed on a harmless stand-in and then replaced,
// so no lane raises a floating-point exception the scalar code does not.

#include <emmintrin.h>

#include <limits>
#include <span>

#include "sundrift/plugins/distortion/sundrift/exp2_estimate.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"

namespace sundrift::lanes {

// exp2Estimate of each lane.
SUNDRIFT_SSE2 inline Pair exp2Estimate(std::span<const double> coefficients, Pair x) {
  const Pair t = roundedToFloat32(kTwoOverLn2Float32 * x);
  const PairMask infinite{_mm_cmpge_pd(t.v, _mm_set1_pd(127.5))};
  const PairMask zero{_mm_cmplt_pd(t.v, _mm_set1_pd(-126.5))};
  const PairMask notANumber{_mm_cmpunord_pd(t.v, t.v)};
  const PairMask outside{_mm_or_pd(_mm_or_pd(infinite.m, zero.m), notANumber.m)};
  const Pair inside = zeroWhere(outside, t);

  // detail::nearestEven in 32-bit lanes: |t| < 128 keeps t * 2^24 and the
  // sums below inside the int32 range.
  const __m128i scaled = _mm_cvttpd_epi32(_mm_mul_pd(inside.v, _mm_set1_pd(16777216.0)));
  const __m128i odd = _mm_and_si128(_mm_srai_epi32(scaled, 24), _mm_set1_epi32(1));
  const __m128i n =
      _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(scaled, _mm_set1_epi32((1 << 23) - 1)), odd), 24);

  const Pair f = roundedToFloat32(inside - Pair{_mm_cvtepi32_pd(n)});
  const Pair p = polynomial(coefficients, f);
  const Pair mantissa = 1 + p * f;
  // 2^n, exactly the 32-bit power the scalar code widens.
  const __m128i biased = _mm_unpacklo_epi32(_mm_add_epi32(n, _mm_set1_epi32(1023)), _mm_setzero_si128());
  const Pair scale{_mm_castsi128_pd(_mm_slli_epi64(biased, 52))};
  const Pair estimate = roundedToFloat32(mantissa * scale);

  const Pair beyond = select(infinite, splatPair(std::numeric_limits<double>::infinity()), splatPair(0));
  return select(notANumber, t, select(outside, beyond, estimate));
}

// tanhFromPower of each lane.
SUNDRIFT_SSE2 inline Pair tanhFromPower(Pair p) {
  const PairMask infinite{_mm_cmpgt_pd(p.v, _mm_set1_pd(std::numeric_limits<double>::max()))};
  const Pair finite = zeroWhere(infinite, p);
  return select(infinite, splatPair(1), (finite - 1) / (finite + 1));
}

template <const auto& Coefficients>
SUNDRIFT_SSE2 Pair powerTanh(Pair x) {
  return roundedToFloat32(tanhFromPower(exp2Estimate(Coefficients, roundedToFloat32(x))));
}

template <const auto& Coefficients, int D>
SUNDRIFT_SSE2 Pair likeTanh(Pair x) {
  const Pair v = roundedToFloat32(x + x);
  const Pair a = magnitude(v);
  Pair p = polynomial(Coefficients, a);
  if constexpr (Coefficients.size() >= 3) p = roundedToFloat32(p);
  return roundedToFloat32((v * p) / (static_cast<double>(D) + p * a));
}

}  // namespace sundrift::lanes
