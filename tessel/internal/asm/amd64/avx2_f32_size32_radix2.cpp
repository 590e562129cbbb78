#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx2_radix2_codelet_body.h"

namespace tessel::amd64 {
namespace {

// The eight vectors stay in registers through the five stages; the span-32
// results go to the work buffer (dst, or scratch when in place). The
// forward copies them to dst when the work buffer is scratch; the inverse
// reads all 32 back, scales them and writes them to dst in either case.
template <bool Forward>
bool size32Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  constexpr int N = 32;
  if (!acceptsExactSource(dst, src, twiddle, scratch, N)) return false;
  Complex64* work = workBuffer(dst, src, scratch).data();
  const Complex64* tw = twiddle.data();
  InRegisters<N> data;
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) data.set(r, span2(loadBitReversed<N>(src.data(), r)));
  span4Stage<N, Forward>(data, tw);
  spansFrom8<N, Forward>(data, tw);
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) store(work + 4 * r, data.get(r));
  if constexpr (Forward) {
    if (work != dst.data()) {
      TESSEL_UNROLLED
      for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, F32x8::load(work + 4 * r));
    }
  } else {
    const F32x8 scale = F32x8::broadcast(thirtySecond32);
    TESSEL_UNROLLED
    for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, mul(F32x8::load(work + 4 * r), scale));
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size32Radix2<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size32Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size32Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
