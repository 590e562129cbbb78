#pragma once
// The two-factor codelets on the closed-form 16-point transform: 512 points
// as 16 x 32 and 1024 points as 32 x 32 (two 16-point transforms per 32-point
// one, radix32_from16.h). No permutation table. False, touching nothing, when
// any view holds fewer than N elements.
//   dit512::mixed16x32: no entry above twiddle[465] is read. No in-place test
//     and no copy: src is read only by the first step, scratch written only by
//     it, dst only by the second, so dst may be src.
//     Forward: 32-point transforms of the 16 stride-16 columns, result k2 of
//     column c times twiddle[c*k2] into scratch[c + 16*k2]; then 16-point
//     transforms of scratch[16*k2 ..] into dst[k2 + 32*k1].
//     Inverse: inverse 16-point transforms of the 32 stride-32 columns,
//     result i of column j times conj(twiddle[j*i]) into scratch[16*j + i];
//     then inverse 32-point transforms of scratch[i + 16*j], each output times
//     the complex 1/512 + 0i as it is written to dst[i + 16*q].
//   dit1024::mixed32x32: no entry above twiddle[961] is read. Both directions
//     overwrite scratch[0..1024) on every call and accept dst being src.
//     Forward: the named first step (codelets.h) into scratch, then the
//     32-point transform of each row r of scratch into column r of dst.
//     Inverse: inverse 32-point transforms of the stride-32 columns of src,
//     result r of column c times conj(twiddle[c*r]) into row c of scratch;
//     inverse 32-point transforms of the columns of scratch, each output
//     times the complex 1/1024 + 0i, back into the same column; then the copy
//     of scratch into dst, skipped when dst starts at scratch.

#include <algorithm>
#include <array>
#include <concepts>
#include <span>

#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/codelets/frame.h"
#include "tessel/internal/kernels/codelets/radix32_from16.h"

namespace tessel::kernels::dit512 {
namespace {

template <bool Forward, ComplexElement C>
bool mixed16x32(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  constexpr std::size_t n = 512, stride32 = n / 32;
  if (!frame::viewsHold<n>(dst, src, twiddle, scratch)) return false;
  const C* const w = twiddle.data();
  C* const s = scratch.data();
  if constexpr (Forward) {
    for (std::size_t c = 0; c < 16; ++c) {
      radix32From16<true, stride32, C>([&](std::size_t r) { return src[c + 16 * r]; }, w,
                                       [&](std::size_t k2, C y) { s[c + 16 * k2] = mul(y, w[c * k2]); });
    }
    for (std::size_t k2 = 0; k2 < 32; ++k2) {
      std::array<C, 16> a;
      forEachIndex<16>([&](auto i) { a[i] = s[16 * k2 + bitReversed16[i]]; });
      const std::array<C, 16> y = fft16<true>(a);
      forEachIndex<16>([&](auto k1) { dst[k2 + 32 * k1] = y[k1]; });
    }
  } else {
    for (std::size_t j = 0; j < 32; ++j) {
      std::array<C, 16> a;
      forEachIndex<16>([&](auto i) { a[i] = src[j + 32 * bitReversed16[i]]; });
      const std::array<C, 16> y = fft16<false>(a);
      forEachIndex<16>([&](auto i) { s[16 * j + i] = mul(y[i], conj(w[j * i])); });
    }
    for (std::size_t i = 0; i < 16; ++i) {
      radix32From16<false, stride32, C>([&](std::size_t j) { return s[i + 16 * j]; }, w,
                                        [&](std::size_t q, C z) { dst[i + 16 * q] = frame::complexScale<n>(z); });
    }
  }
  return true;
}

}  // namespace
}  // namespace tessel::kernels::dit512

namespace tessel::kernels::dit1024 {
namespace {

constexpr std::size_t kN = 1024, kStride32 = kN / 32;

// The forward first step: the 32-point transform of each stride-32 column c
// of src, result r times twiddle[c*r] (twiddle[0] included) into
// out[c + 32*r].
template <ComplexElement C>
void firstStep(std::span<C> out, std::span<const C> src, std::span<const C> twiddle) {
  if (out.size() < kN || src.size() < kN || twiddle.size() < kN) {
    fatal("the 1024-point first step was given a view shorter than 1024");
  }
  const C* const w = twiddle.data();
  C* const o = out.data();
  for (std::size_t c = 0; c < 32; ++c) {
    radix32From16<true, kStride32, C>([&](std::size_t j) { return src[c + 32 * j]; }, w,
                                      [&](std::size_t r, C y) { o[c + 32 * r] = mul(y, w[c * r]); });
  }
}

template <bool Forward, ComplexElement C>
bool mixed32x32(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const C* const w = twiddle.data();
  C* const s = scratch.data();
  if constexpr (Forward) {
    if constexpr (std::same_as<C, Complex64>) {
      stage1ForwardDIT1024Radix32x32Complex64(scratch.first(kN), src.first(kN), twiddle.first(kN));
    } else {
      stage1ForwardDIT1024Radix32x32Complex128(scratch.first(kN), src.first(kN), twiddle.first(kN));
    }
    for (std::size_t r = 0; r < 32; ++r) {
      radix32From16<true, kStride32, C>([&](std::size_t j) { return s[32 * r + j]; }, w,
                                        [&](std::size_t q, C z) { dst[r + 32 * q] = z; });
    }
  } else {
    for (std::size_t c = 0; c < 32; ++c) {
      radix32From16<false, kStride32, C>([&](std::size_t j) { return src[c + 32 * j]; }, w,
                                         [&](std::size_t r, C y) { s[32 * c + r] = mul(y, conj(w[c * r])); });
    }
    for (std::size_t r = 0; r < 32; ++r) {
      radix32From16<false, kStride32, C>([&](std::size_t c) { return s[32 * c + r]; }, w,
                                         [&](std::size_t q, C z) { s[r + 32 * q] = frame::complexScale<kN>(z); });
    }
    if (dst.data() != s) std::copy_n(s, kN, dst.data());
  }
  return true;
}

}  // namespace
}  // namespace tessel::kernels::dit1024
