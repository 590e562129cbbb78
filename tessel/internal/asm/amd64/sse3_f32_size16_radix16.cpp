#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// n = a + 4b, k = u + 4v. Columns a = 0, 1 share one vector, a = 2, 3 the
// other: the first radix-4 pass gives Y(a, u), the twiddles W16^(a*u) from
// the table (u = 0 not multiplied, twiddle[0] multiplied, W16^9 as
// -twiddle[1]), the second pass combines the columns per u. Results leave
// two per vector in natural order, scaled just before each store.
inline F32x4 pairOf(const Complex64* a, const Complex64* b) { return unpackLo(loadElement(a), loadElement(b)); }

template <bool Forward>
bool size16(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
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

bool forwardSize16(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  return size16<true>(dst, src, twiddle, scratch);
}
bool inverseSize16(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  return size16<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardSSE3Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forwardSize16(dst, src, twiddle, scratch);
}

bool InverseSSE3Size16Radix16Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverseSize16(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
