#pragma once
// Small operations the fixed-size AVX2 codelets share, on top of the vector
// layer (vec_avx2.h, complex_ops.h). Include inside the "avx2,fma" region
// after those headers.
//
//   Direction<Forward, V>  sign masks built at run time from signbit32 /
//                        signbit64: rotate(x, turn) is -i*x forward and +i*x
//                        inverse; negIm flips the imaginary signs.
//   product<Forward>(x, w)   fused product forward, its conjugate form inverse
//   conjugate(w, d)      w with its imaginary parts negated (sign bit flipped)
//   loadPair(p, q)       F32x4 (*p, *q)
//   storeHigh(p, a)      the upper element of an F32x4
//   radix4Products       the last 8-point radix-4 stage's products
//   combineAndStore      the last stage of an 8-point member, stored

namespace tessel::amd64 {
namespace {

// Sign bits in the imaginary slots (rotate() then gives -i*x) and in the real
// slots (+i*x), from the lone sign bit blended with zero.
inline F32x4 negImag32() { return blend<0b1010>(F32x4::zero(), F32x4::broadcast(signbit32)); }
inline F32x4 negReal32() { return blend<0b0101>(F32x4::zero(), F32x4::broadcast(signbit32)); }
inline F64x2 negImag64() { return blend<0b10>(F64x2::zero(), F64x2::broadcast(signbit64)); }
inline F64x2 negReal64() { return blend<0b01>(F64x2::zero(), F64x2::broadcast(signbit64)); }

// The masks of one direction at one width: forward rotates by -i where an
// algorithm says s = -i, inverse by +i.
template <bool Forward, typename V>
struct Direction;
template <bool Forward>
struct Direction<Forward, F32x4> {
  F32x4 turn = Forward ? negImag32() : negReal32();
  F32x4 negIm = negImag32();
};
template <bool Forward>
struct Direction<Forward, F64x2> {
  F64x2 turn = Forward ? negImag64() : negReal64();
  F64x2 negIm = negImag64();
};

// The radix-4 butterfly of one vector per element, s = -i forward, +i
// inverse (exact): (a0 + a2) +- (a1 + a3), (a0 - a2) +- s*(a1 - a3).
template <bool Forward, typename V>
inline void radix4(V (&a)[4], const Direction<Forward, V>& d) {
  const V s = add(a[0], a[2]);
  const V m = sub(a[0], a[2]);
  const V s2 = add(a[1], a[3]);
  const V r = rotate(sub(a[1], a[3]), d.turn);
  a[0] = add(s, s2);
  a[1] = add(m, r);
  a[2] = sub(s, s2);
  a[3] = sub(m, r);
}

template <bool Forward, typename V>
inline V product(V x, V w) {
  return Forward ? fusedProduct(x, split(w)) : fusedProductConj(x, split(w));
}

template <bool Forward, typename V>
inline V conjugate(V w, const Direction<Forward, V>& d) {
  return xorBits(w, d.negIm);
}

inline F32x4 loadPair(const Complex64* p, const Complex64* q) { return unpackLo(F32x4::loadOne(p), F32x4::loadOne(q)); }

inline void storeHigh(Complex64* p, F32x4 a) { storeOne(p, unpackHi(a, a)); }

// One element in a vector of one element (double) or of two (single, the
// upper one zero).
inline F32x4 loadElement(const Complex64* p) { return F32x4::loadOne(p); }
inline F64x2 loadElement(const Complex128* p) { return F64x2::load(p); }

// t_k = o_k * twiddle[k] of the 8-point radix-4 members: k = 0 not
// multiplied, 1 and 3 fused products, 2 the plain product; the inverse
// conjugates each entry before its product.
template <bool Forward, typename V, typename C>
inline void radix4Products(V (&t)[4], const V (&o)[4], const C* tw, const Direction<Forward, V>& d) {
  V w[4];
  for (int k = 1; k < 4; ++k) {
    w[k] = loadElement(tw + k);
    if constexpr (!Forward) w[k] = conjugate(w[k], d);
  }
  t[0] = o[0];
  t[1] = fusedProduct(o[1], split(w[1]));
  t[2] = plainProduct(o[2], split(w[2]));
  t[3] = fusedProduct(o[3], split(w[3]));
}

// X[k] = E_k + w^k O_k and X[k + 4] = E_k - w^k O_k, the inverse scaled by
// 1/8, stored to dst. Four elements per vector: every k a fused product with
// twiddle[k] (twiddle[0] included).
template <bool Forward>
inline void combineAndStore(Complex64* dst, F32x8 e, F32x8 o, const Complex64* tw) {
  const F32x8 t = product<Forward>(o, F32x8::load(tw));
  F32x8 lo = add(e, t);
  F32x8 hi = sub(e, t);
  if constexpr (!Forward) {
    const F32x8 scale = F32x8::broadcast(eighth32);
    lo = mul(lo, scale);
    hi = mul(hi, scale);
  }
  store(dst, lo);
  store(dst + 4, hi);
}

// One element per vector: k = 0 not multiplied, the others fused products
// with twiddle[k].
template <bool Forward>
inline void combineAndStore(Complex128* dst, const F64x2 (&e)[4], const F64x2 (&o)[4], const Complex128* tw) {
  F64x2 out[8];
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  for (int k = 1; k < 4; ++k) {
    const F64x2 t = product<Forward>(o[k], F64x2::load(tw + k));
    out[k] = add(e[k], t);
    out[k + 4] = sub(e[k], t);
  }
  if constexpr (!Forward) {
    for (F64x2& v : out) v = mul(v, F64x2::broadcast(eighth64));
  }
  for (int k = 0; k < 8; ++k) store(dst + k, out[k]);
}

}  // namespace
}  // namespace tessel::amd64
