/*
 * Computes 4-point complex double transforms in both directions with a single radix-4 butterfly,
 * one element per SSE2 vector. The exported pair hands its spans through two plain wrappers to
 * size4, whose bool comes back unchanged, false for refused spans. The twiddle span only goes to
 * the check: the factors of a 4-point transform are 1, -1, i and -i, so nothing is multiplied by
 * the table.
 */
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// One butterfly in registers, all four inputs read before the first store,
// the results (times 1/4 for the inverse) straight to dst.
template <bool Forward>
bool size4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
           std::span<Complex128> scratch) {
  if (!acceptsExactSource(dst, src, twiddle, scratch, 4)) return false;
  F64x2 y[4];
  for (int k = 0; k < 4; ++k) y[k] = loadElement(src.data() + k);
  // Works in place: y[k] enters as sample k and leaves as bin k. Forward, the samples 1, 2, 3, 4
  // become 10, -2+2i, -2, -2-2i.
  radix4Butterfly<F64x2, Forward, Radix4Rotation::Mask>(y[0], y[1], y[2], y[3]);
  // The scale flag is !Forward, so quarter64 is passed in both directions but applied only by the
  // inverse.
  emitResults<F64x2, SmallOutput::Destination, !Forward>(y, dst.data(), src.data(), scratch.data(), quarter64);
  return true;
}

bool forwardSize4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                  std::span<Complex128> scratch) {
  return size4<true>(dst, src, twiddle, scratch);
}
bool inverseSize4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
                  std::span<Complex128> scratch) {
  return size4<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE2Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forwardSize4(dst, src, twiddle, scratch);
}

bool InverseSSE2Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverseSize4(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
