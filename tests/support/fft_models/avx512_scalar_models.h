/*
 * Computes each transform in scalar code so that its result can be compared bit for bit. Each
 * model returns a new vector in natural bin order, with 1/N included on the inverse, either at the
 * end or inside the last pass. The larger sizes are built from eightPoint, radix8Then2, sixteen
 * and radix4x3, with roots from the caller's tw or from avx512CodeletTables. Regrouping operations
 * or dropping a multiply by one can change a rounding or the sign of a zero, so the order of steps
 * is part of the result.
 */
#pragma once
// Every AVX-512 codelet as a scalar model of the same operations: the
// codelet's steps one element (or one float slot) at a time, every operation
// one IEEE operation in the same order (std::fma for each fused
// multiply-add). The tests require both backends to give the models' bits.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/avx512/codelet_constants.h"
#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tests/support/fft_models/scalar_complex.h"

namespace tessel::amd64::avx512_models {

using namespace tessel::fft_models;

// Lane l is slot 2 * l of each part, so lane 3 reads re[6] and im[6]; the odd slots are not looked
// at. The element type of the row picks single or double precision.
template <typename Row>
auto lane(const Row& row, int l) {
  using T = std::remove_cvref_t<decltype(row.re[0])>;
  return ComplexOfT<T>{row.re[2 * l], row.im[2 * l]};
}
// A four-point DFT. r is the difference times -i in both directions; the inverse exchanges the add
// and the subtract for bins 1 and 3 instead of turning r the other way. With b = 1 and the rest 0
// the forward gives 1, -i, -1, i.
template <typename C>
void radix4(C a, C b, C c, C d, bool inverse, C (&y)[4]) {
  const C s02 = add(a, c);
  const C d02 = sub(a, c);
  const C s13 = add(b, d);
  const C r = minusI(sub(b, d));
  y[0] = add(s02, s13);
  y[2] = sub(s02, s13);
  y[1] = inverse ? sub(d02, r) : add(d02, r);
  y[3] = inverse ? add(d02, r) : sub(d02, r);
}

// Mirrors the low bits of i: reverse(3, 4) turns 0011 into 1100, which is 12. Higher bits are
// dropped.
inline int reverse(int i, int bits) {
  int r = 0;
  for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
  return r;
}

using V32 = std::vector<Complex64>;
using V64 = std::vector<Complex128>;

// --- single precision ---

inline V32 model8(const V32& x, bool inverse) {
  // Works on 16 float slots, re and im of each element in turn, because the permutation tables
  // address single parts, not whole complex values.
  float v[16];
  std::memcpy(v, x.data(), sizeof v);
  const auto pass = [](const float* a, const std::int32_t* first, const std::int32_t* second, float* out) {
    // A table index of 16 or more means a slot negated: 19 selects -a[3]. That lets one addition
    // serve for sums and differences.
    const auto sel = [&](std::int32_t k) { return k < 16 ? a[k] : -a[k - 16]; };
    for (int i = 0; i < 16; ++i) out[i] = sel(first[i]) + sel(second[i]);
  };
  float s[16], t[16];
  pass(v, inverse ? permI1A : permF1A, inverse ? permI1B : permF1B, s);
  pass(s, inverse ? permI2A : permF2A, inverse ? permI2B : permF2B, t);
  const std::int32_t* third = inverse ? permI3T : permF3T;
  float out[16];
  for (int i = 0; i < 16; ++i) {
    const float r = third[i] < 16 ? t[third[i]] : -t[third[i] - 16];
    float lo = t[i % 8];
    float hi = i < 8 ? t[8 + i] : -t[i];
    if ((i / 2) % 2 == 1) hi = hi + r;
    // Only lo is scaled here; the scale of hi has to come with coefI, since out is not scaled
    // afterwards.
    if (inverse) lo = lo * eighth32;
    out[i] = std::fma(hi, (inverse ? coefI : coefF)[i], lo);
  }
  V32 X(8);
  std::memcpy(X.data(), out, sizeof out);
  return X;
}

inline V32 model16(const V32& x, bool inverse) {
  const AVX512CodeletTables& tb = avx512CodeletTables;
  Complex64 a[8], b[8], s[8], d[8];
  for (int l = 0; l < 8; ++l) {
    a[l] = x[l];
    b[l] = x[8 + l];
  }
  const SplitRow32* w[3] = {&tb.avx512c64s16_w1, &tb.avx512c64s16_w2, &tb.avx512c64s16_w3};
  for (int p = 0; p < 3; ++p) {
    for (int l = 0; l < 8; ++l) {
      s[l] = add(a[l], b[l]);
      d[l] = fusedProduct(sub(a[l], b[l]), lane(*w[p], l), inverse);
    }
    for (int l = 0; l < 8; ++l) {
      // Regroup by halves after pass 1, by 128-bit blocks after pass 2.
      const int half = l / 4, in = l % 4;
      const int pair = l / 2, e = l % 2;
      if (p == 0) {
        a[l] = half ? d[in] : s[in];
        b[l] = half ? d[4 + in] : s[4 + in];
      } else if (p == 1) {
        // With l = 3, pair is 1 and from is 5, so a takes s[5] and b takes s[7]; l = 6 takes d[4]
        // and d[6]. After the third pass nothing is regrouped, and s and d go on as they are.
        const int from = 4 * (pair % 2) + e;  // blocks 0, 2 (a) and 1, 3 (b)
        a[l] = pair < 2 ? s[from] : d[from];
        b[l] = pair < 2 ? s[from + 2] : d[from + 2];
      }
    }
  }
  Complex64 c[16];
  for (int l = 0; l < 8; ++l) {
    c[l] = s[l];
    c[8 + l] = d[l];
  }
  V32 X(16);
  for (int l = 0; l < 8; ++l) {
    X[l] = add(c[2 * l], c[2 * l + 1]);
    X[8 + l] = sub(c[2 * l], c[2 * l + 1]);
    if (inverse) {
      X[l] = scale(X[l], sixteenth32);
      X[8 + l] = scale(X[8 + l], sixteenth32);
    }
  }
  return X;
}

inline V32 model32(const V32& x, const V32& tw, bool inverse) {
  Complex64 y[4][8], v[4][8], z[4][8];
  for (int l = 0; l < 8; ++l) {
    Complex64 out[4];
    radix4(x[l], x[8 + l], x[16 + l], x[24 + l], inverse, out);
    for (int k = 0; k < 4; ++k) y[k][l] = out[k];
  }
  for (int q = 0; q < 4; ++q) {
    for (int k = 0; k < 4; ++k) {
      for (int e = 0; e < 2; ++e) {
        // A transpose in blocks of two: both values of a block share the twiddle, as they belong
        // to the even and the odd half-size transform. Row 0 skips the multiply, while k = 0 in
        // the other rows still multiplies by tw[0].
        v[q][2 * k + e] = y[k][2 * q + e];
        if (q > 0) v[q][2 * k + e] = fusedProduct(v[q][2 * k + e], tw[2 * q * k], inverse);
      }
    }
  }
  for (int l = 0; l < 8; ++l) {
    Complex64 out[4];
    radix4(v[0][l], v[1][l], v[2][l], v[3][l], inverse, out);
    for (int p = 0; p < 4; ++p) z[p][l] = out[p];
  }
  V32 X(32);
  for (int k = 0; k < 16; ++k) {
    const int p = k / 4, at = 2 * (k % 4);
    const Complex64 e = z[p][at];
    const Complex64 t = fusedProduct(z[p][at + 1], tw[k], inverse);
    X[k] = add(e, t);
    X[16 + k] = sub(e, t);
    if (inverse) {
      X[k] = scale(X[k], thirtySecond32);
      X[16 + k] = scale(X[16 + k], thirtySecond32);
    }
  }
  return X;
}

// The 8-point DFT across eight values (both 64-point members).
inline void eightPoint(const Complex64 (&x)[8], Complex64 w1, Complex64 w3, bool inverse, Complex64 (&y)[8]) {
  // Bit-reversed order, so that the butterflies below work on neighbours: index 1 (001) takes x[4]
  // (100).
  const Complex64 a[8] = {x[0], x[4], x[2], x[6], x[1], x[5], x[3], x[7]};
  Complex64 b[8], c[8];
  for (int m = 0; m < 4; ++m) {
    b[2 * m] = add(a[2 * m], a[2 * m + 1]);
    b[2 * m + 1] = sub(a[2 * m], a[2 * m + 1]);
  }
  for (int h = 0; h < 8; h += 4) {
    c[h] = add(b[h], b[h + 2]);
    c[h + 2] = sub(b[h], b[h + 2]);
    c[h + 1] = add(b[h + 1], turn(b[h + 3], inverse));
    c[h + 3] = sub(b[h + 1], turn(b[h + 3], inverse));
  }
  // The last stage rotates by 0, 1, 2 and 3 eighths of a turn. Two of these need no root, so w1
  // and w3 are the only factors passed in.
  const Complex64 p[4] = {c[4], fusedProduct(c[5], w1, inverse), turn(c[6], inverse), fusedProduct(c[7], w3, inverse)};
  for (int k = 0; k < 4; ++k) {
    y[k] = k == 0 ? add(c[0], c[4]) : add(c[k], p[k]);
    y[k + 4] = k == 0 ? sub(c[0], c[4]) : sub(c[k], p[k]);
  }
}

inline V32 model64(const V32& x, const V32& tw, bool inverse) {
  const AVX512CodeletTables& tb = avx512CodeletTables;
  Complex64 cols[8][8], y[8][8];  // [j][r], then [j][k1]
  for (int j = 0; j < 8; ++j) {
    for (int r = 0; r < 8; ++r) cols[j][r] = x[j + 8 * r];
    eightPoint(cols[j], tw[8], tw[24], inverse, y[j]);
    // Bin 0 of each column needs no cross twiddle and has no row in the table, hence k1 - 1; lane
    // j belongs to column j.
    for (int k1 = 1; k1 < 8; ++k1)
      y[j][k1] = fusedProduct(y[j][k1], lane(tb.avx512F32Size64CrossTw[k1 - 1], j), inverse);
  }
  V32 X(64);
  for (int k1 = 0; k1 < 8; ++k1) {
    Complex64 row[8], out[8];
    for (int j = 0; j < 8; ++j) row[j] = y[j][k1];
    eightPoint(row, tw[8], tw[24], inverse, out);
    for (int k2 = 0; k2 < 8; ++k2) X[k1 + 8 * k2] = inverse ? scale(out[k2], sixtyFourth32) : out[k2];
  }
  return X;
}

// The 128-point transform of a bit-reversed sequence; last: the span-128
// stage's roots.
inline void radix8Then2(Complex64* a, const Complex64* last, bool inverse) {
  const AVX512CodeletTables& tb = avx512CodeletTables;
  for (int r = 0; r < 16; ++r) {
    Complex64* v = a + 8 * r;
    Complex64 n[8], p[8];
    for (int l = 0; l < 8; l += 2) {
      n[l] = add(v[l], v[l + 1]);
      n[l + 1] = sub(v[l], v[l + 1]);
    }
    // The product covers all eight lanes, also those a plain butterfly would leave unrotated, so a
    // factor of one still runs through the arithmetic.
    for (int l = 0; l < 8; ++l) p[l] = fusedProduct(n[l], avx512f32Radix8W4[l], inverse);
    for (int l = 0; l < 8; ++l) n[l] = (l % 4) < 2 ? add(p[l], p[l + 2]) : sub(p[l - 2], p[l]);
    for (int l = 0; l < 8; ++l) p[l] = fusedProduct(n[l], tb.avx512f32Radix8W8[l], inverse);
    for (int l = 0; l < 8; ++l) v[l] = l < 4 ? add(p[l], p[l + 4]) : sub(p[l - 4], p[l]);
  }
  const Complex64* roots[4] = {tb.avx512f32Radix8W16, tb.avx512f32Radix8W32, tb.avx512f32Radix8W64, last};
  for (int stage = 0, s = 16; s <= 128; ++stage, s *= 2) {
    for (int b = 0; b < 128; b += s) {
      for (int j = 0; j < s / 2; ++j) {
        const Complex64 t = fusedProduct(a[b + j + s / 2], roots[stage][j], inverse);
        // The difference is stored first because the sum overwrites a[b + j], which both need.
        a[b + j + s / 2] = sub(a[b + j], t);
        a[b + j] = add(a[b + j], t);
      }
    }
  }
}

inline V32 model128(const V32& x, const V32& tw, bool inverse) {
  V32 a(128);
  for (int p = 0; p < 128; ++p) a[p] = x[reverse(p, 7)];
  // The first 64 entries of a 128-entry table are the roots of the span-128 stage as they stand,
  // so tw is passed directly.
  radix8Then2(a.data(), tw.data(), inverse);
  if (inverse) {
    for (Complex64& c : a) c = scale(c, oneTwentyEighth32);
  }
  return a;
}

inline V32 model256(const V32& x, const V32& tw, bool inverse) {
  V32 a(256);
  // Reversing eight bits puts the even inputs in the first half (a[1] is x[128]) and the odd ones
  // in the second (a[128] is x[1]), each half in the bit-reversed order radix8Then2 expects.
  for (int p = 0; p < 256; ++p) a[p] = x[reverse(p, 8)];
  // tw has 256 entries here, so its neighbours are half as far apart as the span-128 stage needs;
  // that stage takes its roots from the shared table.
  radix8Then2(a.data(), avx512CodeletTables.avx512f32Radix8W128, inverse);
  radix8Then2(a.data() + 128, avx512CodeletTables.avx512f32Radix8W128, inverse);
  V32 X(256);
  for (int k = 0; k < 128; ++k) {
    const Complex64 t = fusedProduct(a[128 + k], tw[k], inverse);
    X[k] = add(a[k], t);
    X[128 + k] = sub(a[k], t);
    if (inverse) {
      X[k] = scale(X[k], twoFiftySixth32);
      X[128 + k] = scale(X[128 + k], twoFiftySixth32);
    }
  }
  return X;
}

inline V32 modelRadix2(const V32& x, const V32& tw, bool inverse) {
  const int n = static_cast<int>(x.size());
  // The number of trailing zeros is log2 of n only for a power of two, so the length must be one.
  const int bits = std::countr_zero(static_cast<unsigned>(n));
  V32 a(n);
  for (int i = 0; i < n; ++i) a[i] = x[reverse(i, bits)];
  for (int size = 2; size <= n; size *= 2) {
    // step thins the one table to the roots of this stage: with n = 16 and size = 4, j = 0 and 1
    // read tw[0] and tw[4].
    const int half = size / 2, step = n / size;
    for (int b = 0; b < n; b += size) {
      for (int j = 0; j < half; ++j) {
        const Complex64 t = fusedProduct(a[b + j + half], tw[j * step], inverse);
        a[b + j + half] = sub(a[b + j], t);
        a[b + j] = add(a[b + j], t);
      }
    }
  }
  if (inverse) {
    const float f = one32 / static_cast<float>(n);
    for (Complex64& c : a) c = scale(c, f);
  }
  return a;
}

// --- double precision ---

inline V64 model4(const V64& x, bool inverse) {
  const Complex128 p0 = add(x[0], x[2]), p1 = sub(x[0], x[2]), p2 = add(x[1], x[3]), p3 = sub(x[1], x[3]);
  V64 X = {add(p0, p2), add(p1, inverse ? plusI(p3) : minusI(p3)), sub(p0, p2),
           add(p1, inverse ? minusI(p3) : plusI(p3))};
  if (inverse) {
    for (Complex128& c : X) c = scale(c, quarter64);
  }
  return X;
}

inline V64 model8(const V64& x, bool inverse) {
  Complex128 s[4], d[4];
  for (int j = 0; j < 4; ++j) {
    s[j] = add(x[j], x[j + 4]);
    d[j] = sub(x[j], x[j + 4]);
  }
  const Complex128 l[4] = {s[0], d[0], s[1], d[1]};
  const Complex128 m[4] = {s[2], turn(d[2], inverse), s[3], turn(d[3], inverse)};
  Complex128 u[4], v[4];
  for (int k = 0; k < 4; ++k) {
    u[k] = add(l[k], m[k]);
    v[k] = sub(l[k], m[k]);
  }
  Complex128 lo[4] = {u[0], u[1], v[0], v[1]};
  Complex128 hi[4] = {u[2], u[3], v[2], v[3]};
  const double* A = inverse ? ztwA8i : ztwA8;
  const double* B = inverse ? ztwB8i : ztwB8;
  V64 X(8);
  for (int k = 0; k < 4; ++k) {
    const double tre = hi[k].im * B[2 * k];
    const double tim = hi[k].re * B[2 * k + 1];
    if (inverse) {
      // Only lo is scaled, so ztwA8i and ztwB8i have to bring the 1/8 for hi.
      lo[k] = scale(lo[k], eighth64);
      hi[k] = {std::fma(hi[k].re, A[2 * k], -tre), std::fma(hi[k].im, A[2 * k + 1], -tim)};
    } else {
      hi[k] = {std::fma(hi[k].re, A[2 * k], tre), std::fma(hi[k].im, A[2 * k + 1], tim)};
    }
    X[k] = add(lo[k], hi[k]);
    X[k + 4] = sub(lo[k], hi[k]);
  }
  return X;
}

// The 16-point 4 x 4 transform; t[j][k]: the middle twiddle of lane k of V_j.
inline void sixteen(const Complex128* x, const Complex128 (&t)[4][4], bool inverse, Complex128* X) {
  Complex128 y[4][4], v[4][4];
  for (int l = 0; l < 4; ++l) {
    Complex128 out[4];
    radix4(x[l], x[4 + l], x[8 + l], x[12 + l], inverse, out);
    for (int k = 0; k < 4; ++k) y[k][l] = out[k];
  }
  for (int j = 0; j < 4; ++j) {
    // Lane k of V_j is bin k of column j. For j = 0 no multiply is done and t[0] is not read.
    for (int k = 0; k < 4; ++k) v[j][k] = j == 0 ? y[k][j] : fusedProduct(y[k][j], t[j][k], inverse);
  }
  for (int k1 = 0; k1 < 4; ++k1) {
    Complex128 out[4];
    radix4(v[0][k1], v[1][k1], v[2][k1], v[3][k1], inverse, out);
    for (int k2 = 0; k2 < 4; ++k2) X[k1 + 4 * k2] = out[k2];
  }
}

inline V64 model16(const V64& x, const V64& tw, bool inverse) {
  Complex128 t[4][4];
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 4; ++k) t[j][k] = tw[j * k];
  }
  V64 X(16);
  sixteen(x.data(), t, inverse, X.data());
  if (inverse) {
    for (Complex128& c : X) c = scale(c, sixteenth64);
  }
  return X;
}

inline V64 model32(const V64& x, const V64& tw, bool inverse) {
  Complex128 t[4][4];
  for (int j = 0; j < 4; ++j) {
    // The even and odd halves are 16-point transforms; their root of index m is entry 2 * m of the
    // 32-entry table, at most 2 * 3 * 3 = 18.
    for (int k = 0; k < 4; ++k) t[j][k] = tw[2 * j * k];
  }
  Complex128 even[16], odd[16], E[16], O[16];
  for (int m = 0; m < 16; ++m) {
    even[m] = x[2 * m];
    odd[m] = x[2 * m + 1];
  }
  sixteen(even, t, inverse, E);
  sixteen(odd, t, inverse, O);
  V64 X(32);
  for (int k = 0; k < 16; ++k) {
    const Complex128 p = fusedProduct(O[k], tw[k], inverse);
    X[k] = add(E[k], p);
    X[16 + k] = sub(E[k], p);
    if (inverse) {
      X[k] = scale(X[k], thirtySecond64);
      X[16 + k] = scale(X[16 + k], thirtySecond64);
    }
  }
  return X;
}

// Three radix-4 passes over 64 values; the inverse multiplies G(b, 0) by
// factor and takes s3b (the rotations times factor) conjugated.
inline void radix4x3(const Complex128* x, const SplitRow64 (&s2c)[3][3], const SplitRow64 (&s3b)[4][3], double factor,
                     bool inverse, Complex128* X) {
  Complex128 a[16][4], b[16][4];  // [vector][lane]
  for (int g = 0; g < 4; ++g) {
    for (int l = 0; l < 4; ++l) {
      Complex128 out[4];
      radix4(x[4 * g + l], x[4 * (g + 4) + l], x[4 * (g + 8) + l], x[4 * (g + 12) + l], inverse, out);
      for (int k1 = 0; k1 < 4; ++k1) a[g + 4 * k1][l] = out[k1];
    }
  }
  for (int k1 = 0; k1 < 4; ++k1) {
    for (int l = 0; l < 4; ++l) {
      Complex128 in[4];
      for (int g = 0; g < 4; ++g) {
        // s2c has rows only for k1 and g from 1 to 3; the other seven vectors go on without a
        // multiply.
        in[g] =
            k1 > 0 && g > 0 ? fusedProduct(a[4 * k1 + g][l], lane(s2c[k1 - 1][g - 1], l), inverse) : a[4 * k1 + g][l];
      }
      Complex128 out[4];
      radix4(in[0], in[1], in[2], in[3], inverse, out);
      for (int k2 = 0; k2 < 4; ++k2) b[4 * k1 + k2][l] = out[k2];
    }
  }
  for (int bb = 0; bb < 4; ++bb) {
    for (int k1 = 0; k1 < 4; ++k1) {
      Complex128 g[4];
      // The lanes of one vector become the four inputs here, and k1 becomes the lane: a transpose
      // between the second and third pass.
      for (int a2 = 0; a2 < 4; ++a2) g[a2] = b[4 * k1 + bb][a2];
      // g[0] has no row in s3b to carry the scale, so it is multiplied by factor itself.
      if (inverse) g[0] = scale(g[0], factor);
      for (int a2 = 1; a2 < 4; ++a2) g[a2] = fusedProduct(g[a2], lane(s3b[bb][a2 - 1], k1), inverse);
      Complex128 out[4];
      radix4(g[0], g[1], g[2], g[3], inverse, out);
      for (int a3 = 0; a3 < 4; ++a3) X[k1 + 4 * bb + 16 * a3] = out[a3];
    }
  }
}

inline V64 model64(const V64& x, bool inverse) {
  const AVX512CodeletTables& t = avx512CodeletTables;
  V64 X(64);
  radix4x3(x.data(), t.s2c, inverse ? t.s3b_inv : t.s3b, sixtyFourth64, inverse, X.data());
  return X;
}

inline V64 model128(const V64& x, bool inverse) {
  const AVX512CodeletTables& t = avx512CodeletTables;
  Complex128 even[64], odd[64], E[64], O[64];
  for (int m = 0; m < 64; ++m) {
    even[m] = x[2 * m];
    odd[m] = x[2 * m + 1];
  }
  const auto& s3b = inverse ? t.p128_s3b_inv : t.p128_s3b;
  // Both halves are scaled by 1/128, not 1/64, so the last loop needs no scaling, unlike in
  // model32.
  radix4x3(even, t.p128_s2c, s3b, oneTwentyEighth64, inverse, E);
  radix4x3(odd, t.p128_s2c, s3b, oneTwentyEighth64, inverse, O);
  V64 X(128);
  for (int k = 0; k < 64; ++k) {
    // Sixteen rows of four lanes: k = 27 reads row 6, lane 3, and gives bins 27 and 91.
    const Complex128 p = fusedProduct(O[k], lane(t.p128_s4k[k / 4], k % 4), inverse);
    X[k] = add(E[k], p);
    X[64 + k] = sub(E[k], p);
  }
  return X;
}

}  // namespace tessel::amd64::avx512_models
