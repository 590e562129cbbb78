/*
 * Builds the AVX2 level's registry entry, with VANTOR_OPS supplying the operation slots.
 */
#include "vantor/arch/amd64/avx2/ops.h"

namespace vantor::avx2 {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "avx2",
      .SIMDLevel = registry::kLevelAVX2,
      .Priority = 20,
      VANTOR_OPS(VANTOR_OP_SLOT, VANTOR_OP_SLOT)
  };
}

}  // namespace vantor::avx2
