#pragma once
// What the AVX-512 fixed-size codelet bodies share, written over the vector
// layer's 512-bit names, so it serves the native and the emulated backend
// alike. Include inside the backend's region after its vector header and
// complex_ops.h.
//
//   twiddleProduct<Forward>(x, w)  fused product forward, its conjugate form
//                        inverse: the one place the direction picks it
//   splitRow<V>(row)     a split row of codelet_tables.h as vectors
//   splitLoad(p)         V::kComplex twiddles loaded, then split
//   Radix4<Forward, V>   the radix-4 butterfly across four vectors with the
//                        exact -i rotation; the inverse exchanges the two
//                        rotated outputs
//   transposeBlocks(y)   the 4 x 4 matrix of 128-bit blocks of four vectors
//                        transposed: block q of y[k] goes to block k of y[q]
//   FourByFour<Forward, V>  radix-4 across four vectors, transposeBlocks,
//                        the middle twiddles t1..t3, radix-4 again
//   transposeLanes(y)    F32x16: the 8 x 8 matrix of complex elements of
//                        eight vectors transposed (64-bit unpacks, then two
//                        passes of block exchanges)
//   joinHalves<Forward>(lower, upper, e, o, w, scale)
//                        the closing radix-2 pass: e + t to lower and e - t
//                        to upper, t = twiddleProduct<Forward>(o, w), both
//                        times scale for the inverse

namespace tessel::amd64 {
namespace {

template <bool Forward, typename V>
inline V twiddleProduct(V x, Split<V> w) {
  if constexpr (Forward) {
    return fusedProduct(x, w);
  } else {
    return fusedProductConj(x, w);
  }
}

template <typename V, typename Row>
inline Split<V> splitRow(const Row& row) {
  return {V::load(row.re), V::load(row.im)};
}

template <typename V>
inline Split<V> splitLoad(const typename V::Complex* p) {
  return split(V::load(p));
}

template <bool Forward, typename V>
struct Radix4 {
  V negImag;  // rotate(x, negImag) = -i*x

  // Y0 = (a+c) + (b+d), Y1 = (a-c) + (-i)(b-d), Y2 = (a+c) - (b+d),
  // Y3 = (a-c) - (-i)(b-d); the inverse exchanges Y1 and Y3's signs.
  void operator()(V a, V b, V c, V d, V& y0, V& y1, V& y2, V& y3) const {
    const V s02 = add(a, c);
    const V d02 = sub(a, c);
    const V s13 = add(b, d);
    const V r13 = rotate(sub(b, d), negImag);
    y0 = add(s02, s13);
    y2 = sub(s02, s13);
    if constexpr (Forward) {
      y1 = add(d02, r13);
      y3 = sub(d02, r13);
    } else {
      y1 = sub(d02, r13);
      y3 = add(d02, r13);
    }
  }
};

// shuffleBlocks selectors: blocks 0, 1 of a then 0, 1 of b; 2, 3 then 2, 3;
// 0, 2 then 0, 2; 1, 3 then 1, 3.
constexpr int kLowBlocks = 0x44;
constexpr int kHighBlocks = 0xEE;
constexpr int kEvenBlocks = 0x88;
constexpr int kOddBlocks = 0xDD;

template <typename V>
inline void transposeBlocks(V (&y)[4]) {
  const V a = shuffleBlocks<kLowBlocks>(y[0], y[1]);
  const V b = shuffleBlocks<kHighBlocks>(y[0], y[1]);
  const V c = shuffleBlocks<kLowBlocks>(y[2], y[3]);
  const V d = shuffleBlocks<kHighBlocks>(y[2], y[3]);
  y[0] = shuffleBlocks<kEvenBlocks>(a, c);
  y[1] = shuffleBlocks<kOddBlocks>(a, c);
  y[2] = shuffleBlocks<kEvenBlocks>(b, d);
  y[3] = shuffleBlocks<kOddBlocks>(b, d);
}

// Rows r[m] of a 4 x 4 matrix of blocks (each block one element of every
// interleaved sequence); block k1 of t_j holds the middle twiddle w^(j k1):
// out[k2] block k1 = X[k1 + 4 k2].
template <bool Forward, typename V>
struct FourByFour {
  Radix4<Forward, V> radix4;
  Split<V> t1, t2, t3;

  void operator()(const V (&r)[4], V (&z)[4]) const {
    V y[4];
    radix4(r[0], r[1], r[2], r[3], y[0], y[1], y[2], y[3]);
    transposeBlocks(y);
    y[1] = twiddleProduct<Forward>(y[1], t1);
    y[2] = twiddleProduct<Forward>(y[2], t2);
    y[3] = twiddleProduct<Forward>(y[3], t3);
    radix4(y[0], y[1], y[2], y[3], z[0], z[1], z[2], z[3]);
  }
};

// out[j] lane l = in[l] lane j.
inline void transposeLanes(const F32x16 (&in)[8], F32x16 (&out)[8]) {
  for (int odd = 0; odd < 2; ++odd) {
    // Block k of u[p] holds (in[2p], in[2p+1]) at lane 2k + odd.
    F32x16 u[4];
    for (int p = 0; p < 4; ++p) u[p] = odd ? unpackHi(in[2 * p], in[2 * p + 1]) : unpackLo(in[2 * p], in[2 * p + 1]);
    const F32x16 a = shuffleBlocks<kEvenBlocks>(u[0], u[1]);
    const F32x16 b = shuffleBlocks<kOddBlocks>(u[0], u[1]);
    const F32x16 c = shuffleBlocks<kEvenBlocks>(u[2], u[3]);
    const F32x16 d = shuffleBlocks<kOddBlocks>(u[2], u[3]);
    out[0 + odd] = shuffleBlocks<kEvenBlocks>(a, c);
    out[4 + odd] = shuffleBlocks<kOddBlocks>(a, c);
    out[2 + odd] = shuffleBlocks<kEvenBlocks>(b, d);
    out[6 + odd] = shuffleBlocks<kOddBlocks>(b, d);
  }
}

template <bool Forward, typename V>
inline void joinHalves(typename V::Complex* lower, typename V::Complex* upper, V e, V o, Split<V> w, V scale) {
  const V t = twiddleProduct<Forward>(o, w);
  V sum = add(e, t);
  V difference = sub(e, t);
  if constexpr (!Forward) {
    sum = mul(sum, scale);
    difference = mul(difference, scale);
  }
  store(lower, sum);
  store(upper, difference);
}

}  // namespace
}  // namespace tessel::amd64
