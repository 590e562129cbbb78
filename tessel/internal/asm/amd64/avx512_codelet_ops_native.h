#pragma once
// Data movements the AVX-512 fixed-size codelets need beyond the vector
// layer, native backend. Include inside an "avx512f,avx2,fma" region after
// vec_avx512.h; emulated/avx512_codelet_ops_emulated.h gives the same
// operations, bit for bit, on the emulated backend.
//
//   swapLanesInBlocks(a)       F32x16: the two complex elements of every
//                              128-bit block exchanged (lanes 0<->1, 2<->3 ..)
//   permuteLanes(idx, a)       F32x16: lane i = a's lane idx[i] mod 8
//   permuteLanes2(idx, a, b)   F32x16: lane i = (a ++ b)'s lane idx[i] mod 16
//                              (idx: 64-bit lane indices, I64x8)

namespace tessel::amd64 {
namespace {

inline F32x16 swapLanesInBlocks(F32x16 a) { return {_mm512_permute_ps(a.v, _MM_SHUFFLE(1, 0, 3, 2))}; }

inline F32x16 permuteLanes(I64x8 idx, F32x16 a) {
  return {_mm512_castpd_ps(_mm512_permutexvar_pd(idx.v, _mm512_castps_pd(a.v)))};
}

inline F32x16 permuteLanes2(I64x8 idx, F32x16 a, F32x16 b) {
  return {_mm512_castpd_ps(_mm512_permutex2var_pd(_mm512_castps_pd(a.v), idx.v, _mm512_castps_pd(b.v)))};
}

}  // namespace
}  // namespace tessel::amd64
