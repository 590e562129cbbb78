#pragma once
// The 64-point radix-2 codelets: six radix-2 stages written out on local
// values, inputs through bitrev64Radix2, j = 0 never multiplied,
// twiddle[1..31] each read once (conjugated once, inverse). False, touching
// nothing, when any view holds fewer than 64 elements. In place only when dst
// and src have the same length and start: a longer dst at src's start is an
// out-of-place call, still correct since every input is read before the
// first store. The result goes to scratch in place, dst otherwise; the
// inverse scales that work array by 1/64 before the copy into dst, so in
// place scratch holds the scaled result. Out of place scratch is untouched.

#include <array>
#include <span>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/codelets/local_radix2.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels::dit64 {
namespace {

template <bool Forward, ComplexElement C>
bool radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  constexpr std::size_t n = 64;
  if (!frame::viewsHold<n>(dst, src, twiddle, scratch)) return false;
  const std::span<const std::int64_t> order = bitrev64Radix2;
  if (order.size() != n) fatal("the 64-point input permutation is not built");
  const bool inPlace = dst.size() == src.size() && frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);
  std::array<C, n> v;
  forEachIndex<n>([&](auto i) { v[i] = src[static_cast<std::size_t>(order[i])]; });
  radix2Stages<Forward>(v, twiddle.data());
  std::copy(v.begin(), v.end(), work);
  // This member scales the work array, before the copy-back.
  if constexpr (!Forward) frame::realScale<n>(work);
  frame::copyBack<n>(work, dst);
  return true;
}

}  // namespace
}  // namespace tessel::kernels::dit64
