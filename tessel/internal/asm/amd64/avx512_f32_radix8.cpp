/*
 * Instantiates the shared radix8Ladder template with F32x16 and exports it as the single-precision
 * radix-8 kernel of the selected AVX-512 backend. Control runs from the exported function through
 * the file-local ladder into the template, and the bool answer comes back unchanged. Direction and
 * scale stay run-time arguments here, so one instantiation serves both transforms.
 */
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/asm/amd64/avx512_backend.h"

TESSEL_TARGET_REGION_BEGIN(TESSEL_AVX512_TARGET)
#include TESSEL_AVX512_VECTORS
#include "tessel/internal/asm/amd64/radix8_ladder_avx512_lanes.h"
#include "tessel/internal/asm/amd64/radix8_ladder_body.h"

namespace tessel::amd64 {
namespace {

bool ladder(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
            std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex, std::int64_t radix8Length,
            bool inverse, float scale) {
  return radix8Ladder<F32x16>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// Sits outside the target region and only forwards, so the vector code stays behind the call to
// ladder.
bool TESSEL_AVX512_NAME(Radix8, Complex64Asm)(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                              std::span<const std::int32_t> groupIndex, std::int64_t radix8Length,
                                              bool inverse, float scale) {
  return ladder(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace tessel::amd64
