#include "vantor/vantor.h"

#include <mutex>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/generic/ops.h"
#include "vantor/internal/registry/op_registry.h"

namespace vantor {

void Initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    registry::Global->Register(avx2::Entry());
    registry::Global->Register(sse2::Entry());
    registry::Global->Register(generic::Entry());
  });
}

}  // namespace vantor
