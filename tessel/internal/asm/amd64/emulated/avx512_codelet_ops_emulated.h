#pragma once
// The operations of avx512_codelet_ops_native.h (read their list there) on
// the emulated backend: the same bits moved the same way. Include inside an
// "avx2,fma" region after vec_avx512_emulated.h.

namespace tessel::amd64 {
namespace {

inline F32x16 swapLanesInBlocks(F32x16 a) { return {permuteComplex<0xB1>(a.lo), permuteComplex<0xB1>(a.hi)}; }

// Whole complex elements move through memory; the index's low bits pick the
// lane, as the native instruction reads them.
inline F32x16 permuteLanesFrom(const I64x8& idx, F32x16 a, F32x16 b, std::int64_t laneMask) {
  Complex64 in[16];
  Complex64 out[8];
  store(in, a);
  store(in + 8, b);
  for (int i = 0; i < 8; ++i) std::memcpy(&out[i], &in[idx.slot[i] & laneMask], sizeof out[i]);
  return F32x16::load(out);
}

inline F32x16 permuteLanes(I64x8 idx, F32x16 a) { return permuteLanesFrom(idx, a, a, 7); }
inline F32x16 permuteLanes2(I64x8 idx, F32x16 a, F32x16 b) { return permuteLanesFrom(idx, a, b, 15); }

}  // namespace
}  // namespace tessel::amd64
