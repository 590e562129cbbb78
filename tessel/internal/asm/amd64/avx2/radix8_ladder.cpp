/*
 * Compiles the shared radix-8 ladder for 256-bit vectors and exposes it once per precision; each
 * entry point only picks the vector type and returns the ladder's bool unchanged.
 */
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// The lanes use F32x8 and F64x4, so vec_avx2.h has to come before them.
SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/avx2/radix8_ladder_lanes.h"
#include "tessel/internal/asm/amd64/radix8_ladder_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

bool Radix8Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex,
                        std::int64_t radix8Length, bool inverse, float scale) {
  return radix8Ladder<F32x8>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

bool Radix8Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix8Length, bool inverse,
                         double scale) {
  // For n = 512 loadGroups takes its second group 512/64 = 8 elements after groups[0], so index
  // pairs must be spaced that way.
  return radix8Ladder<F64x4>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace tessel::amd64
