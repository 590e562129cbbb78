#pragma once
// The 32-point codelets. Each answers false, touching nothing, when any view
// holds fewer than 32 elements; otherwise it transforms src[0..32) into
// dst[0..32) and never touches elements from 32 on. In place (dst and src
// start at the same element) the result is computed into scratch and copied
// to dst; out of place scratch is not touched. The inverse then scales dst by
// 1/32. twiddle is the forward table of size 32.
//   radix2: gather through bitrev32Radix2, five radix-2 stages in local
//     values; reads twiddle[1..15].
//   radix4Then2: gather through bitrev32Radix4Then2, two radix-4 stages and
//     one radix-2 stage in the work array; reads twiddle[0..15] and
//     twiddle[18].
//   radix32: the direct sum over the whole table, in increasing input index.

#include <array>
#include <span>
#include <string_view>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/codelets/local_radix2.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels::dit32 {
namespace {

constexpr std::size_t kN = 32;

inline std::span<const std::int64_t> checkedOrder(std::span<const std::int64_t> order, std::string_view name) {
  if (order.size() != kN) fatal(name);
  return order;
}

template <bool Forward, ComplexElement C>
bool radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, kN>(dst, src, twiddle, scratch, [&](C* out) {
    const std::span<const std::int64_t> order = checkedOrder(bitrev32Radix2, "bitrev32Radix2 is not a 32-entry table");
    std::array<C, kN> v;
    forEachIndex<kN>([&](auto i) { v[i] = src[static_cast<std::size_t>(order[i])]; });
    radix2Stages<Forward>(v, twiddle.data());
    std::copy(v.begin(), v.end(), out);
  });
}

template <bool Forward, ComplexElement C>
bool radix4Then2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, kN>(dst, src, twiddle, scratch, [&](C* work) {
    const std::span<C> p(work, kN);
    const std::span<const std::int64_t> order =
        checkedOrder(bitrev32Radix4Then2, "bitrev32Radix4Then2 is not a 32-entry table");
    for (std::size_t i = 0; i < kN; ++i) p[i] = src[static_cast<std::size_t>(order[i])];
    // Span 4, no twiddles.
    for (std::size_t g = 0; g < kN; g += 4) {
      const std::array<C, 4> y = radix4Butterfly<Forward>(p[g], p[g + 1], p[g + 2], p[g + 3]);
      std::copy(y.begin(), y.end(), p.begin() + g);
    }
    // Span 16 on each half; j = 0 takes no products.
    for (std::size_t h = 0; h < kN; h += 16) {
      for (std::size_t j = 0; j < 4; ++j) {
        C a1 = p[h + j + 4];
        C a2 = p[h + j + 8];
        C a3 = p[h + j + 12];
        if (j != 0) {
          a1 = twiddled<Forward>(a1, twiddle[2 * j]);
          a2 = twiddled<Forward>(a2, twiddle[4 * j]);
          a3 = twiddled<Forward>(a3, twiddle[6 * j]);
        }
        const std::array<C, 4> y = radix4Butterfly<Forward>(p[h + j], a1, a2, a3);
        p[h + j] = y[0];
        p[h + j + 4] = y[1];
        p[h + j + 8] = y[2];
        p[h + j + 12] = y[3];
      }
    }
    // Span 32, radix 2; i = 0 is multiplied by twiddle[0] like the others.
    for (std::size_t i = 0; i < kN / 2; ++i) {
      const C t = twiddled<Forward>(p[i + 16], twiddle[i]);
      const C u = p[i];
      p[i] = add(u, t);
      p[i + 16] = sub(u, t);
    }
  });
}

template <bool Forward, ComplexElement C>
bool radix32(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, kN>(dst, src, twiddle, scratch, [&](C* out) {
    for (std::size_t i = 0; i < kN; ++i) {
      C acc{0, 0};
      for (std::size_t j = 0; j < kN; ++j) acc = add(acc, twiddled<Forward>(src[j], twiddle[(i * j) % kN]));
      out[i] = acc;
    }
  });
}

}  // namespace
}  // namespace tessel::kernels::dit32
