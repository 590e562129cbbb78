/*
 * Fills and empties the process-wide registry under one mutex, with a flag that turns repeated
 * Initialize calls into no-ops.
 */
#include "vantor/vantor.h"

#include <mutex>

#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/sse2/ops.h"
#include "vantor/arch/generic/ops.h"
#include "vantor/internal/registry/op_registry.h"

namespace vantor {

namespace {
std::mutex initMu;
bool registered = false;  // guarded by initMu
}  // namespace

void Initialize() {
  std::lock_guard lock(initMu);
  if (registered) return;
  registry::Global->Register(avx2::Entry());
  registry::Global->Register(sse2::Entry());
  registry::Global->Register(generic::Entry());
  registered = true;
}

void Release() {
  std::lock_guard lock(initMu);
  registry::Global->Clear();
  // Without this reset the next Initialize would return early and leave the registry empty.
  registered = false;
}

}  // namespace vantor
