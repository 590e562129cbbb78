#pragma once
// The 4- and 8-point codelets. False, touching nothing, when any view holds
// fewer than N elements (the twiddle table included, though the 4-point ones
// never read it). In place (dst and src start at the same element) the result
// goes to scratch and is copied to dst; scratch may start at dst.
//   dit4: one radix-4 butterfly on src[0..4) in natural order; the inverse
//     scales each output by the complex 0.25 + 0i as it is produced, so an
//     infinite part makes the other part NaN.
//   dit8Radix2: inputs in the order 0, 4, 2, 6, 1, 5, 3, 7, three radix-2
//     stages; j = 0 never multiplied, twiddle[2] a full product.
//   dit8Radix8 (the radix-4 and the radix-8 members): one radix-8 butterfly
//     with the table's rotation factors.
// The 8-point ones read twiddle[1], twiddle[2], twiddle[3] only (the inverse
// conjugated), read every input before the first store, and scale dst by
// 0.125 after (the inverse).

#include <array>
#include <cstddef>
#include <span>

#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/codelets/table_butterfly.h"

namespace tessel::kernels::small {
namespace {

template <bool Forward, ComplexElement C>
bool dit4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<4>(dst, src, twiddle, scratch)) return false;
  C* const work = frame::workArray(frame::startsTogether(dst, src), dst, scratch);
  C y0, y1, y2, y3;
  radix4ButterflyTo<Forward>(src[0], src[1], src[2], src[3], y0, y1, y2, y3);
  if constexpr (!Forward) {
    // The inverse scale of this member: complex, on each output as produced.
    y0 = frame::complexScale<4>(y0);
    y1 = frame::complexScale<4>(y1);
    y2 = frame::complexScale<4>(y2);
    y3 = frame::complexScale<4>(y3);
  }
  work[0] = y0;
  work[1] = y1;
  work[2] = y2;
  work[3] = y3;
  frame::copyBack<4>(work, dst);
  return true;
}

template <bool Forward, ComplexElement C>
bool dit8Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, 8>(dst, src, twiddle, scratch, [&](C* y) {
    const C w1 = directed<Forward>(twiddle[1]);
    const C w2 = directed<Forward>(twiddle[2]);
    const C w3 = directed<Forward>(twiddle[3]);
    // Span 2 on the inputs 0, 4, 2, 6, 1, 5, 3, 7.
    const std::array<C, 8> p = {add(src[0], src[4]), sub(src[0], src[4]), add(src[2], src[6]),
                                sub(src[2], src[6]), add(src[1], src[5]), sub(src[1], src[5]),
                                add(src[3], src[7]), sub(src[3], src[7])};
    // Span 4: j = 0 unmultiplied, j = 1 by twiddle[2].
    std::array<C, 8> q;
    forEachIndex<2>([&](auto block) {
      constexpr std::size_t b = 4 * decltype(block)::value;
      q[b] = add(p[b], p[b + 2]);
      q[b + 2] = sub(p[b], p[b + 2]);
      const C t = mul(p[b + 3], w2);
      q[b + 1] = add(p[b + 1], t);
      q[b + 3] = sub(p[b + 1], t);
    });
    // Span 8: j = 0 unmultiplied, j = 1, 2, 3 by twiddle[j].
    const C t1 = mul(q[5], w1);
    const C t2 = mul(q[6], w2);
    const C t3 = mul(q[7], w3);
    y[0] = add(q[0], q[4]);
    y[1] = add(q[1], t1);
    y[2] = add(q[2], t2);
    y[3] = add(q[3], t3);
    y[4] = sub(q[0], q[4]);
    y[5] = sub(q[1], t1);
    y[6] = sub(q[2], t2);
    y[7] = sub(q[3], t3);
  });
}

template <bool Forward, ComplexElement C>
bool dit8Radix8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, 8>(dst, src, twiddle, scratch, [&](C* y) {
    const std::array<C, 8> x = {src[0], src[1], src[2], src[3], src[4], src[5], src[6], src[7]};
    tableRadix8Butterfly<Forward>(x, radix8Rotations<Forward>(twiddle.data(), 8), y, 1);
  });
}

}  // namespace
}  // namespace tessel::kernels::small
