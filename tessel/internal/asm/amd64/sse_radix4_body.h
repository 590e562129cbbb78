#pragma once
// The SSE radix-4 and radix-4-then-2 decimation-in-time codelets, one body
// for every member of 16 to 16384 (radix-4) and 32 to 32768 points
// (radix-4-then-2) in both precisions. Include inside the member's target
// region after sse_family_ops.h, with sse_index_tables.h and
// kernels/permutation_tables.h included before the region.
//
// Scheme: W[i] = x[T[i]] through the member's index table; the radix-4
// butterfly on each group of four (span 4, no twiddle); radix-4 stages of
// span s = 16, 64, ... up to N (radix-4) or N/2 (radix-4-then-2), where in
// block b and for j < s/4 the butterfly takes W[b+j] and w_k*W[b+j+k*s/4],
// w_k = twiddle[k*j*N/s] (conjugated for the inverse), every j multiplied
// but where a member says otherwise; radix-4-then-2 ends with the radix-2
// stage of span N, t = twiddle[j]*W[j+N/2] for every j < N/2, j = 0 too.
//
// Butterfly: e0 = a0 + a2, e1 = a0 - a2, f0 = a1 + a3, f1 = a1 - a3;
// y0 = e0 + f0, y2 = e0 - f0, y1 = e1 + rho(f1), y3 = e1 - rho(f1) in the
// member's rotation form. The inverse scales by 1/N once, in the member's
// scaling form. Each member tests all four views (also those whose callers
// always pass full ones), and the index-array members the array, before
// anything else.

#include "tessel/internal/asm/amd64/sse_family_ops.h"

namespace tessel::amd64 {
namespace {

// - Mask: y3 = e1 - rho(f1), rho by a sign mask;
// - MaskOppositeAdd: y3 = e1 + (the opposite rotation of f1), the same bits;
// - ZeroMinus (single precision only): rotations built by subtracting a part
//   from zero, forward y1 = e1 + (f1.im, 0 - f1.re), y3 = e1 + (0 - f1.im,
//   f1.re), the inverse the other way round. A zero negated so is +0.
enum class Radix4Rotation { Mask, MaskOppositeAdd, ZeroMinus };

// - PassThenCopy: W *= 1/N in a separate pass, then the copy out;
// - OnePassToDst: dst[i] = W[i] * 1/N, one pass, in place or not.
enum class InverseScaling { PassThenCopy, OnePassToDst };

struct Radix4Member {
  std::int64_t n;
  bool thenRadix2 = false;  // radix-4 stages up to N/2, then the radix-2 stage
  Radix4Rotation rotation = Radix4Rotation::Mask;
  Conjugation conjugation = Conjugation::SignMask;
  InverseScaling scaling = InverseScaling::PassThenCopy;
  bool span16SkipsZero = false;  // the stage of span 16 leaves j = 0 unmultiplied
};

template <typename V, bool Forward, Radix4Rotation R>
inline void radix4Butterfly(V& a0, V& a1, V& a2, V& a3) {
  const V e0 = add(a0, a2), e1 = sub(a0, a2), f0 = add(a1, a3), f1 = sub(a1, a3);
  a0 = add(e0, f0);
  a2 = sub(e0, f0);
  if constexpr (R == Radix4Rotation::ZeroMinus) {
    const V negated = sub(V::zero(), f1);
    const V imNegRe = interleaveLowReals(swapReIm(f1), negated);  // (f1.im, 0 - f1.re)
    const V negImRe = interleaveLowReals(swapReIm(negated), f1);  // (0 - f1.im, f1.re)
    a1 = add(e1, Forward ? imNegRe : negImRe);
    a3 = add(e1, Forward ? negImRe : imNegRe);
  } else if constexpr (R == Radix4Rotation::MaskOppositeAdd) {
    a1 = add(e1, rho<V, Forward>(f1));
    a3 = add(e1, rhoOpposite<V, Forward>(f1));
  } else {
    const V r = rho<V, Forward>(f1);
    a1 = add(e1, r);
    a3 = sub(e1, r);
  }
}

template <typename V, bool Forward, Radix4Member M>
inline void radix4Stage(typename V::Complex* w, const typename V::Complex* twiddle, std::int64_t s) {
  const std::int64_t q = s / 4;
  const std::int64_t stride = M.n / s;
  for (std::int64_t b = 0; b < M.n; b += s) {
    for (std::int64_t j = 0; j < q; ++j) {
      typename V::Complex* p = w + b + j;
      V a0 = loadElement(p), a1 = loadElement(p + q), a2 = loadElement(p + 2 * q), a3 = loadElement(p + 3 * q);
      if (!(M.span16SkipsZero && s == 16 && j == 0)) {
        a1 = twiddleProduct<Forward, M.conjugation>(a1, twiddle + j * stride);
        a2 = twiddleProduct<Forward, M.conjugation>(a2, twiddle + 2 * j * stride);
        a3 = twiddleProduct<Forward, M.conjugation>(a3, twiddle + 3 * j * stride);
      }
      radix4Butterfly<V, Forward, M.rotation>(a0, a1, a2, a3);
      storeElement(p, a0);
      storeElement(p + q, a1);
      storeElement(p + 2 * q, a2);
      storeElement(p + 3 * q, a3);
    }
  }
}

// The transform proper, once the views have been accepted.
template <bool Forward, Radix4Member M, typename C>
inline void radix4Transform(std::span<C> dst, std::span<const C> src, const C* twiddle, std::span<C> scratch,
                            const std::int64_t* table) {
  using V = SseVec<C>;
  constexpr std::int64_t n = M.n;
  constexpr std::int64_t radix4Length = M.thenRadix2 ? n / 2 : n;
  constexpr RealOfT<C> scale = poolScale<RealOfT<C>>(n);
  C* w = workBuffer(dst, src, scratch).data();

  permutationPass(w, src.data(), table, n);
  for (std::int64_t g = 0; g < n; g += 4) {
    V a0 = loadElement(w + g), a1 = loadElement(w + g + 1), a2 = loadElement(w + g + 2), a3 = loadElement(w + g + 3);
    radix4Butterfly<V, Forward, M.rotation>(a0, a1, a2, a3);
    storeElement(w + g, a0);
    storeElement(w + g + 1, a1);
    storeElement(w + g + 2, a2);
    storeElement(w + g + 3, a3);
  }
  for (std::int64_t s = 16; s <= radix4Length; s *= 4) radix4Stage<V, Forward, M>(w, twiddle, s);
  if constexpr (M.thenRadix2) {
    for (std::int64_t j = 0; j < n / 2; ++j) {
      const V a = loadElement(w + j);
      const V t = twiddleProduct<Forward, M.conjugation>(loadElement(w + j + n / 2), twiddle + j);
      storeElement(w + j, add(a, t));
      storeElement(w + j + n / 2, sub(a, t));
    }
  }

  if constexpr (!Forward && M.scaling == InverseScaling::OnePassToDst) {
    scalePass<V>(dst.data(), w, scale, n);
    return;
  }
  if constexpr (!Forward) scalePass<V>(w, w, scale, n);
  if (w != dst.data()) copyPass<V>(dst.data(), w, n);
}

// A member of 16 points and more up to 16384 (radix-4) or 8192
// (radix-4-then-2) as a codelet body, reading sseIndexTable of its order.
template <bool Forward, Radix4Member M, typename C>
bool radix4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  constexpr IndexOrder order = M.thenRadix2 ? IndexOrder::Radix4Then2 : IndexOrder::Radix4;
  if (!acceptsExactSource(dst, src, twiddle, scratch, M.n)) return false;
  radix4Transform<Forward, M>(dst, src, twiddle.data(), scratch, sseIndexTable<order, M.n>());
  return true;
}

// The members that take their index array as an argument trust no entry:
// they refuse an array shorter than N or with any of its first N entries
// outside 0..N-1, before anything is read or written.
template <bool Forward, Radix4Member M, typename C>
bool radix4WithTable(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                     std::span<const std::int64_t> table) {
  if (!acceptsExactSourceWithTable(dst, src, twiddle, scratch, table, M.n)) return false;
  bool inRange = true;
  for (std::int64_t i = 0; i < M.n; ++i) inRange &= table[i] >= 0 && table[i] < M.n;
  if (!inRange) return false;
  radix4Transform<Forward, M>(dst, src, twiddle.data(), scratch, table.data());
  return true;
}

// The same as a codelet body, with the core's radix-4-then-2 order of 32768
// points as the array.
template <bool Forward, Radix4Member M, typename C>
bool radix4WithCoreOrder(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                         std::span<C> scratch) {
  return radix4WithTable<Forward, M>(dst, src, twiddle, scratch, kernels::bitrevSize32768Radix4Then2);
}

}  // namespace
}  // namespace tessel::amd64
