/*
 * Instantiates the radix-4 transform template once per precision and wraps each instance in an
 * ordinary function that passes its arguments through unchanged.
 */
#include "tessel/internal/asm/amd64/avx2/radix4.h"

#include "tessel/internal/asm/amd64/vec_prelude.h"

// The template body goes inside this region because its vector code needs AVX2 and FMA enabled.
SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/avx2/radix4_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

bool Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex,
                        std::int64_t radix4Length, bool inverse, bool fused, float scale) {
  // The vector type picks the first stage: four groups per step here, two with F64x4 below.
  return radix4Kernel<F32x8>(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

bool Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix4Length, bool inverse, bool fused,
                         double scale) {
  return radix4Kernel<F64x4>(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

}  // namespace tessel::amd64
