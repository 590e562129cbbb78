#pragma once

namespace dsp::biquad {

// Registers the block kernels in the process-wide registry
// (arch::registry::Global) in the order avx2, sse2, generic, without testing
// the CPU. Called by the module's initialiser; later calls do nothing.
void Initialize();

// Empties the registry, as at the module's last exit; the next Initialize
// registers the kernels anew.
void Release();

}  // namespace dsp::biquad
