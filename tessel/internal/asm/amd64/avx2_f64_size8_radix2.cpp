/*
 * Computes the 8-point double-precision transform in three butterfly stages, with distances 4, 2
 * and 1 between the input indices combined. Evens and odds stay apart until the last stage, which
 * joins them with the twiddles. The inverse takes the same path, with the direction passed to each
 * product and a final scaling. If the argument check fails the codelet returns false and stores
 * nothing; scratch is used only in that check.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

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
  // First stage: sums feed outputs 0 and 2 of each 4-point half, differences feed outputs 1 and 3.
  const F64x2 s04 = add(x0, x4), d04 = sub(x0, x4), s26 = add(x2, x6), d26 = sub(x2, x6);
  const F64x2 s15 = add(x1, x5), d15 = sub(x1, x5), s37 = add(x3, x7), d37 = sub(x3, x7);

  const F64x2 w2 = F64x2::load(tw + 2);
  const F64x2 te = product<Forward>(d26, w2);
  const F64x2 to = product<Forward>(d37, w2);
  // E0..E3 come out in natural order. With only x3 = 1, to is the forward twiddle tw[2], and o
  // becomes 1, tw[2], -1, -tw[2].
  const F64x2 e[4] = {add(s04, s26), add(d04, te), sub(s04, s26), sub(d04, te)};
  const F64x2 o[4] = {add(s15, s37), add(d15, to), sub(s15, s37), sub(d15, to)};

  F64x2 out[8];
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  // One product gives outputs k and k+4, as the twiddle for k+4 is the negative of that for k.
  for (int k = 1; k < 4; ++k) {
    const F64x2 t = product<Forward>(o[k], F64x2::load(tw + k));
    out[k] = add(e[k], t);
    out[k + 4] = sub(e[k], t);
  }
  if constexpr (!Forward) {
    // Eight inputs of 1 make e[0] and o[0] both 4, so out[0] is 8 before this scaling and 1 after
    // it; the other outputs are 0.
    for (F64x2& v : out) v = mul(v, F64x2::broadcast(eighth64));
  }
  for (int k = 0; k < 8; ++k) store(dst.data() + k, out[k]);
  clearUpperState();
  return true;
}

bool forward(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix2<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
