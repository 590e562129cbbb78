/*
 * Computes the 16-point radix-2 transform and its scaled inverse in single precision. One template
 * serves both directions: it loads the input in bit-reversed order, runs the butterfly stages over
 * a four-vector register set and stores the result in natural order.
 */
#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx2_radix2_codelet_body.h"

namespace tessel::amd64 {
namespace {

// All four vectors stay in registers through the four stages; the results
// go straight to dst (all input is read first), scratch is never touched.
template <bool Forward>
bool size16Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  constexpr int N = 16;
  if (!acceptsExactSource(dst, src, twiddle, scratch, N)) return false;
  const Complex64* tw = twiddle.data();
  InRegisters<N> data;
  // The span-2 butterflies are done during the load. Reversing four index bits turns 0, 1, 2, 3
  // into 0, 8, 4, 12, so vector 0 draws on those inputs.
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) data.set(r, span2(loadBitReversed<N>(src.data(), r)));
  // Spans must grow in order 4, 8, 16, because each stage combines the finished smaller transforms
  // of the one before.
  span4Stage<N, Forward>(data, tw);
  spansFrom8<N, Forward>(data, tw);
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) {
    F32x8 out = data.get(r);
    // Unscaled, sixteen equal inputs of 1 would sum to 16 at index 0; the factor 1/16 brings that
    // back to 1.
    if constexpr (!Forward) out = mul(out, F32x8::broadcast(sixteenth32));
    store(dst.data() + 4 * r, out);
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size16Radix2<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size16Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size16Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
