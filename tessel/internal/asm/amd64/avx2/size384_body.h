#pragma once
// The 384-point helper kernels written once for F32x8 (four elements per
// step) and F64x4 (two). Include inside the "avx2,fma" region, after
// vec_prelude.h.
//
// The radix-3 butterfly and the twiddle products of a column are written
// once; the separate helper kernels and the codelet's two passes (butterflies
// then twiddles on the way in, conjugate twiddles, butterflies and 1/3 on the
// way out) run the same operations on each element in the same order, so the
// passes give the bits of the separate steps.

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

constexpr std::uint32_t kSqrt3Half32 = 0x3F5DB3D7u;
constexpr std::uint64_t kSqrt3Half64 = 0x3FEBB67AE8584CAAu;
constexpr float r3Half384 = -0.5f;
alignas(32) constexpr std::uint32_t r3Sqrt3Half384[8] = {kSqrt3Half32, kSqrt3Half32, kSqrt3Half32, kSqrt3Half32,
                                                         kSqrt3Half32, kSqrt3Half32, kSqrt3Half32, kSqrt3Half32};
alignas(32) constexpr std::uint64_t r3dSqrt3Half384[4] = {kSqrt3Half64, kSqrt3Half64, kSqrt3Half64, kSqrt3Half64};
alignas(32) constexpr std::uint32_t conjMask384[8] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(32) constexpr std::uint64_t conjMask384f64[4] = {0, kSign64, 0, kSign64};

constexpr int kRow384 = 128;

template <typename V>
struct Size384Lanes;
template <>
struct Size384Lanes<F32x8> {
  static F32x8 half() { return F32x8::broadcast(r3Half384); }
  static F32x8 sqrt3Half() { return F32x8::loadBits(r3Sqrt3Half384); }
  static F32x8 conjMask() { return F32x8::loadBits(conjMask384); }
  // The sign bit in the imaginary slots (the -i rotation) or the real ones.
  static F32x8 rotationMask(bool inverse) {
    const F32x8 sign = F32x8::broadcast(signbit32);
    return inverse ? blend<0x55>(F32x8::zero(), sign) : blend<0xAA>(F32x8::zero(), sign);
  }
  // twiddle[2j], twiddle[2j + 2], twiddle[2j + 4], twiddle[2j + 6], each its
  // own 64-bit load (no entry past the last one used is touched).
  static F32x8 everyOther(const Complex64* at) { return F32x8::fromElements(at, at + 2, at + 4, at + 6); }
  // Rows a, b, c of four elements to a0 b0 c0 a1 | b1 c1 a2 b2 | c2 a3 b3 c3:
  // each row's elements moved to the slots they take (VPERMPD), then blended.
  static void interleave(Complex64* out, F32x8 a, F32x8 b, F32x8 c) {
    const F32x8 pa = permuteComplex<0x6C>(a);  // a0 a3 a2 a1
    const F32x8 pb = permuteComplex<0xB1>(b);  // b1 b0 b3 b2
    const F32x8 pc = permuteComplex<0xC6>(c);  // c2 c1 c0 c3
    store(out, blend<0x30>(blend<0x0C>(pa, pb), pc));
    store(out + 4, blend<0x30>(blend<0x0C>(pb, pc), pa));
    store(out + 8, blend<0x30>(blend<0x0C>(pc, pa), pb));
  }
  // The inverse of interleave: twelve elements x0 .. x11 to the rows
  // x0 x3 x6 x9, x1 x4 x7 x10, x2 x5 x8 x11.
  static void deinterleave(const Complex64* in, F32x8& a, F32x8& b, F32x8& c) {
    const F32x8 in0 = F32x8::load(in), in1 = F32x8::load(in + 4), in2 = F32x8::load(in + 8);
    a = permuteComplex<0x6C>(blend<0x30>(blend<0x0C>(in0, in2), in1));
    b = permuteComplex<0xB1>(blend<0x30>(blend<0x0C>(in1, in0), in2));
    c = permuteComplex<0xC6>(blend<0x30>(blend<0x0C>(in2, in1), in0));
  }
};
template <>
struct Size384Lanes<F64x4> {
  static F64x4 half() { return F64x4::broadcast(-0.5); }
  static F64x4 sqrt3Half() { return F64x4::loadBits(r3dSqrt3Half384); }
  static F64x4 conjMask() { return F64x4::loadBits(conjMask384f64); }
  static F64x4 rotationMask(bool inverse) {
    const F64x4 sign = F64x4::broadcast(signbit64);
    return inverse ? blend<0x5>(F64x4::zero(), sign) : blend<0xA>(F64x4::zero(), sign);
  }
  static F64x4 everyOther(const Complex128* at) { return F64x4::combine(F64x2::load(at), F64x2::load(at + 2)); }
  // Rows a, b, c of two elements to a0 b0 | c0 a1 | b1 c1.
  static void interleave(Complex128* out, F64x4 a, F64x4 b, F64x4 c) {
    store(out, permuteHalves<0x20>(a, b));
    store(out + 2, permuteHalves<0x30>(c, a));
    store(out + 4, permuteHalves<0x31>(b, c));
  }
  static void deinterleave(const Complex128* in, F64x4& a, F64x4& b, F64x4& c) {
    const F64x4 in0 = F64x4::load(in), in1 = F64x4::load(in + 2), in2 = F64x4::load(in + 4);
    a = permuteHalves<0x30>(in0, in1);
    b = permuteHalves<0x21>(in0, in2);
    c = permuteHalves<0x30>(in1, in2);
  }
};

// t1 = x1 + x2, t2 = x1 - x2; x0 + t1; h = x0 + t1*(-0.5); u = (s*t2)*(sqrt(3)/2)
// with s the exact rotation; h + u and h - u.
template <typename V>
struct Radix3Butterfly384 {
  V half, sqrt3Half, rotation;

  explicit Radix3Butterfly384(bool inverse)
      : half(Size384Lanes<V>::half()),
        sqrt3Half(Size384Lanes<V>::sqrt3Half()),
        rotation(Size384Lanes<V>::rotationMask(inverse)) {}

  void operator()(V& x0, V& x1, V& x2) const {
    const V t1 = add(x1, x2);
    const V t2 = sub(x1, x2);
    const V y0 = add(x0, t1);
    const V h = add(x0, mul(t1, half));
    const V u = mul(rotate(t2, rotation), sqrt3Half);
    x0 = y0;
    x1 = add(h, u);
    x2 = sub(h, u);
  }
};

// Column j's rows 1 and 2 times twiddle[j] and twiddle[2j] (conjugated by the
// mask, or unchanged by a zero one), the twiddle the exchanged value.
template <typename V, typename C>
struct Twiddles384 {
  const C* twiddle;
  V conj;

  void operator()(int j, V& x1, V& x2) const {
    const V w1 = xorBits(V::load(twiddle + j), conj);
    const V w2 = xorBits(Size384Lanes<V>::everyOther(twiddle + 2 * j), conj);
    x1 = fusedProduct(w1, split(x1));
    x2 = fusedProduct(w2, split(x2));
  }
};

// Entries 0 to 254 are read: the callers check the length.
template <typename V, typename C>
Twiddles384<V, C> twiddles384(std::span<const C> twiddle, bool conjugate) {
  return {twiddle.data(), conjugate ? Size384Lanes<V>::conjMask() : V::zero()};
}

template <typename V, typename C>
void radix3Butterflies384(std::span<C> data, bool inverse) {
  if (data.size() < 384) return;
  const Radix3Butterfly384<V> butterfly(inverse);
  C* d = data.data();
  for (int j = 0; j < kRow384; j += V::kComplex) {
    V x0 = V::load(d + j), x1 = V::load(d + j + kRow384), x2 = V::load(d + j + 2 * kRow384);
    butterfly(x0, x1, x2);
    store(d + j, x0);
    store(d + j + kRow384, x1);
    store(d + j + 2 * kRow384, x2);
  }
  clearUpperState();
}

template <typename V, typename C>
void applyTwiddle384(std::span<C> data, std::span<const C> twiddle, bool conjugate) {
  if (data.size() < 384) return;
  const Twiddles384<V, C> twiddles = twiddles384<V>(twiddle, conjugate);
  C* d = data.data();
  for (int j = 0; j < kRow384; j += V::kComplex) {
    V x1 = V::load(d + kRow384 + j), x2 = V::load(d + 2 * kRow384 + j);
    twiddles(j, x1, x2);
    store(d + kRow384 + j, x1);
    store(d + 2 * kRow384 + j, x2);
  }
  clearUpperState();
}

// The codelet's way in: forward butterflies of src's columns, then the
// twiddles, into work (which may be src).
template <typename V, typename C>
void forwardFront384(std::span<C> workView, std::span<const C> srcView, std::span<const C> twiddle) {
  if (workView.size() < 384 || srcView.size() < 384) return;
  C* work = workView.data();
  const C* src = srcView.data();
  const Radix3Butterfly384<V> butterfly(false);
  const Twiddles384<V, C> twiddles = twiddles384<V>(twiddle, false);
  for (int j = 0; j < kRow384; j += V::kComplex) {
    V x0 = V::load(src + j), x1 = V::load(src + j + kRow384), x2 = V::load(src + j + 2 * kRow384);
    butterfly(x0, x1, x2);
    twiddles(j, x1, x2);
    store(work + j, x0);
    store(work + j + kRow384, x1);
    store(work + j + 2 * kRow384, x2);
  }
  clearUpperState();
}

// The codelet's way out: conjugate twiddles, inverse butterflies, each part
// times third, from work into dst (which may be work).
template <typename V, typename C>
void inverseBack384(std::span<C> dstView, std::span<const C> workView, std::span<const C> twiddle,
                    typename V::Real third) {
  if (dstView.size() < 384 || workView.size() < 384) return;
  C* dst = dstView.data();
  const C* work = workView.data();
  const Radix3Butterfly384<V> butterfly(true);
  const Twiddles384<V, C> twiddles = twiddles384<V>(twiddle, true);
  const V scale = V::broadcast(third);
  for (int j = 0; j < kRow384; j += V::kComplex) {
    V x0 = V::load(work + j), x1 = V::load(work + j + kRow384), x2 = V::load(work + j + 2 * kRow384);
    twiddles(j, x1, x2);
    butterfly(x0, x1, x2);
    store(dst + j, mul(x0, scale));
    store(dst + j + kRow384, mul(x1, scale));
    store(dst + j + 2 * kRow384, mul(x2, scale));
  }
  clearUpperState();
}

// dst[3j + r] = rows[128r + j]; dst and rows distinct.
template <typename V, typename C>
void interleave384(std::span<C> dstView, std::span<const C> rowsView) {
  if (dstView.size() < 384 || rowsView.size() < 384) return;
  C* dst = dstView.data();
  const C* rows = rowsView.data();
  for (int j = 0; j < kRow384; j += V::kComplex) {
    Size384Lanes<V>::interleave(dst + 3 * j, V::load(rows + j), V::load(rows + kRow384 + j),
                                V::load(rows + 2 * kRow384 + j));
  }
  clearUpperState();
}

// rows[128r + j] = src[3j + r]; rows and src distinct.
template <typename V, typename C>
void deinterleave384(std::span<C> rowsView, std::span<const C> srcView) {
  if (rowsView.size() < 384 || srcView.size() < 384) return;
  C* rows = rowsView.data();
  const C* src = srcView.data();
  for (int j = 0; j < kRow384; j += V::kComplex) {
    V a, b, c;
    Size384Lanes<V>::deinterleave(src + 3 * j, a, b, c);
    store(rows + j, a);
    store(rows + kRow384 + j, b);
    store(rows + 2 * kRow384 + j, c);
  }
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
