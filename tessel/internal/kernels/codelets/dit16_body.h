#pragma once
// The 16-point codelets. Each answers false, touching nothing, when any view
// holds fewer than 16 elements; otherwise it transforms src[0..16) into
// dst[0..16) (the inverse scaled by 1/16) and never touches elements from 16
// on. In place means dst and src start at the same element. twiddle is the
// forward table of size 16.
//   radix16: gather through bitrevSize16Radix2, the closed-form transform;
//     reads neither twiddle nor scratch.
//   radix2: four radix-2 stages through scratch and dst (src -> scratch ->
//     dst -> scratch -> dst), always writing scratch; reads twiddle[1..7].
//   radix4: two radix-4 stages in local values, through scratch in place
//     only; reads twiddle[0, 1, 2, 3, 4, 6, 9].

#include <algorithm>
#include <array>
#include <span>

#include "tessel/internal/kernels/codelets/fft16.h"
#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels::dit16 {
namespace {

constexpr std::size_t kN = 16;

template <bool Forward, ComplexElement C>
bool radix16(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const std::span<const std::int64_t> order = bitrevSize16Radix2;
  if (order.size() != kN) fatal("bitrevSize16Radix2 is not a 16-entry table");
  std::array<C, kN> a;
  forEachIndex<kN>([&](auto i) { a[i] = src[static_cast<std::size_t>(order[i])]; });
  const std::array<C, kN> y = fft16<Forward>(a);
  forEachIndex<kN>([&](auto k) {
    if constexpr (Forward) {
      dst[k] = y[k];
    } else {
      dst[k] = scale(y[k], frame::inverseScale<kN, C>);
    }
  });
  return true;
}

// One radix-2 stage of span M from `in` to `out`; element j = 0 of each block
// is not multiplied. The inverse's last stage scales both butterfly inputs.
template <bool Forward, std::size_t M, ComplexElement C>
void radix2Stage(std::span<const C> in, std::span<C> out, std::span<const C> twiddle) {
  constexpr std::size_t h = M / 2;
  forEachIndex<kN / 2>([&](auto p) {
    constexpr std::size_t b = (decltype(p)::value / h) * M;
    constexpr std::size_t j = decltype(p)::value % h;
    C u = in[b + j];
    C t = in[b + j + h];
    if constexpr (j != 0) t = twiddled<Forward>(t, twiddle[j * (kN / M)]);
    if constexpr (!Forward && M == kN) {
      u = scale(u, frame::inverseScale<kN, C>);
      t = scale(t, frame::inverseScale<kN, C>);
    }
    out[b + j] = add(u, t);
    out[b + j + h] = sub(u, t);
  });
}

template <bool Forward, ComplexElement C>
bool radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  // Span 2 gathers src[p], src[p + 8] with p the 3-bit reversal of k.
  forEachIndex<kN / 2>([&](auto kk) {
    constexpr std::size_t k = decltype(kk)::value;
    constexpr std::size_t p = ((k & 1) << 2) | (k & 2) | ((k & 4) >> 2);
    const C a = src[p];
    const C b = src[p + 8];
    scratch[2 * k] = add(a, b);
    scratch[2 * k + 1] = sub(a, b);
  });
  radix2Stage<Forward, 4, C>(scratch, dst, twiddle);
  radix2Stage<Forward, 8, C>(dst, scratch, twiddle);
  radix2Stage<Forward, 16, C>(scratch, dst, twiddle);
  return true;
}

template <bool Forward, ComplexElement C>
bool radix4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, kN>(dst, src, twiddle, scratch, [&](C* out) {
    std::array<C, kN> x;
    std::copy_n(src.begin(), kN, x.begin());
    // Span 4: the groups (x[g], x[g+4], x[g+8], x[g+12]), digit-reversed input.
    std::array<C, kN> y;
    forEachIndex<4>([&](auto g) {
      radix4ButterflyTo<Forward>(x[g], x[g + 4], x[g + 8], x[g + 12], y[4 * g], y[4 * g + 1], y[4 * g + 2],
                                 y[4 * g + 3]);
    });
    // Span 16: every a1..a3 is multiplied, j = 0 included.
    forEachIndex<4>([&](auto j) {
      const std::array<C, 4> r =
          radix4Butterfly<Forward>(y[j], twiddled<Forward>(y[j + 4], twiddle[j]),
                                   twiddled<Forward>(y[j + 8], twiddle[2 * j]),
                                   twiddled<Forward>(y[j + 12], twiddle[3 * j]));
      out[j] = r[0];
      out[j + 4] = r[1];
      out[j + 8] = r[2];
      out[j + 12] = r[3];
    });
  });
}

}  // namespace
}  // namespace tessel::kernels::dit16
