#pragma once
// The SSE2 members that hold all their values in registers: the 4-point
// radix-4 pairs of both precisions and the double-precision 8-point radix-4
// and radix-8 pairs. Include inside the "sse2" region after
// vec_sse2.h.

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// Two values per vector: (x0, x1) and (x2, x3) give (e0, f0) and (e1, f1);
// X0 = e0 + f0, X1 = e1 + rho(f1), X2 = e0 - f0, X3 = e1 - rho(f1), all four
// inputs read before the first store.
template <bool Forward>
bool size4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
           std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  const F32x4 p0 = F32x4::load(src.data()), p1 = F32x4::load(src.data() + 2);
  const F32x4 e = add(p0, p1), f = sub(p0, p1);
  const F32x4 lo = unpackLo(e, f), hi = unpackHi(e, f);                           // (e0, e1), (f0, f1)
  const F32x4 h = shuffle<_MM_SHUFFLE(3, 2, 1, 0)>(hi, rho<F32x4, Forward>(hi));  // (f0, rho(f1))
  F32x4 x01 = add(lo, h), x23 = sub(lo, h);
  if constexpr (!Forward) {
    x01 = mul(x01, F32x4::broadcast(quarter32));
    x23 = mul(x23, F32x4::broadcast(quarter32));
  }
  store(dst.data(), x01);
  store(dst.data() + 2, x23);
  return true;
}

// One butterfly in registers, all four inputs read before the first store,
// the results (times 1/4 for the inverse) straight to dst.
template <bool Forward>
bool size4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
           std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  F64x2 y[4];
  for (int k = 0; k < 4; ++k) y[k] = loadElement(src.data() + k);
  radix4Butterfly<F64x2, Forward, Radix4Rotation::Mask>(y[0], y[1], y[2], y[3]);
  emitResults<F64x2, SmallOutput::Destination, !Forward>(y, dst.data(), src.data(), scratch.data(), quarter64);
  return true;
}

// Both 8-point pairs: the forward results through the member's output, the
// inverse's unscaled into scratch, then dst = scratch/8.
template <bool Forward, SmallOutput ForwardOut>
void emitEight(const F64x2 (&y)[8], std::span<Complex128> dst, std::span<const Complex128> src,
               std::span<Complex128> scratch) {
  constexpr SmallOutput out = Forward ? ForwardOut : SmallOutput::ScratchThenScaledCopy;
  emitResults<F64x2, out, !Forward>(y, dst.data(), src.data(), scratch.data(), eighth64);
}

// E and O: the 4-point butterflies of the even and the odd samples, then
// X[k] = E_k + twiddle[k]*O_k and X[k+4] = E_k - twiddle[k]*O_k, k = 0
// without a multiply, k = 2 multiplied like k = 1 and 3. All eight inputs
// are read before the first store; the forward results go through W.
template <bool Forward>
bool size8Radix4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  F64x2 e[4], o[4];
  for (int k = 0; k < 4; ++k) {
    e[k] = loadElement(src.data() + 2 * k);
    o[k] = loadElement(src.data() + 2 * k + 1);
  }
  radix4Butterfly<F64x2, Forward, Radix4Rotation::Mask>(e[0], e[1], e[2], e[3]);
  radix4Butterfly<F64x2, Forward, Radix4Rotation::Mask>(o[0], o[1], o[2], o[3]);
  F64x2 y[8];
  for (int k = 0; k < 4; ++k) {
    const F64x2 t = k == 0 ? o[0] : twiddleProduct<Forward>(o[k], twiddle.data() + k);
    y[k] = add(e[k], t);
    y[k + 4] = sub(e[k], t);
  }
  emitEight<Forward, SmallOutput::WorkBuffer>(y, dst, src, scratch);
  return true;
}

// a_k = x[k] + x[k+4], b_k = x[k] - x[k+4]; p, q from the a, r, s from the b
// with rho(b2), rho(b3); W8^0 = 1 is not multiplied and W8^2 = -i (forward)
// is the exact rotation, so only twiddle[1] and twiddle[3] are read. The
// forward results go straight to dst.
template <bool Forward>
bool size8Radix8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                 std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  F64x2 x[8];
  for (int k = 0; k < 8; ++k) x[k] = loadElement(src.data() + k);
  F64x2 a[4], b[4];
  for (int k = 0; k < 4; ++k) {
    a[k] = add(x[k], x[k + 4]);
    b[k] = sub(x[k], x[k + 4]);
  }
  const F64x2 p0 = add(a[0], a[2]), p1 = add(a[1], a[3]), q0 = sub(a[0], a[2]), q1 = sub(a[1], a[3]);
  const F64x2 rb2 = rho<F64x2, Forward>(b[2]), rb3 = rho<F64x2, Forward>(b[3]);
  const F64x2 r0 = add(b[0], rb2), r1 = add(b[1], rb3), s0 = sub(b[0], rb2), s1 = sub(b[1], rb3);
  const F64x2 t1 = twiddleProduct<Forward>(r1, twiddle.data() + 1);
  const F64x2 t2 = rho<F64x2, Forward>(q1);
  const F64x2 t3 = twiddleProduct<Forward>(s1, twiddle.data() + 3);
  const F64x2 y[8] = {add(p0, p1), add(r0, t1), add(q0, t2), add(s0, t3),
                      sub(p0, p1), sub(r0, t1), sub(q0, t2), sub(s0, t3)};
  emitEight<Forward, SmallOutput::Destination>(y, dst, src, scratch);
  return true;
}

}  // namespace
}  // namespace tessel::amd64
