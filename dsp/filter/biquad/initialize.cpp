/*
 * Fills the global registry with the AVX2, SSE2 and generic block kernels, and empties it again on
 * release. One mutex covers both the flag and the registry changes, so repeated or concurrent
 * Initialize calls register each kernel once.
 */
#include "dsp/filter/biquad/initialize.h"

#include <mutex>

#include "dsp/filter/biquad/internal/arch/amd64/avx2/process_block.h"
#include "dsp/filter/biquad/internal/arch/amd64/sse2/process_block.h"
#include "dsp/filter/biquad/internal/arch/generic/process_block.h"
#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad {

namespace {
std::mutex initMu;
bool registered = false;  // guarded by initMu
}  // namespace

void Initialize() {
  std::lock_guard lock(initMu);
  if (registered) return;
  arch::registry::Global->Register(arch::avx2::Entry());
  arch::registry::Global->Register(arch::sse2::Entry());
  arch::registry::Global->Register(arch::generic::Entry());
  registered = true;
}

void Release() {
  std::lock_guard lock(initMu);
  arch::registry::Global->Clear();
  // Resetting the flag lets a later Initialize fill the registry again.
  registered = false;
}

}  // namespace dsp::biquad
