/*
 * Defines the portable codelet entry points by expanding one list through a macro, and adds the
 * first step of the 1024-point 32x32 forward transform as a separate function for each precision.
 */
#include "tessel/internal/kernels/codelets/codelets.h"

#include "tessel/internal/kernels/codelets/dit16_body.h"
#include "tessel/internal/kernels/codelets/dit32_body.h"
#include "tessel/internal/kernels/codelets/dit384_portable_path.h"
#include "tessel/internal/kernels/codelets/dit512_radix8_body.h"
#include "tessel/internal/kernels/codelets/dit64_radix2_body.h"
#include "tessel/internal/kernels/codelets/mixed_body.h"
#include "tessel/internal/kernels/codelets/radix8_ladder_body.h"
#include "tessel/internal/kernels/codelets/small_body.h"
#include "tessel/internal/kernels/codelets/split_radix_body.h"
#include "tessel/internal/kernels/codelets/stage_plans.h"

namespace tessel::kernels {

// Expanded after the includes, so that the bodies the entries draw on are already declared.
TESSEL_DEFINE_ENTRIES(TESSEL_PORTABLE_CODELETS)

void stage1ForwardDIT1024Radix32x32Complex64(std::span<Complex64> out, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle) {
  // Forwards the spans unchanged and checks no lengths; their element type selects the precision
  // of the shared step.
  dit1024::firstStep(out, src, twiddle);
}
void stage1ForwardDIT1024Radix32x32Complex128(std::span<Complex128> out, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle) {
  dit1024::firstStep(out, src, twiddle);
}

}  // namespace tessel::kernels
