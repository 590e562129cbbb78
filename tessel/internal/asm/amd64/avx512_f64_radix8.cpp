/*
 * Instantiates the shared radix8Ladder template with F64x8 and exports it as the double-precision
 * radix-8 kernel of the selected AVX-512 backend. The exported function hands its arguments to the
 * file-local ladder inside the target region and returns its answer unchanged. Direction and scale
 * are run-time arguments, so one instantiation serves both transforms.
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

// The scale is a double to match the element type, and it is passed on as given, with no 1/N
// worked out here.
bool ladder(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
            std::span<Complex128> scratch, std::span<const std::int32_t> groupIndex, std::int64_t radix8Length,
            bool inverse, double scale) {
  return radix8Ladder<F64x8>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

bool TESSEL_AVX512_NAME(Radix8, Complex128Asm)(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                               std::span<const std::int32_t> groupIndex, std::int64_t radix8Length,
                                               bool inverse, double scale) {
  return ladder(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace tessel::amd64
