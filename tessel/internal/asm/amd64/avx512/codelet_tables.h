#pragma once
// The rotation tables of the AVX-512 fixed-size codelets, built from angles
// by tessel::math::SinCos while the library loads
// (InitializeAVX512CodeletTables) and only read afterwards. Until then every
// entry is 0 and the codelets that read them give wrong numbers.
//
// Value rule: w_s^e has the real part cos(t) and the imaginary part sin(t)
// with t = (e * -2pi) / s in double precision, the angle of the standard
// twiddle table; single-precision entries round each part once. So the
// quarter turn holds 6.123233995736757e-17, not 0, and e = 0 holds -0 as its
// imaginary part.
//
// A "split" row holds each lane's real part in both of its slots, and its
// imaginary part likewise, ready for the fused product. The families of
// double-precision rows are arrays indexed by the digits of their names:
// s2c<c>b<b> is s2c[c-1][b-1], s3b<b>a<a> is s3b[b][a-1], p128_s4k<rr> is
// p128_s4k[rr].

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

struct SplitRow32 {
  alignas(64) float re[16];
  alignas(64) float im[16];
};
struct SplitRow64 {
  alignas(64) double re[8];
  alignas(64) double im[8];
};

struct AVX512CodeletTables {
  // 16 points, single precision: lane j holds w_16^j, w_8^(j mod 4),
  // w_4^(j mod 2).
  SplitRow32 avx512c64s16_w1;
  SplitRow32 avx512c64s16_w2;
  SplitRow32 avx512c64s16_w3;
  // 64 points, single precision: row r-1 lane j holds w_64^(r*j), r = 1..7.
  SplitRow32 avx512F32Size64CrossTw[7];
  // 128 and 256 points, single precision (avx512f32Radix8W4 is exact and
  // lives in codelet_constants.h).
  alignas(64) Complex64 avx512f32Radix8W8[8];  // (1, +0) x 4, then w_8^0..3
  alignas(64) Complex64 avx512f32Radix8W16[8];
  alignas(64) Complex64 avx512f32Radix8W32[16];
  alignas(64) Complex64 avx512f32Radix8W64[32];
  alignas(64) Complex64 avx512f32Radix8W128[64];
  // 64 points, double precision: every lane of s2c[c-1][b-1] holds
  // w_16^(b*c); lane l of s3b[b][a-1] holds w_64^(a*(4b+l)); s3b_inv is
  // s3b times 1/64.
  SplitRow64 s2c[3][3];
  SplitRow64 s3b[4][3];
  SplitRow64 s3b_inv[4][3];
  // 128 points, double precision: the same values again, the inverse family
  // times 1/128, and lane l of p128_s4k[r] holding w_128^(4r+l).
  SplitRow64 p128_s2c[3][3];
  SplitRow64 p128_s3b[4][3];
  SplitRow64 p128_s3b_inv[4][3];
  SplitRow64 p128_s4k[16];
};

extern const AVX512CodeletTables& avx512CodeletTables;

// Fills every table, once; later and concurrent calls wait for the first.
void InitializeAVX512CodeletTables();

}  // namespace tessel::amd64
