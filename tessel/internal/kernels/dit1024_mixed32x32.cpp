/*
 * Splits the 1024-point transform into two passes of 32-point transforms with one twiddle product
 * between them. Input index c + 32*j and output index r + 32*q separate the sum: the first pass
 * runs over j, the second over c. The forward call goes from forward1024 through namedFirstStep
 * and the exported stage1 function to firstStep, while the inverse keeps both passes in one body.
 * In both directions src is read completely before dst is written, with scratch holding the values
 * in between.
 */
#include "tessel/internal/kernels/dit1024_mixed32x32.h"

#include <algorithm>
#include <array>
#include <concepts>

#include "tessel/internal/kernels/codelet_frame.h"
#include "tessel/internal/kernels/radix32_from16.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 1024;
// Root k of the 32-point transform is entry 32*k of the 1024-entry table, since W_1024^(32k) =
// W_32^k.
constexpr std::size_t kStride32 = kN / 32;

// Returns nothing, so it has no way to report short views to its caller and stops instead.
template <ComplexElement C>
void firstStep(std::span<C> out, std::span<const C> src, std::span<const C> twiddle) {
  if (out.size() < kN || src.size() < kN || twiddle.size() < kN) {
    fatal("the 1024-point first step was given a view shorter than 1024");
  }
  const C* const w = twiddle.data();
  C* const o = out.data();
  for (std::size_t c = 0; c < 32; ++c) {
    // Column 3, result 5 is multiplied by w[15] and stored at o[163]. The largest product c*r is
    // 31 * 31 = 961, so the index needs no reduction modulo 1024.
    radix32From16<true, kStride32, C>([&](std::size_t j) { return src[c + 32 * j]; }, w,
                                      [&](std::size_t r, C y) { o[c + 32 * r] = mul(y, w[c * r]); });
  }
}

// The forward codelet's first step is the named first-step function.
template <ComplexElement C>
void namedFirstStep(std::span<C> out, std::span<const C> src, std::span<const C> twiddle) {
  if constexpr (std::same_as<C, Complex64>) {
    stage1ForwardDIT1024Radix32x32Complex64(out, src, twiddle);
  } else {
    stage1ForwardDIT1024Radix32x32Complex128(out, src, twiddle);
  }
}

template <ComplexElement C>
bool forward1024(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  // Must come before the first step, which would end the process on a short view where a codelet
  // has to answer false.
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  namedFirstStep<C>(scratch.first(kN), src.first(kN), twiddle.first(kN));
  const C* const s = scratch.data();
  // The second pass runs over a contiguous row: row 3, result 2 lands in dst[3 + 64] = dst[67].
  for (std::size_t r = 0; r < 32; ++r) {
    radix32From16<true, kStride32, C>([&](std::size_t j) { return s[32 * r + j]; }, twiddle.data(),
                                      [&](std::size_t q, C z) { dst[r + 32 * q] = z; });
  }
  return true;
}

template <ComplexElement C>
bool inverse1024(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const C* const w = twiddle.data();
  C* const s = scratch.data();
  for (std::size_t c = 0; c < 32; ++c) {
    // Stored transposed compared with the forward pass: column 2, result 5 goes to s[69], not
    // s[162]. The twiddle is conjugated here because the table is shared with the forward
    // direction.
    radix32From16<false, kStride32, C>([&](std::size_t j) { return src[c + 32 * j]; }, w,
                                       [&](std::size_t r, C y) { s[32 * c + r] = mul(y, conj(w[c * r])); });
  }
  for (std::size_t r = 0; r < 32; ++r) {
    // The inverse scale of this member: complex, on each output as produced.
    radix32From16<false, kStride32, C>([&](std::size_t c) { return s[32 * c + r]; }, w,
                                       [&](std::size_t q, C z) { s[r + 32 * q] = frame::complexScale<kN>(z); });
  }
  // The only write to dst, made once src is no longer needed.
  if (dst.data() != s) std::copy_n(s, kN, dst.data());
  return true;
}

}  // namespace

bool forwardDIT1024Mixed32x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward1024(dst, src, twiddle, scratch);
}
bool inverseDIT1024Mixed32x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse1024(dst, src, twiddle, scratch);
}
bool forwardDIT1024Mixed32x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward1024(dst, src, twiddle, scratch);
}
bool inverseDIT1024Mixed32x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse1024(dst, src, twiddle, scratch);
}

// Declared in the header, which is how namedFirstStep can call these two ahead of their
// definitions.
void stage1ForwardDIT1024Radix32x32Complex64(std::span<Complex64> out, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle) {
  firstStep(out, src, twiddle);
}
void stage1ForwardDIT1024Radix32x32Complex128(std::span<Complex128> out, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle) {
  firstStep(out, src, twiddle);
}

}  // namespace tessel::kernels
