#pragma once
// The SSE3 members that hold their values two per vector: the 8-point
// radix-8 and the 16-point radix-16 pairs. Include inside the "sse3" region
// after vec_sse3.h.

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// Two values per vector throughout: (a0, a1), (a2, a3) give (p0, p1) and
// (q0, q1); (b0, b1) with rho of (b2, b3) give (r0, r1) and (s0, s1). The
// products by (twiddle[0], twiddle[1]) against (p1, r1) and by
// (twiddle[2], twiddle[3]) against (q1, s1) are formed two at a time; all
// four twiddles are multiplied.
template <bool Forward>
bool size8Radix8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                 std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  const Complex64* x = src.data();
  const F32x4 x01 = F32x4::load(x), x23 = F32x4::load(x + 2), x45 = F32x4::load(x + 4), x67 = F32x4::load(x + 6);
  const F32x4 a01 = add(x01, x45), a23 = add(x23, x67), b01 = sub(x01, x45), b23 = sub(x23, x67);
  const F32x4 pp = add(a01, a23), qq = sub(a01, a23);
  const F32x4 rb23 = rho<F32x4, Forward>(b23);
  const F32x4 rr = add(b01, rb23), ss = sub(b01, rb23);
  const F32x4 pr0 = unpackLo(pp, rr), pr1 = unpackHi(pp, rr);  // (p0, r0), (p1, r1)
  const F32x4 qs0 = unpackLo(qq, ss), qs1 = unpackHi(qq, ss);  // (q0, s0), (q1, s1)
  F32x4 w01 = F32x4::load(twiddle.data()), w23 = F32x4::load(twiddle.data() + 2);
  if constexpr (!Forward) {
    w01 = xorBits(w01, SseMasks<F32x4>::negHi());
    w23 = xorBits(w23, SseMasks<F32x4>::negHi());
  }
  const F32x4 t01 = plainProduct(pr1, split(w01)), t23 = plainProduct(qs1, split(w23));
  F32x4 y[4] = {add(pr0, t01), add(qs0, t23), sub(pr0, t01), sub(qs0, t23)};  // X0 X1, X2 X3, X4 X5, X6 X7
  if constexpr (!Forward) {
    for (F32x4& v : y) v = mul(v, F32x4::broadcast(eighth32));
  }
  Complex64* work = workBuffer(dst, src, scratch).data();
  for (int k = 0; k < 4; ++k) store(work + 2 * k, y[k]);
  if (work != dst.data()) copyPass<F32x4>(dst.data(), work, 8);
  return true;
}

// n = a + 4b, k = u + 4v. Columns a = 0, 1 share one vector, a = 2, 3 the
// other: the first radix-4 pass gives Y(a, u), the twiddles W16^(a*u) from
// the table (u = 0 not multiplied, twiddle[0] multiplied, W16^9 as
// -twiddle[1]), the second pass combines the columns per u. Results leave
// two per vector in natural order, scaled just before each store.
inline F32x4 pairOf(const Complex64* a, const Complex64* b) { return unpackLo(loadElement(a), loadElement(b)); }

template <bool Forward>
bool size16Radix16(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 16)) return false;
  Complex64* work = workBuffer(dst, src, scratch).data();
  copyPass<F32x4>(work, src.data(), 16);
  F32x4 lo[4], hi[4];  // lo[u] = (Y(0, u), Y(1, u)), hi[u] = (Y(2, u), Y(3, u))
  for (int b = 0; b < 4; ++b) {
    lo[b] = F32x4::load(work + 4 * b);
    hi[b] = F32x4::load(work + 4 * b + 2);
  }
  radix4Butterfly<F32x4, Forward, Radix4Rotation::Mask>(lo[0], lo[1], lo[2], lo[3]);
  radix4Butterfly<F32x4, Forward, Radix4Rotation::Mask>(hi[0], hi[1], hi[2], hi[3]);

  const Complex64* tw = twiddle.data();
  const F32x4 minusW1 = xorBits(loadElement(tw + 1), F32x4::broadcast(signbit32));
  F32x4 wLo[4] = {{}, pairOf(tw, tw + 1), pairOf(tw, tw + 2), pairOf(tw, tw + 3)};
  F32x4 wHi[4] = {{}, pairOf(tw + 2, tw + 3), pairOf(tw + 4, tw + 6), unpackLo(loadElement(tw + 6), minusW1)};
  for (int u = 1; u < 4; ++u) {
    if constexpr (!Forward) {
      wLo[u] = xorBits(wLo[u], SseMasks<F32x4>::negHi());
      wHi[u] = xorBits(wHi[u], SseMasks<F32x4>::negHi());
    }
    lo[u] = plainProduct(lo[u], split(wLo[u]));
    hi[u] = plainProduct(hi[u], split(wHi[u]));
  }

  const F32x4 scale = F32x4::broadcast(sixteenth32);
  const auto put = [&](int k, F32x4 v) { store(dst.data() + k, Forward ? v : mul(v, scale)); };
  for (int u = 0; u < 4; u += 2) {
    const F32x4 e0 = add(lo[u], hi[u]), d0 = sub(lo[u], hi[u]);  // (Z0 +- Z2, Z1 +- Z3) at u
    const F32x4 e1 = add(lo[u + 1], hi[u + 1]), d1 = sub(lo[u + 1], hi[u + 1]);
    const F32x4 eA = unpackLo(e0, e1), eB = unpackHi(e0, e1);
    const F32x4 dA = unpackLo(d0, d1), dB = rho<F32x4, Forward>(unpackHi(d0, d1));
    put(u, add(eA, eB));
    put(u + 4, add(dA, dB));
    put(u + 8, sub(eA, eB));
    put(u + 12, sub(dA, dB));
  }
  return true;
}

}  // namespace
}  // namespace tessel::amd64
