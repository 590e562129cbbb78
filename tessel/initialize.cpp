#include "tessel/initialize.h"

#include <mutex>

#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"

namespace tessel {

void Initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    cpu::CalibrateCycleCounter();
    kernels::InitializePermutationTables();
    kernels::InitializePrecomputedTables();
    kernels::InitializeButterflyTables();
  });
}

}  // namespace tessel
