// The AVX2 level: the kernel bodies compiled for AVX2 over F64x4 and F32x8,
// and the level's exported operations.
#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/kernel_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2")
#include "vantor/arch/amd64/vec_avx2.h"

#include "vantor/arch/amd64/dither_body.h"
#include "vantor/arch/amd64/elementwise_body.h"
#include "vantor/arch/amd64/reductions_body.h"
#include "vantor/arch/amd64/rotate_decay_body.h"
SUNDRIFT_TARGET_REGION_END()

#include "vantor/arch/amd64/checked_ops.h"

namespace vantor::avx2 {
namespace {

using Ops = amd64::CheckedOps<amd64::F64x4, amd64::F32x8>;

}  // namespace

VANTOR_OPS(VANTOR_FORWARD_OP, VANTOR_FORWARD_OP)

}  // namespace vantor::avx2
