#include "tessel/initialize.h"

#include <mutex>

#include "tessel/internal/asm/amd64/avx512_codelet_tables.h"
#include "tessel/internal/asm/amd64/sse_index_tables.h"
#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/transform/stockham_values.h"

namespace tessel {

void Initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    cpu::InitializeCycleCounter();
    InitializeWithoutCalibration();
  });
}

void InitializeWithoutCalibration() {
  static std::once_flag once;
  std::call_once(once, [] {
    kernels::InitializePermutationTables();
    kernels::InitializePrecomputedTables();
    kernels::InitializeButterflyTables();
    amd64::InitializeSSEIndexTables();
    amd64::InitializeAVX512CodeletTables();
    fft::InitializeFFT();
    transform::InitializeTransform();
    registration::registerDITCodelets64();
    registration::registerDITCodelets128();
    registration::registerSSE2DITCodelets64();
    registration::registerSSE2DITCodelets128();
    registration::registerAVX2DITCodelets64();
    registration::registerAVX2DITCodelets128();
    registration::registerAVX512DITCodelets64();
    registration::registerAVX512DITCodelets128();
  });
}

}  // namespace tessel
