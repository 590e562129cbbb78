#pragma once
// Kernels of this package are compiled for AVX2 one function at a time; the
// rest of the library stays at the baseline instruction set.
#define VANTOR_AVX2 __attribute__((target("avx2")))
