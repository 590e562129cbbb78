#pragma once
// The lane types of the effect's block kernels: `double` for one value and
// `Pair` for two in the lanes of one SSE2 register. Every operation works on
// each lane as the scalar operation does, in the same order, so a lane gives
// the bits scalar code gives. The kernels that use Pair are reached only
// after blockKernelsRun() (block_kernels.h) has checked the CPU.

#include <emmintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/rounding.h"

#define SUNDRIFT_SSE2 __attribute__((target("sse2")))

namespace sundrift::lanes {

struct Pair {
  __m128d v;
};

// Per-lane truth: all bits set in a lane that holds.
struct PairMask {
  __m128d m;
};

template <class T>
struct LaneTraits;

template <>
struct LaneTraits<double> {
  using Mask = bool;
  static constexpr std::size_t kLanes = 1;
};

template <>
struct LaneTraits<Pair> {
  using Mask = PairMask;
  static constexpr std::size_t kLanes = 2;
};

template <class T>
using Mask = typename LaneTraits<T>::Mask;

template <class T>
inline constexpr std::size_t kLanes = LaneTraits<T>::kLanes;

// --- Pair arithmetic

SUNDRIFT_SSE2 inline Pair splatPair(double x) { return {_mm_set1_pd(x)}; }
SUNDRIFT_SSE2 inline Pair pairOf(double lane0, double lane1) { return {_mm_set_pd(lane1, lane0)}; }

SUNDRIFT_SSE2 inline Pair operator+(Pair a, Pair b) { return {_mm_add_pd(a.v, b.v)}; }
SUNDRIFT_SSE2 inline Pair operator-(Pair a, Pair b) { return {_mm_sub_pd(a.v, b.v)}; }
SUNDRIFT_SSE2 inline Pair operator*(Pair a, Pair b) { return {_mm_mul_pd(a.v, b.v)}; }
SUNDRIFT_SSE2 inline Pair operator/(Pair a, Pair b) { return {_mm_div_pd(a.v, b.v)}; }
SUNDRIFT_SSE2 inline Pair operator+(Pair a, double b) { return a + splatPair(b); }
SUNDRIFT_SSE2 inline Pair operator-(Pair a, double b) { return a - splatPair(b); }
SUNDRIFT_SSE2 inline Pair operator*(Pair a, double b) { return a * splatPair(b); }
SUNDRIFT_SSE2 inline Pair operator/(Pair a, double b) { return a / splatPair(b); }
SUNDRIFT_SSE2 inline Pair operator+(double a, Pair b) { return splatPair(a) + b; }
SUNDRIFT_SSE2 inline Pair operator-(double a, Pair b) { return splatPair(a) - b; }
SUNDRIFT_SSE2 inline Pair operator*(double a, Pair b) { return splatPair(a) * b; }
SUNDRIFT_SSE2 inline Pair operator/(double a, Pair b) { return splatPair(a) / b; }

// --- the same operations for both lane types

template <class T>
T splat(double x);
template <>
inline double splat<double>(double x) {
  return x;
}
template <>
SUNDRIFT_SSE2 inline Pair splat<Pair>(double x) {
  return splatPair(x);
}

inline double magnitude(double x) { return std::fabs(x); }
SUNDRIFT_SSE2 inline Pair magnitude(Pair x) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), x.v)}; }

// The magnitude of `mag` with the sign bit of `sign`.
inline double withSignOf(double mag, double sign) { return std::copysign(mag, sign); }
SUNDRIFT_SSE2 inline Pair withSignOf(Pair mag, Pair sign) {
  const __m128d signBit = _mm_set1_pd(-0.0);
  return {_mm_or_pd(_mm_andnot_pd(signBit, mag.v), _mm_and_pd(signBit, sign.v))};
}

inline bool lessThan(double x, double limit) { return x < limit; }
SUNDRIFT_SSE2 inline PairMask lessThan(Pair x, double limit) { return {_mm_cmplt_pd(x.v, _mm_set1_pd(limit))}; }

// True where x <= limit fails, NaN included.
inline bool notAtMost(double x, double limit) { return !(x <= limit); }
SUNDRIFT_SSE2 inline PairMask notAtMost(Pair x, double limit) { return {_mm_cmpnle_pd(x.v, _mm_set1_pd(limit))}; }

inline bool anyLane(bool m) { return m; }
SUNDRIFT_SSE2 inline bool anyLane(PairMask m) { return _mm_movemask_pd(m.m) != 0; }

// +0 where `m` holds, x elsewhere.
inline double zeroWhere(bool m, double x) { return m ? 0.0 : x; }
SUNDRIFT_SSE2 inline Pair zeroWhere(PairMask m, Pair x) { return {_mm_andnot_pd(m.m, x.v)}; }

// The curves' rule for a formula that overflowed: where y is NaN but x is
// not, x > 0 ? limit : -limit.
inline double limitWhereNaN(double y, double x, double limit) {
  if (std::isnan(y) && !std::isnan(x)) return x > 0 ? limit : -limit;
  return y;
}
SUNDRIFT_SSE2 inline Pair limitWhereNaN(Pair y, Pair x, double limit) {
  const __m128d notANumber = _mm_cmpunord_pd(y.v, y.v);
  if (_mm_movemask_pd(notANumber) == 0) [[likely]] return y;
  const __m128d overflowed = _mm_and_pd(notANumber, _mm_cmpord_pd(x.v, x.v));
  const __m128d positive = _mm_cmpgt_pd(x.v, _mm_setzero_pd());
  const __m128d bound = _mm_or_pd(_mm_and_pd(positive, _mm_set1_pd(limit)), _mm_andnot_pd(positive, _mm_set1_pd(-limit)));
  return {_mm_or_pd(_mm_and_pd(overflowed, bound), _mm_andnot_pd(overflowed, y.v))};
}

// `fn` applied to each lane on its own.
template <class Fn>
double eachLane(double x, Fn fn) {
  return fn(x);
}
template <class Fn>
SUNDRIFT_SSE2 Pair eachLane(Pair x, Fn fn) {
  const double lo = fn(_mm_cvtsd_f64(x.v));
  const double hi = fn(_mm_cvtsd_f64(_mm_unpackhi_pd(x.v, x.v)));
  return pairOf(lo, hi);
}

// Horner's rule over `coefficients` in ascending powers, as
// dsp::effects::EvaluatePowerPolynomial evaluates it for one value.
SUNDRIFT_SSE2 inline Pair polynomial(std::span<const double> coefficients, Pair x) {
  if (coefficients.empty()) return splatPair(0);
  Pair r = splatPair(coefficients.back());
  for (std::size_t k = coefficients.size() - 1; k-- > 0;) r = r * x + coefficients[k];
  return r;
}

// Lanes kept side by side in memory: value i of a run of T takes
// kLanes<T> doubles from p + i * kLanes<T>; `p` is 16-byte aligned for Pair.
SUNDRIFT_SSE2 inline Pair loadPair(const double* p) { return {_mm_load_pd(p)}; }
inline void store(double* p, double x) { *p = x; }
SUNDRIFT_SSE2 inline void store(double* p, Pair x) { _mm_store_pd(p, x.v); }

template <class T>
T loadAt(const double* p, std::size_t i);
template <>
inline double loadAt<double>(const double* p, std::size_t i) {
  return p[i];
}
template <>
SUNDRIFT_SSE2 inline Pair loadAt<Pair>(const double* p, std::size_t i) {
  return loadPair(p + 2 * i);
}

// Rounding to 32-bit as base::toFloat32 rounds one value. For zero and for
// magnitudes that give normal floats the significand is rounded in integer
// arithmetic, which leaves the rounded value itself, so neither the rounding
// mode nor a flush-to-zero mode of the thread matters.
SUNDRIFT_SSE2 inline bool roundsExactly(Pair x) {
  const __m128d a = magnitude(x).v;
  const __m128d normal = _mm_and_pd(_mm_cmpge_pd(a, _mm_set1_pd(0x1p-126)), _mm_cmplt_pd(a, _mm_set1_pd(0x1p127)));
  return _mm_movemask_pd(_mm_or_pd(normal, _mm_cmpeq_pd(a, _mm_setzero_pd()))) == 3;
}
SUNDRIFT_SSE2 inline Pair roundedSignificands(Pair x) {
  __m128i bits = _mm_castpd_si128(x.v);
  const __m128i odd = _mm_and_si128(_mm_srli_epi64(bits, 29), _mm_set1_epi64x(1));
  bits = _mm_add_epi64(bits, _mm_add_epi64(_mm_set1_epi64x(0x0FFFFFFF), odd));
  bits = _mm_and_si128(bits, _mm_set1_epi64x(~std::int64_t{0x1FFFFFFF}));
  return {_mm_castsi128_pd(bits)};
}

// Each lane rounded to 32-bit and kept as a double; other lanes than
// roundsExactly takes go through base::toFloat32, widened as scalar code
// widens it.
SUNDRIFT_SSE2 inline Pair roundedToFloat32(Pair x) {
  if (roundsExactly(x)) return roundedSignificands(x);
  return pairOf(base::toFloat32(_mm_cvtsd_f64(x.v)), base::toFloat32(_mm_cvtsd_f64(_mm_unpackhi_pd(x.v, x.v))));
}

// Both lanes rounded to 32-bit into out[0] and out[1].
SUNDRIFT_SSE2 inline void storeRounded(float* out, Pair y) {
  if (roundsExactly(y)) {
    // The conversion of a rounded value is exact.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(roundedSignificands(y).v)));
    return;
  }
  out[0] = base::toFloat32(_mm_cvtsd_f64(y.v));
  out[1] = base::toFloat32(_mm_cvtsd_f64(_mm_unpackhi_pd(y.v, y.v)));
}

// `a` where `m` holds, `b` elsewhere.
SUNDRIFT_SSE2 inline Pair select(PairMask m, Pair a, Pair b) {
  return {_mm_or_pd(_mm_and_pd(m.m, a.v), _mm_andnot_pd(m.m, b.v))};
}

// Whether the thread's SSE environment is the default one: round to
// nearest, no flush to zero, subnormal inputs taken as they are, every
// exception masked (its sticky flags aside).
SUNDRIFT_SSE2 inline bool defaultEnvironment() { return (_mm_getcsr() & 0xFFC0) == 0x1F80; }

// storeRounded by the processor's own conversion, which in the default
// environment rounds every double, NaNs and infinities included, exactly as
// base::toFloat32 does.
SUNDRIFT_SSE2 inline void storeConverted(float* out, Pair y) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(y.v)));
}

inline double lane(double x, std::size_t) { return x; }
SUNDRIFT_SSE2 inline double lane(Pair x, std::size_t i) {
  return i == 0 ? _mm_cvtsd_f64(x.v) : _mm_cvtsd_f64(_mm_unpackhi_pd(x.v, x.v));
}

}  // namespace sundrift::lanes
