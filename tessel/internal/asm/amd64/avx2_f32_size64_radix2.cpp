#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx2_radix2_codelet_body.h"

namespace tessel::amd64 {
namespace {

// The sixteen vectors go to the work buffer (dst, or scratch when in place)
// after span 2; every later stage reads each pair from it and writes both
// back. The inverse scales both outputs of every span-64 butterfly before
// they are written. The work buffer is copied to dst when it is scratch.
template <bool Forward>
bool size64Radix2(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch) {
  constexpr int N = 64;
  if (!acceptsExactSource(dst, src, twiddle, scratch, N)) return false;
  InWorkBuffer data{workBuffer(dst, src, scratch).data()};
  const Complex64* tw = twiddle.data();
  TESSEL_UNROLLED
  for (int r = 0; r < N / 4; ++r) data.set(r, span2(loadBitReversed<N>(src.data(), r)));
  span4Stage<N, Forward>(data, tw);
  spanStage<N, 8, Forward>(data, tw);
  spanStage<N, 16, Forward>(data, tw);
  spanStage<N, 32, Forward>(data, tw);
  if constexpr (Forward) {
    spanStage<N, 64, Forward>(data, tw);
  } else {
    spanStage<N, 64, Forward, true>(data, tw, F32x8::broadcast(sixtyFourth32));
  }
  if (data.work != dst.data()) {
    TESSEL_UNROLLED
    for (int r = 0; r < N / 4; ++r) store(dst.data() + 4 * r, data.get(r));
  }
  clearUpperState();
  return true;
}

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size64Radix2<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size64Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool ForwardAVX2Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX2Size64Radix2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
