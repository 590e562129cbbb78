/*
 * Computes 8-point complex double transforms as one radix-8 step held in registers, one element
 * per SSE2 vector. Sums and differences of samples four apart split the work: the sums lead to the
 * even bins, the differences to the odd ones. The exported functions reach the shared template
 * through a forward and an inverse wrapper, and the two directions differ in rotation, twiddle
 * conjugation and the way results reach dst.
 */
#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_family_ops.h"

namespace tessel::amd64 {
namespace {

// a_k = x[k] + x[k+4], b_k = x[k] - x[k+4]; p, q from the a, r, s from the b
// with rho(b2), rho(b3); W8^0 = 1 is not multiplied and W8^2 = -i (forward)
// is the exact rotation, so only twiddle[1] and twiddle[3] are read.
template <bool Forward>
bool size8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
           std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  F64x2 x[8];
  for (int k = 0; k < 8; ++k) x[k] = loadElement(src.data() + k);
  F64x2 a[4], b[4];
  for (int k = 0; k < 4; ++k) {
    a[k] = add(x[k], x[k + 4]);
    b[k] = sub(x[k], x[k + 4]);
  }
  // The p values end in bins 0 and 4, the q values in bins 2 and 6.
  const F64x2 p0 = add(a[0], a[2]), p1 = add(a[1], a[3]), q0 = sub(a[0], a[2]), q1 = sub(a[1], a[3]);
  const F64x2 rb2 = rho<F64x2, Forward>(b[2]), rb3 = rho<F64x2, Forward>(b[3]);
  // The r values end in bins 1 and 5, the s values in bins 3 and 7.
  const F64x2 r0 = add(b[0], rb2), r1 = add(b[1], rb3), s0 = sub(b[0], rb2), s1 = sub(b[1], rb3);
  // Both directions read the same table entries; the Forward argument selects the conjugate factor
  // that the inverse needs.
  const F64x2 t1 = twiddleProduct<Forward>(r1, twiddle.data() + 1);
  const F64x2 t2 = rho<F64x2, Forward>(q1);
  const F64x2 t3 = twiddleProduct<Forward>(s1, twiddle.data() + 3);
  // Natural order, with bin k+4 the difference of the pair whose sum is bin k. A lone 1 at x[1]
  // makes p1, q1, r1 and s1 all 1, so forward y is 1, W, -i, W^3, -1, -W, i, -W^3 with W =
  // twiddle[1].
  const F64x2 y[8] = {add(p0, p1), add(r0, t1), add(q0, t2), add(s0, t3),
                      sub(p0, p1), sub(r0, t1), sub(q0, t2), sub(s0, t3)};
  if constexpr (Forward) {
    emitResults<F64x2, SmallOutput::Destination, false>(y, dst.data(), src.data(), scratch.data(), eighth64);
  } else {
    // The inverse overwrites scratch with the unscaled results even when dst and src are different
    // arrays.
    emitResults<F64x2, SmallOutput::ScratchThenScaledCopy, true>(y, dst.data(), src.data(), scratch.data(), eighth64);
  }
  return true;
}

bool forwardSize8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                  std::span<Complex128> scratch) {
  return size8<true>(dst, src, twiddle, scratch);
}
bool inverseSize8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                  std::span<Complex128> scratch) {
  return size8<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize8(dst, src, twiddle, scratch);
}

bool InverseSSE2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize8(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
