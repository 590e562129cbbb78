#pragma once
// The SSE radix-2 decimation-in-time codelets, one body for every member of
// 8 to 512 points in both precisions (and for the 128-point double-precision
// radix-4-then-2 pair, which runs this scheme). Include inside the member's
// target region after sse_family_ops.h, with sse_index_tables.h included
// before the region.
//
// Stages of span s = 2, 4, ..., N; in block b and for j < s/2:
// a = W[b+j], t = w*W[b+j+s/2], W[b+j] = a + t, W[b+j+s/2] = a - t, with
// w = twiddle[j*N/s] (conjugated for the inverse). A stage's form says which
// butterflies skip the table: General multiplies all of them (j = 0
// included), SkipTrivial takes t unchanged at j = 0 and rho(t) at j = s/4,
// SkipZero skips only j = 0. The span-2 stage never multiplies.
//
// The members differ in how the stages meet the source (the reordering) and
// in the forms of the stage of span 4 and of the later ones; the inverse
// scales W by 1/N in a separate pass before the copy out. Each member tests
// all four views before anything else, also those whose callers always pass
// full ones.

#include "tessel/internal/asm/amd64/sse_family_ops.h"

namespace tessel::amd64 {
namespace {

enum class StageForm { General, SkipTrivial, SkipZero };

// - MergedFixed: stages 2 and 4 merged over groups of four read straight from
//   the source at bit-reversed positions fixed in the code;
// - MergedTable: the same, positions from the index table;
// - Pairs2: stage 2 reads its pairs (rev(2m), rev(2m) + N/2) from the source;
// - PermutationPass: W[i] = x[T[i]] first, then stage 2 over W.
enum class Radix2Reorder { MergedFixed, MergedTable, Pairs2, PermutationPass };

struct Radix2Member {
  std::int64_t n;
  Radix2Reorder reorder;
  StageForm stage4;  // ignored by the merged reorderings (always SkipTrivial)
  StageForm later;   // spans 8 .. N
};

constexpr std::int64_t reverseBits(std::int64_t i, std::int64_t n) {
  std::int64_t r = 0;
  for (std::int64_t bit = 1; bit < n; bit <<= 1) r = (r << 1) | ((i & bit) != 0);
  return r;
}

template <typename V, bool Forward, StageForm Form>
inline V radix2Operand(V x, const typename V::Complex* twiddle, std::int64_t j, std::int64_t s, std::int64_t stride) {
  if constexpr (Form != StageForm::General) {
    if (j == 0) return x;
  }
  if constexpr (Form == StageForm::SkipTrivial) {
    if (4 * j == s) return rho<V, Forward>(x);
  }
  return twiddleProduct<Forward>(x, twiddle + j * stride);
}

template <typename V, bool Forward, StageForm Form>
inline void radix2Stage(typename V::Complex* w, const typename V::Complex* twiddle, std::int64_t n, std::int64_t s) {
  const std::int64_t h = s / 2;
  const std::int64_t stride = n / s;
  for (std::int64_t b = 0; b < n; b += s) {
    for (std::int64_t j = 0; j < h; ++j) {
      const V a = loadElement(w + b + j);
      const V t = radix2Operand<V, Forward, Form>(loadElement(w + b + j + h), twiddle, j, s, stride);
      storeElement(w + b + j, add(a, t));
      storeElement(w + b + j + h, sub(a, t));
    }
  }
}

// The same stage over values held in registers.
template <typename V, bool Forward, StageForm Form>
inline void radix2Stage(V* a, const typename V::Complex* twiddle, std::int64_t n, std::int64_t s) {
  const std::int64_t h = s / 2;
  for (std::int64_t b = 0; b < n; b += s) {
    for (std::int64_t j = 0; j < h; ++j) {
      const V t = radix2Operand<V, Forward, Form>(a[b + j + h], twiddle, j, s, n / s);
      const V u = a[b + j];
      a[b + j] = add(u, t);
      a[b + j + h] = sub(u, t);
    }
  }
}

// Stages 2 and 4 of one group of four, given in bit-reversed order.
template <typename V, bool Forward>
inline void merged24(typename V::Complex* out, V a0, V a1, V a2, V a3) {
  const V s01 = add(a0, a1), d01 = sub(a0, a1), s23 = add(a2, a3);
  const V r23 = rho<V, Forward>(sub(a2, a3));
  storeElement(out + 0, add(s01, s23));
  storeElement(out + 1, add(d01, r23));
  storeElement(out + 2, sub(s01, s23));
  storeElement(out + 3, sub(d01, r23));
}

// The index table of a member whose reordering reads one.
template <Radix2Member M>
inline const std::int64_t* radix2Table() {
  if constexpr (M.reorder == Radix2Reorder::MergedTable || M.reorder == Radix2Reorder::PermutationPass) {
    return sseIndexTable<IndexOrder::BitReversal, M.n>();
  } else {
    return nullptr;
  }
}

// A member of 16 points and more as a codelet body; the inverse scales by
// the pool's 1/N.
template <bool Forward, Radix2Member M, typename C>
bool radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using V = SseVec<C>;
  constexpr std::int64_t n = M.n;
  if (!acceptsExactSource(dst, src, twiddle, scratch, n)) return false;
  C* w = workBuffer(dst, src, scratch).data();
  const C* x = src.data();
  const C* tw = twiddle.data();
  const std::int64_t* table = radix2Table<M>();

  if constexpr (M.reorder == Radix2Reorder::MergedFixed || M.reorder == Radix2Reorder::MergedTable) {
    for (std::int64_t g = 0; g < n / 4; ++g) {
      std::int64_t p[4];
      for (std::int64_t k = 0; k < 4; ++k) {
        p[k] = M.reorder == Radix2Reorder::MergedFixed ? reverseBits(4 * g + k, n) : table[4 * g + k];
      }
      merged24<V, Forward>(w + 4 * g, loadElement(x + p[0]), loadElement(x + p[1]), loadElement(x + p[2]),
                           loadElement(x + p[3]));
    }
  } else {
    if constexpr (M.reorder == Radix2Reorder::Pairs2) {
      for (std::int64_t m = 0; m < n / 2; ++m) {
        const std::int64_t r = reverseBits(2 * m, n);
        const V a = loadElement(x + r), b = loadElement(x + r + n / 2);
        storeElement(w + 2 * m, add(a, b));
        storeElement(w + 2 * m + 1, sub(a, b));
      }
    } else {
      permutationPass(w, x, table, n);
      radix2Stage<V, Forward, StageForm::SkipTrivial>(w, tw, n, 2);
    }
    radix2Stage<V, Forward, M.stage4>(w, tw, n, 4);
  }
  for (std::int64_t s = 8; s <= n; s *= 2) radix2Stage<V, Forward, M.later>(w, tw, n, s);

  if constexpr (!Forward) scalePass<V>(w, w, poolScale<RealOfT<C>>(n), n);
  if (w != dst.data()) copyPass<V>(dst.data(), w, n);
  return true;
}

// The 8-point members: all eight values in registers, loaded in bit-reversed
// order; the stage of span 8 takes the member's form, the output the rule of
// its direction.
template <bool Forward, StageForm Stage8, SmallOutput ForwardOut, SmallOutput InverseOut, typename C>
bool radix2Eight(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using V = SseVec<C>;
  if (!acceptsExactSource(dst, src, twiddle, scratch, 8)) return false;
  V a[8];
  for (int i = 0; i < 8; ++i) a[i] = loadElement(src.data() + reverseBits(i, 8));
  radix2Stage<V, Forward, StageForm::SkipTrivial>(a, twiddle.data(), 8, 2);
  radix2Stage<V, Forward, StageForm::SkipTrivial>(a, twiddle.data(), 8, 4);
  radix2Stage<V, Forward, Stage8>(a, twiddle.data(), 8, 8);
  emitResults<V, Forward ? ForwardOut : InverseOut, !Forward>(a, dst.data(), src.data(), scratch.data(),
                                                             poolScale<RealOfT<C>>(8));
  return true;
}

}  // namespace
}  // namespace tessel::amd64
