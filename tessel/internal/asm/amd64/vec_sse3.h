#pragma once
// The SSE3 addition to the 128-bit vectors: the add-subtract, the one
// instruction the SSE3 codelets use beyond SSE2. Include inside a target
// region of "sse3" or wider.
//   addsub(a, b)   even slots a - b, odd slots a + b (real: -, imaginary: +)

#include "tessel/internal/asm/amd64/vec_sse2.h"

namespace tessel::amd64 {
namespace {

inline F32x4 addsub(F32x4 a, F32x4 b) { return {_mm_addsub_ps(a.v, b.v)}; }
inline F64x2 addsub(F64x2 a, F64x2 b) { return {_mm_addsub_pd(a.v, b.v)}; }

}  // namespace
}  // namespace tessel::amd64
