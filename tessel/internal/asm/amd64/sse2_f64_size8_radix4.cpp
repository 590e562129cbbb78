#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// E and O: the 4-point butterflies of the even and the odd samples, then
// X[k] = E_k + twiddle[k]*O_k and X[k+4] = E_k - twiddle[k]*O_k, k = 0
// without a multiply, k = 2 multiplied like k = 1 and 3. All eight inputs
// are read before the first store. Forward: the results through W; inverse:
// unscaled into scratch, then dst = scratch/8.
template <bool Forward>
bool size8(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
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
  if constexpr (Forward) {
    emitResults<F64x2, SmallOutput::WorkBuffer, false>(y, dst.data(), src.data(), scratch.data(), eighth64);
  } else {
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

bool ForwardSSE2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize8(dst, src, twiddle, scratch);
}

bool InverseSSE2Size8Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize8(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
