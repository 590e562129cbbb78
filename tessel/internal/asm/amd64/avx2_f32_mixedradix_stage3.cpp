/*
 * Runs one radix-3 stage of a mixed-radix transform on single-precision data in eight-float
 * vectors, with the direction chosen at run time by a flag.
 */
#include "tessel/internal/asm/amd64/mixed_radix_stage_check.h"
#include "tessel/internal/asm/amd64/mixed_radix_stages.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/mixed_radix_stage_body.h"

namespace tessel::amd64 {
namespace {

void stage(std::span<Complex64> out, std::span<const Complex64> in, std::span<const Complex64> tw, std::int64_t m,
           bool inverse) {
  mixedRadixStage<F32x8, 3>(out, in, tw, m, inverse);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

void MixedRadixStage3Complex64AVX2Asm(std::span<Complex64> out, std::span<const Complex64> in,
                                      std::span<const Complex64> tw, std::int64_t m, bool inverse) {
  // The check sees only sizes, so the radix given here must stay equal to the template argument
  // used in stage.
  checkMixedRadixStage(out.size(), in.size(), tw.size(), 3, m);
  stage(out, in, tw, m, inverse);
}

}  // namespace tessel::amd64
