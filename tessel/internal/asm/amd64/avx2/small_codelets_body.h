#pragma once
// The AVX2 codelets of 4 and 8 points, one body per member. The single- and
// double-precision 8-point members of one strategy take their input, their
// products and their memory in other ways (the differences show in the
// bits), so each precision has its own body. Include inside the "avx2,fma"
// region after vec_avx2.h, complex_ops.h and codelet_ops.h.

namespace tessel::amd64 {
namespace {

// Nothing fused (the 4-point pair needs AVX2 alone). All four inputs are
// read before the one store, so dst may be src; the twiddle table is not read
// and scratch never touched.
template <bool Forward>
bool size4Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  const Direction<Forward, F32x4> d;
  const F32x8 x = F32x8::load(src.data());
  const F32x4 ab = add(lowHalf(x), highHalf(x));     // (x0 + x2, x1 + x3)
  const F32x4 cd = sub(lowHalf(x), highHalf(x));     // (x0 - x2, x1 - x3)
  const F32x4 u = unpackLo(ab, cd);                  // (a, c)
  const F32x4 v = unpackHi(ab, rotate(cd, d.turn));  // (b, s*d)
  F32x8 out = F32x8::combine(add(u, v), sub(u, v));  // X0, X1 | X2, X3
  if constexpr (!Forward) out = mul(out, F32x8::broadcast(quarter32));
  store(dst.data(), out);
  clearUpperState();
  return true;
}

// Bit-reversed loads, the radix-2 scheme of radix2_body.h at 8 points, in
// registers only: every input is read before the first store. The quarter
// turn is a product with twiddle[2] (twiddle[0] multiplies too).
template <bool Forward>
bool size8Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Complex64* x = src.data();
  const Complex64* tw = twiddle.data();
  const F32x8 even = F32x8::combine(loadPair(x + 0, x + 4), loadPair(x + 2, x + 6));
  const F32x8 odd = F32x8::combine(loadPair(x + 1, x + 5), loadPair(x + 3, x + 7));
  const F32x8 quarter = F32x8::broadcastBlock(loadPair(tw + 0, tw + 2));
  const F32x8 e = span4<Forward>(span2(even), quarter);  // E0..E3
  const F32x8 o = span4<Forward>(span2(odd), quarter);   // O0..O3
  combineAndStore<Forward>(dst.data(), e, o, tw);
  clearUpperState();
  return true;
}

// Registers only, one element per vector: every input is read before the
// first store. The quarter turns are products with twiddle[2]; k = 0 of the
// last stage is not multiplied.
template <bool Forward>
bool size8Radix2(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Complex128* x = src.data();
  const Complex128* tw = twiddle.data();
  const F64x2 x0 = F64x2::load(x + 0), x4 = F64x2::load(x + 4), x2 = F64x2::load(x + 2), x6 = F64x2::load(x + 6);
  const F64x2 x1 = F64x2::load(x + 1), x5 = F64x2::load(x + 5), x3 = F64x2::load(x + 3), x7 = F64x2::load(x + 7);
  const F64x2 s04 = add(x0, x4), d04 = sub(x0, x4), s26 = add(x2, x6), d26 = sub(x2, x6);
  const F64x2 s15 = add(x1, x5), d15 = sub(x1, x5), s37 = add(x3, x7), d37 = sub(x3, x7);

  const F64x2 w2 = F64x2::load(tw + 2);
  const F64x2 te = product<Forward>(d26, w2);
  const F64x2 to = product<Forward>(d37, w2);
  const F64x2 e[4] = {add(s04, s26), add(d04, te), sub(s04, s26), sub(d04, te)};
  const F64x2 o[4] = {add(s15, s37), add(d15, to), sub(s15, s37), sub(d15, to)};
  combineAndStore<Forward>(dst.data(), e, o, tw);
  clearUpperState();
  return true;
}

// Through the work buffer (dst, or scratch when in place): the input copied
// there evens first and read back, one element per vector. The last stage
// multiplies twiddle[1] and twiddle[3] by fused products, twiddle[2] by the
// plain product; k = 0 is not multiplied. The inverse conjugates each entry
// before its product.
template <bool Forward>
bool size8Radix4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  Complex64* work = workBuffer(dst, src, scratch).data();
  const Complex64* tw = twiddle.data();
  constexpr int kEvensFirst[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  for (int i = 0; i < 8; ++i) storeOne(work + i, F32x4::loadOne(src.data() + kEvensFirst[i]));

  const Direction<Forward, F32x4> d;
  F32x4 e[4], o[4];
  for (int i = 0; i < 4; ++i) {
    e[i] = F32x4::loadOne(work + i);
    o[i] = F32x4::loadOne(work + 4 + i);
  }
  radix4<Forward>(e, d);
  radix4<Forward>(o, d);
  F32x4 t[4];
  radix4Products(t, o, tw, d);
  F32x4 out[8];
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  for (int k = 1; k < 4; ++k) {
    out[k] = add(e[k], t[k]);
    out[k + 4] = sub(e[k], t[k]);
  }
  if constexpr (!Forward) {
    for (F32x4& v : out) v = mul(v, F32x4::broadcast(eighth32));
  }
  for (int k = 0; k < 8; ++k) storeOne(work + k, out[k]);
  if (work != dst.data()) {
    for (int k = 0; k < 8; ++k) storeOne(dst.data() + k, F32x4::loadOne(work + k));
  }
  clearUpperState();
  return true;
}

// Evens and odds straight from src; the results go pair by pair to the work
// buffer (dst, or scratch when in place, then copied). Products as in the
// single-precision member.
template <bool Forward>
bool size8Radix4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  Complex128* work = workBuffer(dst, src, scratch).data();
  const Complex128* x = src.data();
  const Direction<Forward, F64x2> d;
  F64x2 e[4] = {F64x2::load(x + 0), F64x2::load(x + 2), F64x2::load(x + 4), F64x2::load(x + 6)};
  F64x2 o[4] = {F64x2::load(x + 1), F64x2::load(x + 3), F64x2::load(x + 5), F64x2::load(x + 7)};
  radix4<Forward>(e, d);
  radix4<Forward>(o, d);
  F64x2 t[4];
  radix4Products(t, o, twiddle.data(), d);
  const F64x2 scale = F64x2::broadcast(eighth64);
  for (int k = 0; k < 4; ++k) {
    F64x2 lo = k == 0 ? add(e[0], o[0]) : add(e[k], t[k]);
    F64x2 hi = k == 0 ? sub(e[0], o[0]) : sub(e[k], t[k]);
    if constexpr (!Forward) {
      lo = mul(lo, scale);
      hi = mul(hi, scale);
    }
    store(work + k, lo);
    store(work + k + 4, hi);
  }
  if (work != dst.data()) {
    for (int k = 0; k < 8; ++k) store(dst.data() + k, F64x2::load(work + k));
  }
  clearUpperState();
  return true;
}

// Registers only, natural-order loads; the quarter turns are exact
// rotations, the last stage fused products with twiddle[0..3] (twiddle[0]
// included).
template <bool Forward>
bool size8Radix8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Direction<Forward, F32x4> d;
  const F32x8 lo = F32x8::load(src.data());        // x0..x3
  const F32x8 hi = F32x8::load(src.data() + 4);    // x4..x7
  const F32x8 s = add(lo, hi);                     // x_k + x_k+4
  const F32x8 m = sub(lo, hi);                     // x_k - x_k+4
  const F32x4 eo0 = add(lowHalf(s), highHalf(s));  // E0, O0
  const F32x4 eo2 = sub(lowHalf(s), highHalf(s));  // E2, O2
  const F32x4 r = rotate(highHalf(m), d.turn);
  const F32x4 eo1 = add(lowHalf(m), r);  // E1, O1
  const F32x4 eo3 = sub(lowHalf(m), r);  // E3, O3
  const F32x8 e = F32x8::combine(unpackLo(eo0, eo1), unpackLo(eo2, eo3));
  const F32x8 o = F32x8::combine(unpackHi(eo0, eo1), unpackHi(eo2, eo3));
  combineAndStore<Forward>(dst.data(), e, o, twiddle.data());
  clearUpperState();
  return true;
}

// Registers only, one element per vector, natural-order loads; exact quarter
// turns; the last stage multiplies k = 1, 2, 3 only (fused). The result goes
// to dst directly: all input is read first.
template <bool Forward>
bool size8Radix8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Direction<Forward, F64x2> d;
  F64x2 x[8];
  for (int k = 0; k < 8; ++k) x[k] = F64x2::load(src.data() + k);
  F64x2 s[4], m[4];
  for (int k = 0; k < 4; ++k) {
    s[k] = add(x[k], x[k + 4]);
    m[k] = sub(x[k], x[k + 4]);
  }
  const F64x2 re = rotate(m[2], d.turn);
  const F64x2 ro = rotate(m[3], d.turn);
  const F64x2 e[4] = {add(s[0], s[2]), add(m[0], re), sub(s[0], s[2]), sub(m[0], re)};
  const F64x2 o[4] = {add(s[1], s[3]), add(m[1], ro), sub(s[1], s[3]), sub(m[1], ro)};
  combineAndStore<Forward>(dst.data(), e, o, twiddle.data());
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
