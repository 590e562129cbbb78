#pragma once
// The iterative radix-2 scheme of the AVX2 single-precision codelets of 8 to
// 64 points, one vector of four elements per step, and the 16-, 32- and
// 64-point members. Include inside the "avx2,fma" region after vec_avx2.h,
// complex_ops.h and codelet_ops.h.
//
// Vector r holds the bit-reversed inputs a[4r .. 4r+3], a[p] = x[rev(p)];
// span 2 and span 4 run inside each vector, the spans from 8 on between
// vectors r (lower) and r + s/8 (upper). Every twiddle product is the fused
// product, conjugate inverse; twiddle[0] and twiddle[N/4] are multiplied,
// never replaced by exact rotations. Where the vectors live while the stages
// run (registers or the work buffer) is the member's choice: Data offers
// get(r) and set(r, v).

// Straight-line code: every loop here has a bound known when compiled.
#define TESSEL_UNROLLED _Pragma("GCC unroll 16")

namespace tessel::amd64 {
namespace {

// Span 2: complex lanes (0, 1) and (2, 3) become (a + b, a - b).
inline F32x8 span2(F32x8 v) {
  const F32x8 a = permuteComplex<0b10100000>(v);  // lanes 0, 0, 2, 2
  const F32x8 b = permuteComplex<0b11110101>(v);  // lanes 1, 1, 3, 3
  return blend<0b11001100>(add(a, b), sub(a, b));
}

// Span 4: t = (lanes 2, 3) * w (w: the pair (twiddle[0], twiddle[N/4]) in both
// halves), then (p0 + t0, p1 + t1, p0 - t0, p1 - t1) with p = lanes 0, 1.
template <bool Forward>
inline F32x8 span4(F32x8 v, F32x8 w) {
  const F32x8 p = permuteHalves<0x00>(v, v);
  const F32x8 t = product<Forward>(permuteHalves<0x11>(v, v), w);
  return blend<0xF0>(add(p, t), sub(p, t));
}

constexpr int bitReversed(int i, int n) {
  int r = 0;
  for (int bit = 1; bit < n; bit <<= 1, i >>= 1) r = (r << 1) | (i & 1);
  return r;
}

// (x[p], x[p + N/2], x[q], x[q + N/2]) with p = rev(4r), q = rev(4r + 2),
// each element loaded on its own.
template <int N>
inline F32x8 loadBitReversed(const Complex64* x, int r) {
  const int p = bitReversed(4 * r, N);
  const int q = bitReversed(4 * r + 2, N);
  return F32x8::combine(loadPair(x + p, x + p + N / 2), loadPair(x + q, x + q + N / 2));
}

template <int N>
struct InRegisters {
  F32x8 v[N / 4];
  F32x8 get(int r) const { return v[r]; }
  void set(int r, F32x8 x) { v[r] = x; }
};

struct InWorkBuffer {
  Complex64* work;
  F32x8 get(int r) const { return F32x8::load(work + 4 * r); }
  void set(int r, F32x8 x) const { store(work + 4 * r, x); }
};

template <int N, bool Forward, typename Data>
inline void span4Stage(Data& data, const Complex64* tw) {
  const F32x8 w = F32x8::broadcastBlock(loadPair(tw, tw + N / 4));
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) data.set(r, span4<Forward>(data.get(r), w));
}

// The stage of span S (8 <= S <= N): for each j0 its twiddle vector
// (twiddle[(j0 + l) * N/S], l < 4; consecutive entries for S = N) is formed
// once and used for every pair at that j0. With Scaled, both outputs are
// multiplied by `scale` before they are stored.
template <int N, int S, bool Forward, bool Scaled = false, typename Data>
inline void spanStage(Data& data, const Complex64* tw, F32x8 scale = F32x8::zero()) {
  constexpr int kStep = N / S;
  TESSEL_UNROLLED
  for (int j0 = 0; j0 < S / 2; j0 += 4) {
    const F32x8 w = S == N ? F32x8::load(tw + j0)
                           : F32x8::combine(loadPair(tw + j0 * kStep, tw + (j0 + 1) * kStep),
                                            loadPair(tw + (j0 + 2) * kStep, tw + (j0 + 3) * kStep));
    TESSEL_UNROLLED
    for (int b = 0; b < N; b += S) {
      const int lower = (b + j0) / 4;
      const int upper = lower + S / 8;
      const F32x8 low = data.get(lower);
      const F32x8 t = product<Forward>(data.get(upper), w);
      F32x8 up = sub(low, t);
      F32x8 down = add(low, t);
      if constexpr (Scaled) {
        up = mul(up, scale);
        down = mul(down, scale);
      }
      data.set(upper, up);
      data.set(lower, down);
    }
  }
}

// Spans 8 .. N in order.
template <int N, bool Forward, typename Data>
inline void spansFrom8(Data& data, const Complex64* tw) {
  spanStage<N, 8, Forward>(data, tw);
  spanStage<N, 16, Forward>(data, tw);
  if constexpr (N >= 32) spanStage<N, 32, Forward>(data, tw);
  if constexpr (N >= 64) spanStage<N, 64, Forward>(data, tw);
}

// Vector r of data from the bit-reversed loads, span 2 done.
template <int N, typename Data>
inline void loadSpan2(Data& data, const Complex64* x) {
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) data.set(r, span2(loadBitReversed<N>(x, r)));
}

// 16 points: all four vectors stay in registers through the four stages; the
// results go straight to dst (all input is read first), scratch is never
// touched.
//
// 32 points: the eight vectors stay in registers through the five stages;
// the span-32 results go to the work buffer (dst, or scratch when in place).
// The forward copies them to dst when the work buffer is scratch; the
// inverse reads all 32 back, scales them and writes them to dst in either
// case.
//
// 64 points: the sixteen vectors go to the work buffer after span 2; every
// later stage reads each pair from it and writes both back. The inverse
// scales both outputs of every span-64 butterfly before they are written. The
// work buffer is copied to dst when it is scratch.
template <bool Forward, int N>
bool radix2Codelet(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, N)) return false;
  const Complex64* tw = twiddle.data();
  if constexpr (N == 16) {
    InRegisters<N> data;
    loadSpan2<N>(data, src.data());
    span4Stage<N, Forward>(data, tw);
    spansFrom8<N, Forward>(data, tw);
    TESSEL_UNROLLED
    for (int r = 0; r < N / 4; ++r) {
      F32x8 out = data.get(r);
      if constexpr (!Forward) out = mul(out, F32x8::broadcast(sixteenth32));
      store(dst.data() + 4 * r, out);
    }
  } else if constexpr (N == 32) {
    Complex64* work = workBuffer(dst, src, scratch).data();
    InRegisters<N> data;
    loadSpan2<N>(data, src.data());
    span4Stage<N, Forward>(data, tw);
    spansFrom8<N, Forward>(data, tw);
    TESSEL_UNROLLED
    for (int r = 0; r < N / 4; ++r) store(work + 4 * r, data.get(r));
    if constexpr (Forward) {
      if (work != dst.data()) {
        TESSEL_UNROLLED
        for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, F32x8::load(work + 4 * r));
      }
    } else {
      const F32x8 scale = F32x8::broadcast(thirtySecond32);
      TESSEL_UNROLLED
      for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, mul(F32x8::load(work + 4 * r), scale));
    }
  } else {
    static_assert(N == 64);
    InWorkBuffer data{workBuffer(dst, src, scratch).data()};
    loadSpan2<N>(data, src.data());
    span4Stage<N, Forward>(data, tw);
    spanStage<N, 8, Forward>(data, tw);
    spanStage<N, 16, Forward>(data, tw);
    spanStage<N, 32, Forward>(data, tw);
    if constexpr (Forward) {
      spanStage<N, 64, Forward>(data, tw);
    } else {
      spanStage<N, 64, Forward, true>(data, tw, F32x8::broadcast(sixtyFourth32));
    }
    if (data.work != dst.data()) {
      TESSEL_UNROLLED
      for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, data.get(r));
    }
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
