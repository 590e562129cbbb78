#include "vantor/arch/amd64/sse2/ops.h"

namespace vantor::sse2 {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "sse2",
      .SIMDLevel = registry::kLevelSSE2,
      .Priority = 10,
      // No SSE2 kernel for AddScaledBlockInPlace: the slot stays empty.
      VANTOR_OPS(VANTOR_OP_SLOT, VANTOR_IGNORE_OP)
  };
}

}  // namespace vantor::sse2
