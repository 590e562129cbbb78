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
// AVX-512; a test fixture, which no product code includes. Permutes and blends go through memory: slower than the native
// instruction, never different. (Where two operands of one operation are
// NaN, x86 returns the first one's payload and the compiler may commute an
// addition or multiplication, in either backend: only such a NaN's payload
// can differ.)

#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

struct Mask8 {
  std::uint8_t bits;
};
struct Mask16 {
  std::uint16_t bits;
};

struct I32x16 {
  std::int32_t slot[16];
  static I32x16 load(const std::int32_t* p) {
    I32x16 r;
    std::memcpy(r.slot, p, sizeof r.slot);
    return r;
  }
};
struct I64x8 {
  std::int64_t slot[8];
  static I64x8 load(const std::int64_t* p) {
    I64x8 r;
    std::memcpy(r.slot, p, sizeof r.slot);
    return r;
  }
};

struct F32x16 {
  using Real = float;
  using Complex = Complex64;
  using Half = F32x8;
  using Block = F32x4;
  using Index = I32x16;
  using Mask = Mask16;
  static constexpr int kReals = 16;
  static constexpr int kComplex = 8;
  F32x8 lo, hi;

  static F32x16 load(const float* p) { return {F32x8::load(p), F32x8::load(p + 8)}; }
  static F32x16 load(const Complex64* p) { return load(&p->re); }
  static F32x16 loadBits(const std::uint32_t* p) { return {F32x8::loadBits(p), F32x8::loadBits(p + 8)}; }
  static F32x16 broadcast(float x) { return {F32x8::broadcast(x), F32x8::broadcast(x)}; }
  static F32x16 broadcast(Complex64 c) { return {F32x8::broadcast(c), F32x8::broadcast(c)}; }
  static F32x16 broadcastBlock(F32x4 b) { return {F32x8::broadcastBlock(b), F32x8::broadcastBlock(b)}; }
  static F32x16 combine(F32x8 lo, F32x8 hi) { return {lo, hi}; }
  static F32x16 zero() { return {F32x8::zero(), F32x8::zero()}; }
};

struct F64x8 {
  using Real = double;
  using Complex = Complex128;
  using Half = F64x4;
  using Block = F64x2;
  using Index = I64x8;
  using Mask = Mask8;
  static constexpr int kReals = 8;
  static constexpr int kComplex = 4;
  F64x4 lo, hi;

  static F64x8 load(const double* p) { return {F64x4::load(p), F64x4::load(p + 4)}; }
  static F64x8 load(const Complex128* p) { return load(&p->re); }
  static F64x8 loadBits(const std::uint64_t* p) { return {F64x4::loadBits(p), F64x4::loadBits(p + 4)}; }
  static F64x8 broadcast(double x) { return {F64x4::broadcast(x), F64x4::broadcast(x)}; }
  static F64x8 broadcast(Complex128 c) { return {F64x4::broadcast(c), F64x4::broadcast(c)}; }
  static F64x8 broadcastBlock(F64x2 b) { return {F64x4::broadcastBlock(b), F64x4::broadcastBlock(b)}; }
  static F64x8 combine(F64x4 lo, F64x4 hi) { return {lo, hi}; }
  static F64x8 zero() { return {F64x4::zero(), F64x4::zero()}; }
};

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

// Permutes and blends move slots through memory: the index's low bits pick
// the slot, as the native instructions read them.
template <typename V, typename Index>
inline V permuteSlots(const Index& idx, V a, V b, int slotMask) {
  typename V::Real in[2 * V::kReals];
  typename V::Real out[V::kReals];
  store(in, a);
  store(in + V::kReals, b);
  for (int i = 0; i < V::kReals; ++i) out[i] = in[idx.slot[i] & slotMask];
  return V::load(out);
}

inline F32x16 permute(I32x16 idx, F32x16 a) { return permuteSlots(idx, a, a, 15); }
inline F32x16 permute2(I32x16 idx, F32x16 a, F32x16 b) { return permuteSlots(idx, a, b, 31); }
inline F64x8 permute(I64x8 idx, F64x8 a) { return permuteSlots(idx, a, a, 7); }
inline F64x8 permute2(I64x8 idx, F64x8 a, F64x8 b) { return permuteSlots(idx, a, b, 15); }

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

}  // namespace
}  // namespace tessel::amd64
