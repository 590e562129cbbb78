#pragma once
// The 512-bit vectors of the vector layer, emulated on AVX2: the types and
// operations of vec_avx512.h (read its list there), each vector a pair of
// 256-bit halves. Include inside a target region of "avx2,fma", after
// vec_prelude.h, never in the same file as vec_avx512.h.
//
// Every arithmetic operation runs the same IEEE operation in every slot as
// the native instruction (an add per slot, a multiply-add rounded once, the
// same alternation of fmaddsub), and every data movement moves the same
// bits, so a kernel body instantiated here gives the native results bit for
// bit. This is how the AVX-512 kernels run in the tests of machines without
// AVX-512; a test fixture, which no product code includes. Permutes and
// blends go through memory: slower than the native instruction, never
// different. (Where two operands of one operation are
// NaN, x86 returns the first one's payload and the compiler may commute an
// addition or multiplication, in either backend: only such a NaN's payload
// can differ.)

#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

template <typename Bits>
struct MaskOf {
  Bits bits;
};
using Mask8 = MaskOf<std::uint8_t>;
using Mask16 = MaskOf<std::uint16_t>;

template <typename T, int kSlots>
struct SlotsOf {
  T slot[kSlots];
  static SlotsOf load(const T* p) {
    SlotsOf r;
    std::memcpy(r.slot, p, sizeof r.slot);
    return r;
  }
};
using I32x16 = SlotsOf<std::int32_t, 16>;
using I64x8 = SlotsOf<std::int64_t, 8>;

// A 512-bit vector as two halves H of 256 bits.
template <typename H, typename IndexType, typename MaskType>
struct PairOf {
  using Real = typename H::Real;
  using Complex = typename H::Complex;
  using Half = H;
  using Block = typename H::Half;
  using Index = IndexType;
  using Mask = MaskType;
  static constexpr int kReals = 2 * H::kReals;
  static constexpr int kComplex = 2 * H::kComplex;
  H lo, hi;

  static PairOf load(const Real* p) { return {H::load(p), H::load(p + H::kReals)}; }
  static PairOf load(const Complex* p) { return load(&p->re); }
  template <typename Bits>
  static PairOf loadBits(const Bits* p) {
    return {H::loadBits(p), H::loadBits(p + H::kReals)};
  }
  static PairOf broadcast(Real x) { return {H::broadcast(x), H::broadcast(x)}; }
  static PairOf broadcast(Complex c) { return {H::broadcast(c), H::broadcast(c)}; }
  static PairOf broadcastBlock(Block b) { return {H::broadcastBlock(b), H::broadcastBlock(b)}; }
  static PairOf combine(H lo, H hi) { return {lo, hi}; }
  static PairOf zero() { return {H::zero(), H::zero()}; }
};
using F32x16 = PairOf<F32x8, I32x16, Mask16>;
using F64x8 = PairOf<F64x4, I64x8, Mask8>;

// Slot-wise operations of both precisions: the 256-bit operation on each half.
#define TESSEL_EMULATED_UNARY(V, op) \
  inline V op(V a) { return {op(a.lo), op(a.hi)}; }
#define TESSEL_EMULATED_BINARY(V, op) \
  inline V op(V a, V b) { return {op(a.lo, b.lo), op(a.hi, b.hi)}; }
#define TESSEL_EMULATED_TERNARY(V, op) \
  inline V op(V a, V b, V c) { return {op(a.lo, b.lo, c.lo), op(a.hi, b.hi, c.hi)}; }
#define TESSEL_EMULATED_SLOTWISE(V)                                                              \
  TESSEL_EMULATED_BINARY(V, add)                                                                 \
  TESSEL_EMULATED_BINARY(V, sub)                                                                 \
  TESSEL_EMULATED_BINARY(V, mul)                                                                 \
  TESSEL_EMULATED_BINARY(V, xorBits)                                                             \
  TESSEL_EMULATED_BINARY(V, unpackLo)                                                            \
  TESSEL_EMULATED_BINARY(V, unpackHi)                                                            \
  TESSEL_EMULATED_TERNARY(V, fmadd)                                                              \
  TESSEL_EMULATED_TERNARY(V, fmsub)                                                              \
  TESSEL_EMULATED_TERNARY(V, fnmadd)                                                             \
  TESSEL_EMULATED_TERNARY(V, fmaddsub)                                                           \
  TESSEL_EMULATED_TERNARY(V, fmsubadd)                                                           \
  TESSEL_EMULATED_UNARY(V, swapReIm)                                                             \
  TESSEL_EMULATED_UNARY(V, dupRe)                                                                \
  TESSEL_EMULATED_UNARY(V, dupIm)                                                                \
  inline void store(V::Real* p, V a) {                                                           \
    store(p, a.lo);                                                                              \
    store(p + V::kReals / 2, a.hi);                                                              \
  }                                                                                              \
  inline void store(V::Complex* p, V a) { store(&p->re, a); }                                    \
  inline V::Half lowHalf(V a) { return a.lo; }                                                   \
  inline V::Half highHalf(V a) { return a.hi; }                                                  \
  template <int k>                                                                               \
  inline V::Block extractBlock(V a) {                                                            \
    const V::Half h = k < 2 ? a.lo : a.hi;                                                       \
    return k % 2 == 0 ? lowHalf(h) : highHalf(h);                                                \
  }                                                                                              \
  template <int k>                                                                               \
  inline V insertBlock(V a, V::Block b) {                                                        \
    V::Half& h = k < 2 ? a.lo : a.hi;                                                            \
    h = k % 2 == 0 ? V::Half::combine(b, highHalf(h)) : V::Half::combine(lowHalf(h), b);         \
    return a;                                                                                    \
  }                                                                                              \
  template <int imm>                                                                             \
  inline V shuffleBlocks(V a, V b) {                                                             \
    return {V::Half::combine(extractBlock<imm & 3>(a), extractBlock<(imm >> 2) & 3>(a)),         \
            V::Half::combine(extractBlock<(imm >> 4) & 3>(b), extractBlock<(imm >> 6) & 3>(b))}; \
  }

TESSEL_EMULATED_SLOTWISE(F32x16)
TESSEL_EMULATED_SLOTWISE(F64x8)

#undef TESSEL_EMULATED_SLOTWISE
#undef TESSEL_EMULATED_TERNARY
#undef TESSEL_EMULATED_BINARY
#undef TESSEL_EMULATED_UNARY

// Permutes and blends move elements (slots, or complex lanes E) through
// memory: the index's low bits pick the element, as the native instructions
// read them.
template <typename E, typename V, typename Index>
inline V permuteElements(const Index& idx, V a, V b, int elementMask) {
  constexpr int kElements = static_cast<int>(V::kReals * sizeof(typename V::Real) / sizeof(E));
  E in[2 * kElements];
  E out[kElements];
  store(in, a);
  store(in + kElements, b);
  for (int i = 0; i < kElements; ++i) std::memcpy(&out[i], &in[idx.slot[i] & elementMask], sizeof out[i]);
  return V::load(out);
}

inline F32x16 permute(I32x16 idx, F32x16 a) { return permuteElements<float>(idx, a, a, 15); }
inline F32x16 permute2(I32x16 idx, F32x16 a, F32x16 b) { return permuteElements<float>(idx, a, b, 31); }
inline F64x8 permute(I64x8 idx, F64x8 a) { return permuteElements<double>(idx, a, a, 7); }
inline F64x8 permute2(I64x8 idx, F64x8 a, F64x8 b) { return permuteElements<double>(idx, a, b, 15); }
inline F32x16 permuteLanes(I64x8 idx, F32x16 a) { return permuteElements<Complex64>(idx, a, a, 7); }
inline F32x16 permuteLanes2(I64x8 idx, F32x16 a, F32x16 b) { return permuteElements<Complex64>(idx, a, b, 15); }

template <typename V, typename MaskType>
inline V blendSlots(MaskType mask, V a, V b) {
  typename V::Real ra[V::kReals];
  typename V::Real rb[V::kReals];
  store(ra, a);
  store(rb, b);
  for (int i = 0; i < V::kReals; ++i) {
    if ((mask.bits >> i) & 1) std::memcpy(&ra[i], &rb[i], sizeof ra[i]);
  }
  return V::load(ra);
}

inline F32x16 blend(Mask16 mask, F32x16 a, F32x16 b) { return blendSlots(mask, a, b); }
inline F64x8 blend(Mask8 mask, F64x8 a, F64x8 b) { return blendSlots(mask, a, b); }

inline F32x16 gatherComplex(const Complex64* base, I32x8 idx) {
  return {gatherComplex(base, I32x4{_mm256_castsi256_si128(idx.v)}),
          gatherComplex(base, I32x4{_mm256_extracti128_si256(idx.v, 1)})};
}

// Mask bits 0-3 select the low half's elements, 4-7 the high half's; the
// AVX2 gather reads an element only where its mask slot's sign bit is set.
inline F32x8 maskGatherHalf(F32x8 src, unsigned bits, const Complex64* base, __m128i idx) {
  const __m256i select = _mm256_setr_epi64x(1, 2, 4, 8);
  const __m256i on = _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_set1_epi64x(bits), select), select);
  return {_mm256_castpd_ps(_mm256_mask_i32gather_pd(_mm256_castps_pd(src.v), reinterpret_cast<const double*>(base), idx,
                                                    _mm256_castsi256_pd(on), 8))};
}

inline F32x16 maskGatherComplex(F32x16 src, Mask8 m, const Complex64* base, I32x8 idx) {
  return {maskGatherHalf(src.lo, m.bits & 0xFu, base, _mm256_castsi256_si128(idx.v)),
          maskGatherHalf(src.hi, m.bits >> 4, base, _mm256_extracti128_si256(idx.v, 1))};
}

inline F32x16 swapLanesInBlocks(F32x16 a) { return {permuteComplex<0xB1>(a.lo), permuteComplex<0xB1>(a.hi)}; }

}  // namespace
}  // namespace tessel::amd64
