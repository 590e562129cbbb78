// The SSE2 level: the kernel bodies compiled for SSE2 over F64x2 and F32x4,
// and the level's exported operations.
#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/amd64/kernel_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("sse2")
#include "vantor/arch/amd64/vec_sse2.h"

#include "vantor/arch/amd64/dither_body.h"
#include "vantor/arch/amd64/elementwise_body.h"
#include "vantor/arch/amd64/reductions_body.h"
#include "vantor/arch/amd64/rotate_decay_body.h"
SUNDRIFT_TARGET_REGION_END()

#include "vantor/arch/amd64/checked_ops.h"

namespace vantor::sse2 {
namespace {

using Ops = amd64::CheckedOps<amd64::F64x2, amd64::F32x4>;

}  // namespace

// No SSE2 kernel for AddScaledBlockInPlace.
VANTOR_OPS(VANTOR_FORWARD_OP, VANTOR_IGNORE_OP)

}  // namespace vantor::sse2
