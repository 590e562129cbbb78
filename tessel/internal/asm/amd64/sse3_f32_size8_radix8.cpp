#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse_family_ops.h"

namespace tessel::amd64 {
namespace {

// Two values per vector throughout: (a0, a1), (a2, a3) give (p0, p1) and
// (q0, q1); (b0, b1) with rho of (b2, b3) give (r0, r1) and (s0, s1). The
// products by (twiddle[0], twiddle[1]) against (p1, r1) and by
// (twiddle[2], twiddle[3]) against (q1, s1) are formed two at a time; all
// four twiddles are multiplied.
template <bool Forward>
bool size8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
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

bool forwardSize8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  return size8<true>(dst, src, twiddle, scratch);
}
bool inverseSize8(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  return size8<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE3Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize8(dst, src, twiddle, scratch);
}

bool InverseSSE3Size8Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize8(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
