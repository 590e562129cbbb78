/*
 * Binds the shared radix-4 kernel to four-double vectors for double-precision complex data. The
 * exported function forwards its arguments unchanged and returns the kernel's bool as it is, so a
 * caller must look at the result.
 */
#include "tessel/internal/asm/amd64/radix4_avx2.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/radix4_avx2_body.h"

namespace tessel::amd64 {
namespace {

// Direction, fused arithmetic and scale are run-time arguments here, so one instance of the kernel
// serves all their combinations.
bool radix4(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
            std::span<Complex128> scratch, std::span<const std::int32_t> groupIndex, std::int64_t radix4Length,
            bool inverse, bool fused, double scale) {
  return radix4Kernel<F64x4>(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix4Length, bool inverse, bool fused,
                         double scale) {
  return radix4(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

}  // namespace tessel::amd64
