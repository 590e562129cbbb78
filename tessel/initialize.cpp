/*
 * Builds the FFT library's tables and hooks, registers the codelets, and undoes this again on
 * release. Two guards with different lifetimes divide the work: calibration happens once per
 * process, while the guard around registration is rearmed by Release so that a later Initialize
 * registers anew.
 */
#include "tessel/initialize.h"

#include <mutex>

#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/asm/amd64/sse_index_tables.h"
#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/fft/scratch_pool.h"
#include "tessel/internal/fft/stage_twiddle.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/kernels/thread_blocks.h"
#include "tessel/internal/memory/resettable_once.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registry/codelet_registry.h"
#include "tessel/internal/transform/stockham_values.h"

namespace tessel {

namespace {

// At namespace scope because both initialisation and Release use it; constinit has it ready before
// any dynamic initialiser runs.
constinit memory::ResettableOnce registered;

}  // namespace

void Initialize() {
  static std::once_flag calibrated;
  // Concurrent callers wait here until the first has finished calibrating.
  std::call_once(calibrated, cpu::InitializeCycleCounter);
  InitializeWithoutCalibration();
}

void InitializeWithoutCalibration() {
  // The calls down to InitializeTransform sit outside the registration guard and are reached on
  // every call, so each must tolerate being repeated.
  kernels::InitializePermutationTables();
  kernels::InitializePrecomputedTables();
  kernels::InitializeButterflyTables();
  amd64::InitializeSSEIndexTables();
  amd64::InitializeAVX512CodeletTables();
  fft::InitializeFFT();
  transform::InitializeTransform();
  // Comes last, so that a codelet can be looked up only once the tables and hooks are in place.
  registered.Call([] {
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

void Release() {
  // Emptying the registries and rearming the guard belong together: cleared registries behind a
  // guard that still counted as done would stay empty after the next Initialize.
  registered.Reset([] {
    registry::Registry64.Clear();
    registry::Registry128.Clear();
  });
  kernels::ReleaseThreadBlocks();
  fft::mrScratchPool64.clear();
  fft::mrScratchPool128.clear();
  fft::ReleaseStageTwiddles();
  fft::ReleaseLeafTwiddles();
  kernels::preparedTwiddleCache64.clear();
  kernels::preparedTwiddleCache128.clear();
  kernels::ReleaseRadix4GroupIndices();
  kernels::ReleaseRadix8GroupIndices();
  kernels::ReleasePrecomputedTables();
  kernels::ReleasePermutationTables();
  cpu::ReleaseFeatures();
}

}  // namespace tessel
