#pragma once
// The 512-point radix-8 codelets: the base-8 digit reversal
// bitrevSize512Radix8 into radix-8 butterflies of span 8, then radix-8 stages
// of span 64 and 512 (j = 0 multiplied by twiddle[0]), every butterfly the
// 8-point codelets' one with r1, r2, r3 = twiddle[64], [128], [192] read once
// per call. False, touching nothing, when any view holds fewer than 512
// elements; no entry above twiddle[441] is read. The first two stages use two
// own arrays (kept per thread and size); the last writes scratch in place
// (dst and src start at the same element) and dst otherwise, then the copy
// into dst (none when scratch starts at dst). The inverse scales dst by 1/512
// after.

#include <array>
#include <span>

#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/codelets/table_butterfly.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels::dit512 {
namespace {

constexpr std::size_t kN = 512;

// One radix-8 stage of span Span from x into y (eighth e = Span/8, twiddle
// stride 512/Span), j = 0 multiplied like every other j. Always inlined: GCC
// 12 miscompiles an out-of-line copy of the inverse stage (its
// induction-variable pass, at -O2 and -O3, makes the stage write zeros).
template <bool Forward, std::size_t Span, ComplexElement C>
[[gnu::always_inline]] inline void radix8Stage(const C* x, C* y, const C* twiddle, const Radix8Rotations<C>& r) {
  constexpr std::size_t e = Span / 8;
  constexpr std::size_t t = kN / Span;
  for (std::size_t b = 0; b < kN; b += Span) {
    for (std::size_t j = 0; j < e; ++j) {
      std::array<C, 8> a;
      a[0] = x[b + j];
      forEachIndex<7>([&](auto i) {
        constexpr std::size_t m = decltype(i)::value + 1;
        a[m] = twiddled<Forward>(x[b + j + m * e], twiddle[m * j * t]);
      });
      tableRadix8Butterfly<Forward>(a, r, y + b + j, e);
    }
  }
}

template <bool Forward, ComplexElement C>
bool radix8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return frame::run<Forward, kN>(dst, src, twiddle, scratch, [&](C* work) {
    const std::span<const std::int64_t> order = bitrevSize512Radix8;
    if (order.size() != kN) fatal("the 512-point input permutation is not built");
    const Radix8Rotations<C> r = radix8Rotations<Forward>(twiddle.data(), kN);
    C* const first = frame::threadWorkArrays<C, kN, 2>();
    C* const second = first + kN;
    for (std::size_t b = 0; b < kN; b += 8) {
      std::array<C, 8> a;
      forEachIndex<8>([&](auto m) { a[m] = src[static_cast<std::size_t>(order[b + m])]; });
      tableRadix8Butterfly<Forward>(a, r, first + b, 1);
    }
    radix8Stage<Forward, 64>(first, second, twiddle.data(), r);
    radix8Stage<Forward, 512>(second, work, twiddle.data(), r);
  });
}

}  // namespace
}  // namespace tessel::kernels::dit512
