#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_family_ops.h"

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

bool forwardSize4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  return size4<true>(dst, src, twiddle, scratch);
}
bool inverseSize4(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  return size4<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size4Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize4(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
