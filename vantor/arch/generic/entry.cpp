/*
 * Builds the portable level's registry entry; VANTOR_OP_SLOT is passed for both macro arguments,
 * so AddScaledBlockInPlace gets a slot too.
 */
#include "vantor/arch/generic/ops.h"

namespace vantor::generic {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "generic",
      .SIMDLevel = registry::kLevelGeneric,
      .Priority = 0,
      VANTOR_OPS(VANTOR_OP_SLOT, VANTOR_OP_SLOT)
  };
}

}  // namespace vantor::generic
