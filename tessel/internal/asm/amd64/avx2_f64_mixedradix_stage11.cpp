/*
 * Runs one radix-11 stage of a mixed-radix double-precision transform, using the shared stage
 * template with four-double vectors. The exported function checks the span sizes against m before
 * it enters the vector code.
 */
#include "tessel/internal/asm/amd64/mixed_radix_stage_check.h"
#include "tessel/internal/asm/amd64/mixed_radix_stages.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/mixed_radix_stage_body.h"

namespace tessel::amd64 {
namespace {

void stage(std::span<Complex128> out, std::span<const Complex128> in, std::span<const Complex128> tw, std::int64_t m,
           bool inverse) {
  mixedRadixStage<F64x4, 11>(out, in, tw, m, inverse);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

void MixedRadixStage11Complex128AVX2Asm(std::span<Complex128> out, std::span<const Complex128> in,
                                        std::span<const Complex128> tw, std::int64_t m, bool inverse) {
  // This 11 must match the template argument in stage, because the check and the kernel receive
  // the radix separately.
  checkMixedRadixStage(out.size(), in.size(), tw.size(), 11, m);
  stage(out, in, tw, m, inverse);
}

}  // namespace tessel::amd64
