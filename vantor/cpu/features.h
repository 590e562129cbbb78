#pragma once
// What the running processor offers, by the vector-math library's
// instruction-set levels. The registry itself never asks: callers that run a
// kernel directly ask first.

namespace vantor::cpu {

bool HasSSE2();
// AVX2 together with the operating system's support for the YMM state.
bool HasAVX2();

// True when kernels of `level` (0 generic, 1 SSE2, 3 AVX2) can run here;
// false for any other level.
bool SupportsLevel(int level);

}  // namespace vantor::cpu
