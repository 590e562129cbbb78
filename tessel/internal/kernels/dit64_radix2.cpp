/*
 * Computes a 64-point transform with six radix-2 stages that work in place on a local array. All
 * inputs are gathered in permuted order, the stages double the span from 2 to 64, and the result
 * is stored to the work array, scaled for the inverse and copied to dst if needed. Direction
 * enters only through the prepared twiddles and the final scale, so the stage code is the same
 * both ways.
 */
#include "tessel/internal/kernels/dit64_radix2.h"

#include <array>
#include <string>

#include "tessel/internal/kernels/codelet_butterflies.h"
#include "tessel/internal/kernels/codelet_frame.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 64;

template <bool Forward, ComplexElement C>
bool dit64Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const std::span<const std::int64_t> order = bitrev64Radix2;
  if (order.size() != kN) fatal("the 64-point input permutation is not built");
  // Lengths first: this member's out-of-place path reads all inputs before
  // its first store, so a longer dst at src's start stays correct.
  const bool inPlace = dst.size() == src.size() && frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);

  std::array<C, kN / 2> w;
  // Fills w[1] to w[31] once for all stages. w[0] stays unset, which is fine only while the stages
  // skip the multiplication for j = 0.
  forEachIndex<kN / 2 - 1>([&](auto i) {
    constexpr std::size_t k = decltype(i)::value + 1;
    w[k] = directed<Forward>(twiddle[k]);
  });
  std::array<C, kN> v;
  forEachIndex<kN>([&](auto i) { v[i] = src[static_cast<std::size_t>(order[i])]; });

  // Maps the flat counter p to block b and offset j at compile time. For span 8, h = 4 and p = 6
  // give b = 8 and j = 2, so v[10] and v[14] are combined using w[16]. The pairs within a stage
  // are disjoint, so v can be updated in place.
  const auto stage = [&](auto span) {
    constexpr std::size_t s = decltype(span)::value;
    constexpr std::size_t h = s / 2;
    forEachIndex<kN / 2>([&](auto p) {
      constexpr std::size_t b = (decltype(p)::value / h) * s;
      constexpr std::size_t j = decltype(p)::value % h;
      const C a = v[b + j];
      C c = v[b + j + h];
      if constexpr (j != 0) c = mul(c, w[j * (kN / s)]);
      v[b + j] = add(a, c);
      v[b + j + h] = sub(a, c);
    });
  };
  // The order is fixed: a stage of span s expects each half of its block to hold a finished
  // transform of s/2 points.
  stage(std::integral_constant<std::size_t, 2>{});
  stage(std::integral_constant<std::size_t, 4>{});
  stage(std::integral_constant<std::size_t, 8>{});
  stage(std::integral_constant<std::size_t, 16>{});
  stage(std::integral_constant<std::size_t, 32>{});
  stage(std::integral_constant<std::size_t, 64>{});

  for (std::size_t k = 0; k < kN; ++k) work[k] = v[k];
  // This member scales the work array, before the copy-back.
  if constexpr (!Forward) frame::realScale<kN>(work);
  frame::copyBack<kN>(work, dst);
  return true;
}

}  // namespace

// The element type is deduced from the spans, so these entry functions spell out only the
// direction.
bool forwardDIT64Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit64Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT64Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit64Radix2<false>(dst, src, twiddle, scratch);
}
bool forwardDIT64Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit64Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT64Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit64Radix2<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
