#pragma once
// The generic radix-4 transform, written once for the single-precision
// (F32x8: four complex values per vector) and the double-precision (F64x4:
// two) AVX2 kernels. Include inside an "avx2,fma" region, after vec_prelude.h.
//
// The numbers: every butterfly is a0 = x0 + x2, a1 = x0 - x2, a2 = x1 + x3,
// a3 = x1 - x3, y0 = a0 + a2, y2 = a0 - a2, y1 = a1 + s*a3, y3 = a1 + (-s)*a3
// with s = -i forward, +i inverse, both exact rotations; every twiddle product
// is the fused product; the scale multiplies the first stage's outputs. The
// prepared table is direction-specific, so no twiddle is conjugated here.
// The precisions differ only in how the first stage loads its groups; both
// run the span-16 stage as a pass of its own with its twelve twiddles held in
// registers (double precision in two passes of one column each); the numbers
// are the general loop's either way.

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

alignas(32) constexpr std::uint32_t r4NegOdd[8] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(32) constexpr std::uint32_t r4NegEven[8] = {kSign32, 0, kSign32, 0, kSign32, 0, kSign32, 0};
alignas(32) constexpr std::uint64_t r4dNegOdd[4] = {0, kSign64, 0, kSign64};
alignas(32) constexpr std::uint64_t r4dNegEven[4] = {kSign64, 0, kSign64, 0};

template <typename V>
struct Radix4Masks;
template <>
struct Radix4Masks<F32x8> {
  static F32x8 negOdd() { return F32x8::loadBits(r4NegOdd); }
  static F32x8 negEven() { return F32x8::loadBits(r4NegEven); }
};
template <>
struct Radix4Masks<F64x4> {
  static F64x4 negOdd() { return F64x4::loadBits(r4dNegOdd); }
  static F64x4 negEven() { return F64x4::loadBits(r4dNegEven); }
};

template <typename V>
struct Radix4Butterfly {
  V rotateS;     // the mask that makes rotate() multiply by s
  V rotateNegS;  // and by -s

  void operator()(V& x0, V& x1, V& x2, V& x3) const {
    const V a0 = add(x0, x2);
    const V a1 = sub(x0, x2);
    const V a2 = add(x1, x3);
    const V a3 = sub(x1, x3);
    x0 = add(a0, a2);
    x2 = sub(a0, a2);
    x1 = add(a1, rotate(a3, rotateS));
    x3 = add(a1, rotate(a3, rotateNegS));
  }
};

// First stage, single precision: four groups per step, each x_k the four
// groups' elements by four 64-bit loads (a gather's value; the gather
// instruction is slower on the processors measured), the four groups'
// outputs transposed so each group's four are stored together.
inline void radix4FirstStage(F32x8*, std::span<const Complex64> src, Complex64* work,
                             std::span<const std::int32_t> groupIndex, const Radix4Butterfly<F32x8>& butterfly,
                             F32x8 scale) {
  const std::int64_t n = length(src);
  const std::int64_t quarter = n / 4;
  for (std::int64_t g = 0; g < quarter; g += 4) {
    const std::int32_t* p = groupIndex.data() + g;
    const Complex64* a = src.data() + p[0];
    const Complex64* b = src.data() + p[1];
    const Complex64* c = src.data() + p[2];
    const Complex64* d = src.data() + p[3];
    F32x8 x0 = F32x8::fromElements(a, b, c, d);
    F32x8 x1 = F32x8::fromElements(a + quarter, b + quarter, c + quarter, d + quarter);
    F32x8 x2 = F32x8::fromElements(a + 2 * quarter, b + 2 * quarter, c + 2 * quarter, d + 2 * quarter);
    F32x8 x3 = F32x8::fromElements(a + 3 * quarter, b + 3 * quarter, c + 3 * quarter, d + 3 * quarter);
    butterfly(x0, x1, x2, x3);
    x0 = mul(x0, scale);
    x1 = mul(x1, scale);
    x2 = mul(x2, scale);
    x3 = mul(x3, scale);
    const F32x8 t0 = unpackLo(x0, x1);  // groups 0 and 2: y0, y1
    const F32x8 t1 = unpackHi(x0, x1);  // groups 1 and 3: y0, y1
    const F32x8 t2 = unpackLo(x2, x3);  // groups 0 and 2: y2, y3
    const F32x8 t3 = unpackHi(x2, x3);  // groups 1 and 3: y2, y3
    Complex64* out = work + 4 * g;
    store(out, permuteHalves<0x20>(t0, t2));
    store(out + 4, permuteHalves<0x20>(t1, t3));
    store(out + 8, permuteHalves<0x31>(t0, t2));
    store(out + 12, permuteHalves<0x31>(t1, t3));
  }
}

// First stage, double precision: two groups per step, indices read one by
// one, every element one 16-byte load.
inline void radix4FirstStage(F64x4*, std::span<const Complex128> src, Complex128* work,
                             std::span<const std::int32_t> groupIndex, const Radix4Butterfly<F64x4>& butterfly,
                             F64x4 scale) {
  const std::int64_t n = length(src);
  const std::int64_t quarter = n / 4;
  for (std::int64_t g = 0; g < quarter; g += 2) {
    const Complex128* a = src.data() + groupIndex[static_cast<std::size_t>(g)];
    const Complex128* b = src.data() + groupIndex[static_cast<std::size_t>(g + 1)];
    F64x4 x0 = F64x4::combine(F64x2::load(a), F64x2::load(b));
    F64x4 x1 = F64x4::combine(F64x2::load(a + quarter), F64x2::load(b + quarter));
    F64x4 x2 = F64x4::combine(F64x2::load(a + 2 * quarter), F64x2::load(b + 2 * quarter));
    F64x4 x3 = F64x4::combine(F64x2::load(a + 3 * quarter), F64x2::load(b + 3 * quarter));
    butterfly(x0, x1, x2, x3);
    x0 = mul(x0, scale);
    x1 = mul(x1, scale);
    x2 = mul(x2, scale);
    x3 = mul(x3, scale);
    Complex128* out = work + 4 * g;
    store(out, permuteHalves<0x20>(x0, x1));
    store(out + 2, permuteHalves<0x20>(x2, x3));
    store(out + 4, permuteHalves<0x31>(x0, x1));
    store(out + 6, permuteHalves<0x31>(x2, x3));
  }
}

// One butterfly column of a radix-4 stage: x_k = work[k*e]*tw[(k-1)*e] for
// k = 1..3 (tw already at the column), read but not yet stored.
template <typename V, typename C>
struct StageColumn {
  V x0, x1, x2, x3;

  StageColumn(const C* column, std::int64_t e, const C* tw)
      : x0(V::load(column)),
        x1(fusedProduct(V::load(column + e), split(V::load(tw)))),
        x2(fusedProduct(V::load(column + 2 * e), split(V::load(tw + e)))),
        x3(fusedProduct(V::load(column + 3 * e), split(V::load(tw + 2 * e)))) {}
};

template <typename V, typename C>
bool radix4Kernel(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                  std::span<const std::int32_t> groupIndex, std::int64_t c, bool inverse, bool fused,
                  typename V::Real scale) {
  constexpr std::int64_t K = V::kComplex;
  if (!acceptsGeneric(dst, src, twiddle, scratch, groupIndex, GenericShape{16, 4, 4})) {
    clearUpperState();
    return false;
  }
  const std::int64_t n = length(src);
  C* work = workBuffer(dst, src, scratch).data();
  const C* tw = twiddle.data();

  const V negOdd = Radix4Masks<V>::negOdd();
  const V negEven = Radix4Masks<V>::negEven();
  const Radix4Butterfly<V> butterfly{inverse ? negEven : negOdd, inverse ? negOdd : negEven};

  radix4FirstStage(static_cast<V*>(nullptr), src, work, groupIndex, butterfly, V::broadcast(scale));

  // Span 16: the stage's twelve twiddles held in registers, one column of
  // K elements of every block per pass (one pass in single precision, two in
  // double); each column's numbers are the general loop's. Double precision
  // at 32 points fused runs it in the general loop, joined to the radix-2
  // stage.
  std::int64_t d = 16;
  if (K == 4 || !(fused && n == 32)) {
    for (std::int64_t j = 0; j < 4; j += K) {
      const Split<V> w1 = split(V::load(tw + j));
      const Split<V> w2 = split(V::load(tw + 4 + j));
      const Split<V> w3 = split(V::load(tw + 8 + j));
      for (std::int64_t b = 0; b < n; b += 16) {
        C* column = work + b + j;
        V x0 = V::load(column);
        V x1 = fusedProduct(V::load(column + 4), w1);
        V x2 = fusedProduct(V::load(column + 8), w2);
        V x3 = fusedProduct(V::load(column + 12), w3);
        butterfly(x0, x1, x2, x3);
        store(column, x0);
        store(column + 4, x1);
        store(column + 8, x2);
        store(column + 12, x3);
      }
    }
    d = 64;
  }

  const bool fuseLastStage = fused && c == n / 2;
  bool radix2Done = false;
  for (; d <= c; d *= 4) {
    const std::int64_t e = d / 4;
    const C* stageTw = tw + (e - 4);
    if (fuseLastStage && d == c) {
      // The last radix-4 stage of both halves and the radix-2 stage in one pass.
      const C* radix2Tw = tw + (c - 4);
      for (std::int64_t j = 0; j < e; j += K) {
        StageColumn<V, C> lo(work + j, e, stageTw + j);
        StageColumn<V, C> hi(work + c + j, e, stageTw + j);
        butterfly(lo.x0, lo.x1, lo.x2, lo.x3);
        butterfly(hi.x0, hi.x1, hi.x2, hi.x3);
        const V y[4] = {lo.x0, lo.x1, lo.x2, lo.x3};
        const V yHi[4] = {hi.x0, hi.x1, hi.x2, hi.x3};
        for (std::int64_t k = 0; k < 4; ++k) {
          const std::int64_t at = j + k * e;
          const V u = fusedProduct(yHi[k], split(V::load(radix2Tw + at)));
          store(work + at, add(y[k], u));
          store(work + c + at, sub(y[k], u));
        }
      }
      radix2Done = true;
      break;
    }
    for (std::int64_t b = 0; b < n; b += d) {
      for (std::int64_t j = 0; j < e; j += K) {
        C* column = work + b + j;
        StageColumn<V, C> x(column, e, stageTw + j);
        butterfly(x.x0, x.x1, x.x2, x.x3);
        store(column, x.x0);
        store(column + e, x.x1);
        store(column + 2 * e, x.x2);
        store(column + 3 * e, x.x3);
      }
    }
  }

  if (c == n / 2 && !radix2Done) {
    const C* radix2Tw = tw + (c - 4);
    for (std::int64_t j = 0; j < c; j += K) {
      const V x0 = V::load(work + j);
      const V u = fusedProduct(V::load(work + c + j), split(V::load(radix2Tw + j)));
      store(work + j, add(u, x0));
      store(work + c + j, sub(x0, u));
    }
  }

  if (work != dst.data()) {
    constexpr std::int64_t kPerStep = 2 * K;  // 64 bytes
    for (std::int64_t i = 0; i < n; i += kPerStep) {
      const V a = V::load(work + i);
      const V b = V::load(work + i + K);
      store(dst.data() + i, a);
      store(dst.data() + i + K, b);
    }
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
