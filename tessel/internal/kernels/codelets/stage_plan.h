#pragma once
// One body for the radix-2, radix-4 and radix-4-then-2 codelets: a member is
// a compile-time plan (size, input permutation, stages, the array each stage
// reads and writes, the j = 0 rule, the in-place rule, where the inverse
// scale goes, where the own arrays live) that run() turns into loops with
// constant spans and strides.
//
// The first stage gathers src through the member's permutation (radix 2 on
// pairs, radix 4 on groups of four) and multiplies by nothing. Every later
// stage of span s combines, in each block b of s positions and for j < s/r,
// x[b + j + m*s/r] times twiddle[m*j*N/s] (conjugated inverse) by one
// butterfly into y at the same positions; a stage may read and write the same
// array. Inverse members use the inverse butterflies throughout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/frame.h"

namespace tessel::kernels::plan {
namespace {

enum class Radix : std::uint8_t { Two, Four };

// Src is read by the first stage only. Work is the frame's work array
// (scratch in place, dst otherwise), Other the remaining one of the two (dst
// in place, scratch otherwise); Own0..Own5 the member's own arrays.
enum class Array : std::uint8_t { Src, Dst, Scratch, Work, Other, Own0, Own1, Own2, Own3, Own4, Own5 };

// ByAddress: in place when dst and src start at the same element; the last
// stage writes Work, then the copy-back. Never: no test and no copy-back; the
// plan reads src only in its first stage and its last stage writes Dst.
enum class InPlace : std::uint8_t { ByAddress, Never };

// Where the inverse applies its real scale by 1/N: on dst after the last
// stage (and the copy-back), or on the four inputs of every last-stage
// butterfly, after their twiddle products.
enum class Scale : std::uint8_t { AfterCopyBack, OnLastStageInputs };

// Where a member's own arrays live: a set per thread and size
// (threadWorkArrays), or on the call's stack for the smallest members.
enum class Own : std::uint8_t { PerThread, OnStack };

struct Stage {
  Radix radix;
  std::size_t span;
  Array in;
  Array out;
  bool multipliesFirst = true;  // j = 0 multiplied by twiddle[0]
  bool writtenOut = false;      // radix 2, span 16 at most: unrolled over j, entries read once
};

template <std::size_t StageCount>
struct StagePlan {
  std::size_t n;
  const std::span<const std::int64_t>* order;  // N entries, each below N, once built
  std::array<Stage, StageCount> stages;
  InPlace inPlace;
  Scale scale;
  std::size_t ownArrays = 0;
  Own own = Own::PerThread;
};

// A plan whose stages each read what the one before wrote, the first from
// Src: stage i writes outs[i], is of the given radix (the last of `last`) and
// has the span of the radices so far.
template <std::size_t StageCount>
constexpr StagePlan<StageCount> chain(std::size_t n, const std::span<const std::int64_t>* order, Radix radix,
                                      Radix last, const Array (&outs)[StageCount], InPlace inPlace, Scale scale,
                                      std::size_t ownArrays = 0, Own own = Own::PerThread) {
  StagePlan<StageCount> p{n, order, {}, inPlace, scale, ownArrays, own};
  std::size_t span = 1;
  Array in = Array::Src;
  for (std::size_t i = 0; i < StageCount; ++i) {
    const Radix r = i + 1 == StageCount ? last : radix;
    span *= r == Radix::Two ? 2 : 4;
    p.stages[i] = Stage{r, span, in, outs[i]};
    in = outs[i];
  }
  return p;
}

namespace detail {

template <bool Forward, Radix R, std::size_t N, ComplexElement C>
inline void gatherStage(const C* src, const std::int64_t* order, C* y) {
  if constexpr (R == Radix::Two) {
    for (std::size_t i = 0; i < N; i += 2) {
      const C a = src[order[i]];
      const C b = src[order[i + 1]];
      y[i] = add(a, b);
      y[i + 1] = sub(a, b);
    }
  } else {
    for (std::size_t b = 0; b < N; b += 4) {
      radix4ButterflyTo<Forward>(src[order[b]], src[order[b + 1]], src[order[b + 2]], src[order[b + 3]], y[b],
                                 y[b + 1], y[b + 2], y[b + 3]);
    }
  }
}

template <bool Forward, std::size_t N, std::size_t Span, bool MultipliesFirst, bool WrittenOut, ComplexElement C>
inline void radix2Stage(const C* x, C* y, const C* twiddle) {
  constexpr std::size_t h = Span / 2;
  constexpr std::size_t t = N / Span;
  if constexpr (WrittenOut) {
    // The stage's few entries read once, each block written out.
    std::array<C, h> w;
    forEachIndex<h>([&](auto j) { w[j] = directed<Forward>(twiddle[j * t]); });
    for (std::size_t b = 0; b < N; b += Span) {
      forEachIndex<h>([&](auto j) {
        const C a = x[b + j];
        C c = x[b + j + h];
        if constexpr (MultipliesFirst || j != 0) c = mul(c, w[j]);
        y[b + j] = add(a, c);
        y[b + j + h] = sub(a, c);
      });
    }
    return;
  }
  for (std::size_t b = 0; b < N; b += Span) {
    for (std::size_t j = 0; j < h; ++j) {
      const C a = x[b + j];
      C c = x[b + j + h];
      if (MultipliesFirst || j != 0) c = twiddled<Forward>(c, twiddle[j * t]);
      y[b + j] = add(a, c);
      y[b + j + h] = sub(a, c);
    }
  }
}

template <bool Forward, std::size_t N, std::size_t Span, bool MultipliesFirst, bool ScalesInputs,
          ComplexElement C>
inline void radix4Stage(const C* x, C* y, const C* twiddle) {
  constexpr std::size_t q = Span / 4;
  constexpr std::size_t t = N / Span;
  for (std::size_t b = 0; b < N; b += Span) {
    for (std::size_t j = 0; j < q; ++j) {
      C a0 = x[b + j];
      C a1 = x[b + j + q];
      C a2 = x[b + j + 2 * q];
      C a3 = x[b + j + 3 * q];
      if (MultipliesFirst || j != 0) {
        a1 = twiddled<Forward>(a1, twiddle[j * t]);
        a2 = twiddled<Forward>(a2, twiddle[2 * j * t]);
        a3 = twiddled<Forward>(a3, twiddle[3 * j * t]);
      }
      if constexpr (ScalesInputs) {
        constexpr RealOfT<C> s = frame::inverseScale<N, C>;
        a0 = scale(a0, s);
        a1 = scale(a1, s);
        a2 = scale(a2, s);
        a3 = scale(a3, s);
      }
      radix4ButterflyTo<Forward>(a0, a1, a2, a3, y[b + j], y[b + j + q], y[b + j + 2 * q], y[b + j + 3 * q]);
    }
  }
}

}  // namespace detail

// Each stage reads what the one before wrote, the spans grow by the radix up
// to N, own arrays stay within the member's count, and the last stage writes
// the array its in-place rule names.
constexpr bool isOwn(Array a) { return a >= Array::Own0; }
constexpr std::size_t ownIndex(Array a) {
  return static_cast<std::size_t>(a) - static_cast<std::size_t>(Array::Own0);
}

template <typename Plan>
constexpr bool wellFormed(const Plan& p) {
  if (p.stages.front().in != Array::Src || p.ownArrays > 6) return false;
  for (std::size_t i = 0; i < p.stages.size(); ++i) {
    const Stage& s = p.stages[i];
    const std::size_t radix = s.radix == Radix::Two ? 2 : 4;
    const std::size_t below = i == 0 ? 1 : p.stages[i - 1].span;
    if (s.span != below * radix || s.out == Array::Src) return false;
    if (i > 0 && s.in != p.stages[i - 1].out) return false;
    if (isOwn(s.out) && ownIndex(s.out) >= p.ownArrays) return false;
    if (s.writtenOut && (i == 0 || s.radix != Radix::Two || s.span > 16)) return false;
  }
  return p.stages.back().span == p.n &&
         p.stages.back().out == (p.inPlace == InPlace::ByAddress ? Array::Work : Array::Dst);
}

// Runs the plan (a namespace-scope constant).
template <bool Forward, const auto& Plan, ComplexElement C>
bool run(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  constexpr auto& p = Plan;
  constexpr std::size_t n = p.n;
  constexpr std::size_t stageCount = p.stages.size();
  static_assert(wellFormed(p));

  if (!frame::viewsHold<n>(dst, src, twiddle, scratch)) return false;
  const std::span<const std::int64_t> order = *p.order;
  if (order.size() != n) fatal("the " + std::to_string(n) + "-point input permutation is not built");

  std::array<C, p.own == Own::OnStack ? n * p.ownArrays : 0> stackArrays;
  C* own = stackArrays.data();
  if constexpr (p.own == Own::PerThread && p.ownArrays > 0) own = frame::threadWorkArrays<C, n, p.ownArrays>();

  const bool inPlace = p.inPlace == InPlace::ByAddress && frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);
  C* const other = inPlace ? dst.data() : scratch.data();
  const auto arrayOf = [&](Array a) -> C* {
    switch (a) {
      case Array::Dst: return dst.data();
      case Array::Scratch: return scratch.data();
      case Array::Work: return work;
      case Array::Other: return other;
      default: return own + ownIndex(a) * n;
    }
  };

  forEachIndex<stageCount>([&](auto index) {
    constexpr std::size_t i = decltype(index)::value;
    constexpr Stage s = p.stages[i];
    C* const y = arrayOf(s.out);
    if constexpr (i == 0) {
      detail::gatherStage<Forward, s.radix, n>(src.data(), order.data(), y);
    } else {
      const C* const x = arrayOf(s.in);
      constexpr bool scalesInputs = !Forward && i == stageCount - 1 && p.scale == Scale::OnLastStageInputs;
      if constexpr (s.radix == Radix::Two) {
        static_assert(!scalesInputs);
        detail::radix2Stage<Forward, n, s.span, s.multipliesFirst, s.writtenOut>(x, y, twiddle.data());
      } else {
        detail::radix4Stage<Forward, n, s.span, s.multipliesFirst, scalesInputs>(x, y, twiddle.data());
      }
    }
  });

  if constexpr (p.inPlace == InPlace::ByAddress) frame::copyBack<n>(work, dst);
  if constexpr (!Forward && p.scale == Scale::AfterCopyBack) frame::realScale<n>(dst.data());
  return true;
}

}  // namespace
}  // namespace tessel::kernels::plan
