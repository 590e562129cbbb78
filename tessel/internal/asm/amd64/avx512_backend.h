#pragma once
// Which backend an AVX-512 source is compiled for. Each AVX-512 kernel file
// (avx512_*.cpp) and each driver over those kernels is written once and
// compiled twice: natively into tessel_amd64, registered and run where the
// processor has AVX-512F, and, with TESSEL_AVX512_EMULATED defined, into the
// test-only library tessel_amd64_emulated (emulated/CMakeLists.txt) on the
// emulated backend, pairs of AVX2 vectors that give the native bits on any
// processor with AVX2 and FMA. A kernel file includes it after
// vec_prelude.h, before its target region; a driver, for the names only,
// with its other headers:
//
//   TESSEL_TARGET_REGION_BEGIN(TESSEL_AVX512_TARGET)
//   #include TESSEL_AVX512_VECTORS        vec_avx512.h or its emulation
//   #include TESSEL_AVX512_CODELET_OPS    the codelets' extra data movements
//   ...
//   bool TESSEL_AVX512_NAME(Forward, Size8Radix8Complex64Asm)(...)
//        ForwardAVX512Size8Radix8Complex64Asm, or
//        ForwardAVX512EmulatedSize8Radix8Complex64Asm
//
// The emulated entries are declared in emulated/avx512_emulated.h, for the
// tests that run them.

#define TESSEL_AVX512_PASTE(head, backend, tail) head##backend##tail
#define TESSEL_AVX512_PASTE_EXPANDED(head, backend, tail) TESSEL_AVX512_PASTE(head, backend, tail)

#if defined(TESSEL_AVX512_EMULATED)
#define TESSEL_AVX512_TARGET "avx2,fma"
#define TESSEL_AVX512_VECTORS "tessel/internal/asm/amd64/emulated/vec_avx512_emulated.h"
#define TESSEL_AVX512_CODELET_OPS "tessel/internal/asm/amd64/emulated/avx512_codelet_ops_emulated.h"
#define TESSEL_AVX512_BACKEND AVX512Emulated
#include "tessel/internal/asm/amd64/emulated/avx512_emulated.h"
#else
#define TESSEL_AVX512_TARGET "avx512f,avx2,fma"
#define TESSEL_AVX512_VECTORS "tessel/internal/asm/amd64/vec_avx512.h"
#define TESSEL_AVX512_CODELET_OPS "tessel/internal/asm/amd64/avx512_codelet_ops_native.h"
#define TESSEL_AVX512_BACKEND AVX512
#endif

#define TESSEL_AVX512_NAME(head, tail) TESSEL_AVX512_PASTE_EXPANDED(head, TESSEL_AVX512_BACKEND, tail)
