#include "dsp/filter/biquad/initialize.h"

#include <mutex>

#include "dsp/filter/biquad/internal/arch/amd64/avx2/process_block.h"
#include "dsp/filter/biquad/internal/arch/amd64/sse2/process_block.h"
#include "dsp/filter/biquad/internal/arch/generic/process_block.h"
#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad {

namespace {
constinit std::once_flag registered;
}  // namespace

void Initialize() {
  std::call_once(registered, [] {
    arch::registry::Global->Register(arch::avx2::Entry());
    arch::registry::Global->Register(arch::sse2::Entry());
    arch::registry::Global->Register(arch::generic::Entry());
  });
}

}  // namespace dsp::biquad
