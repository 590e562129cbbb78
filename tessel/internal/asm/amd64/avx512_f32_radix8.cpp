#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// GCC 12's AVX-512 intrinsics start some results from a self-initialised
// "undefined" register and then warn that it may be used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

TESSEL_TARGET_REGION_BEGIN("avx512f,avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx512.h"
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

bool Radix8AVX512Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                              std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                              std::span<const std::int32_t> groupIndex, std::int64_t radix8Length, bool inverse,
                              float scale) {
  return ladder(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace tessel::amd64
