/*
 * Computes the 8-point double-precision transform with additions, subtractions and quarter turns
 * up to the last stage, where the twiddle products come in. Elements four apart are combined
 * first, then those sums and differences form the even and odd 4-point transforms, and the last
 * stage joins these. Scratch goes only to the argument check, whose failure returns false before
 * the codelet stores anything.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"

namespace tessel::amd64 {
namespace {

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
  // These are x2-x6 and x3-x7 turned by a quarter in the direction set by Forward. The turn takes
  // no table entry, so twiddle[2] is read only in the last stage.
  const F64x2 re = rotate(m[2], d.turn);
  const F64x2 ro = rotate(m[3], d.turn);
  // Indices 0 and 2 use the sums, 1 and 3 the differences. With only x5 = 1, s[1] is 1 and m[1] is
  // -1, so o is 1, -1, 1, -1 and e is 0.
  const F64x2 e[4] = {add(s[0], s[2]), add(m[0], re), sub(s[0], s[2]), sub(m[0], re)};
  const F64x2 o[4] = {add(s[1], s[3]), add(m[1], ro), sub(s[1], s[3]), sub(m[1], ro)};

  F64x2 out[8];
  out[0] = add(e[0], o[0]);
  out[4] = sub(e[0], o[0]);
  for (int k = 1; k < 4; ++k) {
    // For that input the forward t at k = 1 is -twiddle[1], giving out[1] = -twiddle[1] and out[5]
    // = twiddle[1].
    const F64x2 t = product<Forward>(o[k], F64x2::load(twiddle.data() + k));
    out[k] = add(e[k], t);
    out[k + 4] = sub(e[k], t);
  }
  if constexpr (!Forward) {
    // Scaling once at the end keeps the stages above identical in shape for both directions.
    for (F64x2& v : out) v = mul(v, F64x2::broadcast(eighth64));
  }
  for (int k = 0; k < 8; ++k) store(dst.data() + k, out[k]);
  clearUpperState();
  return true;
}

bool forward(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size8Radix8<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size8Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
