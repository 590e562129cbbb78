#pragma once
// The small fixed-size transforms (butterflies) of radix 3, 4, 5, 7, 8 and 11,
// forward and inverse, in both precisions. Forward maps x to
// y_k = sum_j x_j * W_r^(j*k) with W_r = e^(-2*pi*i/r); inverse uses W_r^(-j*k)
// and does not scale. Radix 3, 4, 5 and 8 take and return their values by
// value, radix 7 and 11 transform an array in place. Rotations by -i and +i
// swap and negate parts; the radix-3 coefficients are full complex products,
// so their zero parts take part in the arithmetic (an infinite input gives NaN
// where a real-by-complex product would not).
//
// The cosine and sine tables of radix 5, 7 and 11 are filled by
// InitializeButterflyTables(), which must have run before any butterfly of
// those radices.

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/precomputed_tables.h"

namespace tessel::kernels {

// -0.5 + 0i, the weight of a1 + a2 in the radix-3 butterfly.
inline constexpr Complex64 radix3Half64{-0.5f, 0.0f};
inline constexpr Complex128 radix3Half128{-0.5, 0.0};

// Entry k-1 holds cos(2*pi*k/r) and sin(2*pi*k/r) for k = 1 .. (r-1)/2, with
// the angle (k * 6.283185307179586) / r in double precision; the single
// tables hold the same values rounded to 32 bits. Read-only once filled.
extern const std::array<float, 2>& radix5Cos64;
extern const std::array<float, 2>& radix5Sin64;
extern const std::array<double, 2>& radix5Cos128;
extern const std::array<double, 2>& radix5Sin128;
extern const std::array<float, 3>& radix7Cos64;
extern const std::array<float, 3>& radix7Sin64;
extern const std::array<double, 3>& radix7Cos128;
extern const std::array<double, 3>& radix7Sin128;
extern const std::array<float, 5>& radix11Cos64;
extern const std::array<float, 5>& radix11Sin64;
extern const std::array<double, 5>& radix11Cos128;
extern const std::array<double, 5>& radix11Sin128;

// Fills the tables above, once; later calls return at once. Safe to call from
// several threads.
void InitializeButterflyTables();

template <typename C>
concept ComplexElement = std::same_as<C, Complex64> || std::same_as<C, Complex128>;

namespace butterfly_detail {

template <bool Forward, ComplexElement C>
inline C radix3Coef() {
  if constexpr (std::same_as<C, Complex64>) {
    return Forward ? radix3CoefFwd64 : radix3CoefInv64;
  } else {
    return Forward ? radix3CoefFwd128 : radix3CoefInv128;
  }
}

template <ComplexElement C>
inline constexpr C radix3Half() {
  if constexpr (std::same_as<C, Complex64>) {
    return radix3Half64;
  } else {
    return radix3Half128;
  }
}

// sqrt(1/2) at the bit patterns the radix-8 butterflies use.
template <ComplexElement C>
inline constexpr RealOfT<C> radix8Sqrt12() {
  if constexpr (std::same_as<C, Complex64>) {
    return std::bit_cast<float>(std::uint32_t{0x3F3504F3});
  } else {
    return std::bit_cast<double>(std::uint64_t{0x3FE6A09E667F3BCD});
  }
}

template <int R, ComplexElement C>
inline const auto& oddCos() {
  if constexpr (std::same_as<C, Complex64>) {
    if constexpr (R == 5) return radix5Cos64;
    else if constexpr (R == 7) return radix7Cos64;
    else return radix11Cos64;
  } else {
    if constexpr (R == 5) return radix5Cos128;
    else if constexpr (R == 7) return radix7Cos128;
    else return radix11Cos128;
  }
}

template <int R, ComplexElement C>
inline const auto& oddSin() {
  if constexpr (std::same_as<C, Complex64>) {
    if constexpr (R == 5) return radix5Sin64;
    else if constexpr (R == 7) return radix7Sin64;
    else return radix11Sin64;
  } else {
    if constexpr (R == 5) return radix5Sin128;
    else if constexpr (R == 7) return radix7Sin128;
    else return radix11Sin128;
  }
}

}  // namespace butterfly_detail

// Radix 3: s = a1 + a2, d = a1 - a2; y0 = a0 + s; t = a0 + half*s and
// u = coef*d (complex products); y1 = t + u, y2 = t - u.
template <bool Forward, ComplexElement C>
inline std::array<C, 3> radix3Butterfly(C a0, C a1, C a2) {
  const C s = add(a1, a2);
  const C d = sub(a1, a2);
  const C t = add(a0, mul(butterfly_detail::radix3Half<C>(), s));
  const C u = mul(butterfly_detail::radix3Coef<Forward, C>(), d);
  return {add(a0, s), add(t, u), sub(t, u)};
}

// Radix 4: y0 = (a0 + a2) + (a1 + a3), y2 = (a0 + a2) - (a1 + a3),
// y1 = (a0 - a2) -+ i(a1 - a3), y3 = (a0 - a2) +- i(a1 - a3). Returned as an
// array, or written through references: stages that store the outputs
// straight into an array then need no temporary array, whose narrow stores
// and wide reloads stall double precision.
template <bool Forward, ComplexElement C>
inline std::array<C, 4> radix4Butterfly(C a0, C a1, C a2, C a3) {
  const C s02 = add(a0, a2);
  const C d02 = sub(a0, a2);
  const C s13 = add(a1, a3);
  const C d13 = sub(a1, a3);
  return {add(s02, s13), plusRotated<Forward>(d02, d13), sub(s02, s13), minusRotated<Forward>(d02, d13)};
}

template <bool Forward, ComplexElement C>
inline void radix4ButterflyTo(C a0, C a1, C a2, C a3, C& y0, C& y1, C& y2, C& y3) {
  const C s02 = add(a0, a2);
  const C d02 = sub(a0, a2);
  const C s13 = add(a1, a3);
  const C d13 = sub(a1, a3);
  y0 = add(s02, s13);
  y1 = plusRotated<Forward>(d02, d13);
  y2 = sub(s02, s13);
  y3 = minusRotated<Forward>(d02, d13);
}

// Radix 8 from the pairs g_j = x_j + x_(j+4), u_j = x_j - x_(j+4); the odd
// outputs rotate by W_8 and W_8^3 (inverse: their conjugates) through sqrt(1/2).
template <bool Forward, ComplexElement C>
inline std::array<C, 8> radix8Butterfly(C x0, C x1, C x2, C x3, C x4, C x5, C x6, C x7) {
  using T = RealOfT<C>;
  constexpr T r = butterfly_detail::radix8Sqrt12<C>();
  const C g0 = add(x0, x4), g1 = add(x1, x5), g2 = add(x2, x6), g3 = add(x3, x7);
  const C u0 = sub(x0, x4), u1 = sub(x1, x5), u2 = sub(x2, x6), u3 = sub(x3, x7);
  const C s02 = add(g0, g2), s13 = add(g1, g3), d02 = sub(g0, g2), d13 = sub(g1, g3);

  const C e = plusRotated<Forward>(u0, u2);
  const C q = plusRotated<Forward>(u1, u3);
  const C e3 = minusRotated<Forward>(u0, u2);
  const C q3 = minusRotated<Forward>(u1, u3);
  C w, w3;
  if constexpr (Forward) {
    w = C{r * (q.re + q.im), r * (q.im - q.re)};
    w3 = C{r * (q3.im - q3.re), -(r * (q3.re + q3.im))};
  } else {
    w = C{r * (q.re - q.im), r * (q.re + q.im)};
    w3 = C{-(r * (q3.re + q3.im)), r * (q3.re - q3.im)};
  }
  return {add(s02, s13), add(e, w),  plusRotated<Forward>(d02, d13),  add(e3, w3),
          sub(s02, s13), sub(e, w),  minusRotated<Forward>(d02, d13), sub(e3, w3)};
}

// The shared core of radix 5, 7 and 11 (h = (r-1)/2): P_j = x_j + x_(r-j),
// Q_j = x_j - x_(r-j); returns y0 = x0 + P_1 + ... + P_h followed by the pairs
// A_k = x0 + sum_j cos_r(jk)*P_j and B_k = -i * sum_j sin_r(jk)*Q_j, every sum
// taken from the left, the table products real-by-complex.
template <int R, ComplexElement C>
inline std::array<C, R> oddRadixCore(const std::array<C, R>& x) {
  constexpr int h = (R - 1) / 2;
  const auto& cosTable = butterfly_detail::oddCos<R, C>();
  const auto& sinTable = butterfly_detail::oddSin<R, C>();
  std::array<C, h> p;
  std::array<C, h> q;
  forEachIndex<h>([&](auto i) {
    constexpr int j = decltype(i)::value + 1;
    p[j - 1] = add(x[j], x[R - j]);
    q[j - 1] = sub(x[j], x[R - j]);
  });
  std::array<C, R> out;
  C y0 = x[0];
  forEachIndex<h>([&](auto i) { y0 = add(y0, p[decltype(i)::value]); });
  out[0] = y0;
  forEachIndex<h>([&](auto ki) {
    constexpr int k = decltype(ki)::value + 1;
    C a = x[0];
    C s{};
    forEachIndex<h>([&](auto ji) {
      constexpr int j = decltype(ji)::value + 1;
      constexpr int m = (j * k) % R;
      constexpr bool mirrored = m > h;  // cos_r(m) = cos_r(r-m), sin_r(m) = -sin_r(r-m)
      constexpr int entry = (mirrored ? R - m : m) - 1;
      a = add(a, scale(p[j - 1], cosTable[entry]));
      const C term = scale(q[j - 1], mirrored ? -sinTable[entry] : sinTable[entry]);
      if constexpr (j == 1) {
        s = term;
      } else {
        s = add(s, term);
      }
    });
    out[2 * k - 1] = a;
    out[2 * k] = C{s.im, -s.re};
  });
  return out;
}

// Forward y_k = A_k + B_k, y_(r-k) = A_k - B_k; inverse the other way round.
template <bool Forward, int R, ComplexElement C>
inline std::array<C, R> oddRadixRecombine(const std::array<C, R>& core) {
  constexpr int h = (R - 1) / 2;
  std::array<C, R> y;
  y[0] = core[0];
  forEachIndex<h>([&](auto i) {
    constexpr int k = decltype(i)::value + 1;
    const C a = core[2 * k - 1];
    const C b = core[2 * k];
    y[k] = Forward ? add(a, b) : sub(a, b);
    y[R - k] = Forward ? sub(a, b) : add(a, b);
  });
  return y;
}

// The radix-5 core and butterfly on values, and the in-place forms of 7 and 11.
template <ComplexElement C>
inline std::array<C, 5> radix5Core(C a0, C a1, C a2, C a3, C a4) {
  return oddRadixCore<5>(std::array<C, 5>{a0, a1, a2, a3, a4});
}
template <bool Forward, ComplexElement C>
inline std::array<C, 5> radix5Butterfly(C a0, C a1, C a2, C a3, C a4) {
  return oddRadixRecombine<Forward, 5>(radix5Core(a0, a1, a2, a3, a4));
}
template <bool Forward, int R, ComplexElement C>
inline void oddRadixInPlace(std::array<C, R>& x) {
  x = oddRadixRecombine<Forward, R>(oddRadixCore<R>(x));
}

// One radix-4 name for code written once for both precisions (only the two
// element types are accepted): the precision's own butterfly, bit for bit.
template <ComplexElement T>
inline std::array<T, 4> butterfly4Forward(T a0, T a1, T a2, T a3) {
  return radix4Butterfly<true>(a0, a1, a2, a3);
}
template <ComplexElement T>
inline std::array<T, 4> butterfly4Inverse(T a0, T a1, T a2, T a3) {
  return radix4Butterfly<false>(a0, a1, a2, a3);
}

// The named forms, each one instantiation of the bodies above. The cores of
// radix 5, 7 and 11 return y0 and the pairs (A_k, B_k); the radix-7 and
// radix-11 forward and inverse forms overwrite element k of their array with
// y_k. The capitalised radix-4, 5 and 8 names are the others again.
inline constexpr auto& butterfly3ForwardComplex64 = radix3Butterfly<true, Complex64>;
inline constexpr auto& butterfly3InverseComplex64 = radix3Butterfly<false, Complex64>;
inline constexpr auto& Butterfly3ForwardComplex128 = radix3Butterfly<true, Complex128>;
inline constexpr auto& Butterfly3InverseComplex128 = radix3Butterfly<false, Complex128>;

inline constexpr auto& butterfly4ForwardComplex64 = radix4Butterfly<true, Complex64>;
inline constexpr auto& butterfly4InverseComplex64 = radix4Butterfly<false, Complex64>;
inline constexpr auto& butterfly4ForwardComplex128 = radix4Butterfly<true, Complex128>;
inline constexpr auto& butterfly4InverseComplex128 = radix4Butterfly<false, Complex128>;
inline constexpr auto& Butterfly4ForwardComplex64 = butterfly4ForwardComplex64;
inline constexpr auto& Butterfly4InverseComplex64 = butterfly4InverseComplex64;
inline constexpr auto& Butterfly4ForwardComplex128 = butterfly4ForwardComplex128;
inline constexpr auto& Butterfly4InverseComplex128 = butterfly4InverseComplex128;

inline constexpr auto& butterfly5CoreComplex64 = radix5Core<Complex64>;
inline constexpr auto& butterfly5CoreComplex128 = radix5Core<Complex128>;
inline constexpr auto& butterfly5ForwardComplex64 = radix5Butterfly<true, Complex64>;
inline constexpr auto& butterfly5InverseComplex64 = radix5Butterfly<false, Complex64>;
inline constexpr auto& butterfly5ForwardComplex128 = radix5Butterfly<true, Complex128>;
inline constexpr auto& butterfly5InverseComplex128 = radix5Butterfly<false, Complex128>;
inline constexpr auto& Butterfly5ForwardComplex64 = butterfly5ForwardComplex64;
inline constexpr auto& Butterfly5InverseComplex64 = butterfly5InverseComplex64;
inline constexpr auto& Butterfly5ForwardComplex128 = butterfly5ForwardComplex128;
inline constexpr auto& Butterfly5InverseComplex128 = butterfly5InverseComplex128;

inline constexpr auto& butterfly7CoreComplex64 = oddRadixCore<7, Complex64>;
inline constexpr auto& butterfly7CoreComplex128 = oddRadixCore<7, Complex128>;
inline constexpr auto& Butterfly7ForwardComplex64 = oddRadixInPlace<true, 7, Complex64>;
inline constexpr auto& Butterfly7InverseComplex64 = oddRadixInPlace<false, 7, Complex64>;
inline constexpr auto& Butterfly7ForwardComplex128 = oddRadixInPlace<true, 7, Complex128>;
inline constexpr auto& Butterfly7InverseComplex128 = oddRadixInPlace<false, 7, Complex128>;

inline constexpr auto& butterfly8ForwardComplex64 = radix8Butterfly<true, Complex64>;
inline constexpr auto& butterfly8InverseComplex64 = radix8Butterfly<false, Complex64>;
inline constexpr auto& butterfly8ForwardComplex128 = radix8Butterfly<true, Complex128>;
inline constexpr auto& butterfly8InverseComplex128 = radix8Butterfly<false, Complex128>;
inline constexpr auto& Butterfly8ForwardComplex64 = butterfly8ForwardComplex64;
inline constexpr auto& Butterfly8InverseComplex64 = butterfly8InverseComplex64;
inline constexpr auto& Butterfly8ForwardComplex128 = butterfly8ForwardComplex128;
inline constexpr auto& Butterfly8InverseComplex128 = butterfly8InverseComplex128;

inline constexpr auto& butterfly11CoreComplex64 = oddRadixCore<11, Complex64>;
inline constexpr auto& butterfly11CoreComplex128 = oddRadixCore<11, Complex128>;
inline constexpr auto& Butterfly11ForwardComplex64 = oddRadixInPlace<true, 11, Complex64>;
inline constexpr auto& Butterfly11InverseComplex64 = oddRadixInPlace<false, 11, Complex64>;
inline constexpr auto& Butterfly11ForwardComplex128 = oddRadixInPlace<true, 11, Complex128>;
inline constexpr auto& Butterfly11InverseComplex128 = oddRadixInPlace<false, 11, Complex128>;

}  // namespace tessel::kernels
