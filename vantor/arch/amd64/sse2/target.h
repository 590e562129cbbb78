#pragma once
// Kernels of this package are compiled for SSE2 one function at a time.
#define VANTOR_SSE2 __attribute__((target("sse2")))
