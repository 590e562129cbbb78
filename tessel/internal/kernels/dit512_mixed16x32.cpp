/*
 * Computes a 512-point transform as a 16 x 32 grid in two passes, with scratch carrying the grid
 * between them. Forward splits the input index as c + 16*r and the output index as k2 + 32*k1;
 * their product leaves a 32-point transform over r, a factor w[c*k2] and a 16-point transform over
 * c. The inverse runs the short transforms first and the long ones second, with conjugated
 * factors. The first pass must finish before the second starts, since each transform of the second
 * takes one value from every transform of the first.
 */
#include "tessel/internal/kernels/dit512_mixed16x32.h"

#include <array>

#include "tessel/internal/kernels/codelet_frame.h"
#include "tessel/internal/kernels/radix32_from16.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 512;
// Step through the 512-entry table that yields 32nd roots of unity: entry 16 of 512 is the first
// root of size 32.
constexpr std::size_t kStride32 = kN / 32;

template <ComplexElement C>
bool forward512(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const C* const w = twiddle.data();
  C* const s = scratch.data();
  for (std::size_t c = 0; c < 16; ++c) {
    // For c = 3, k2 = 5 the inputs are src[3], src[19] up to src[499], and the result times w[15]
    // lands in s[83]. The product c*k2 stays within 15*31 = 465, so it needs no reduction modulo
    // 512.
    radix32From16<true, kStride32, C>([&](std::size_t r) { return src[c + 16 * r]; }, w,
                                      [&](std::size_t k2, C y) { s[c + 16 * k2] = mul(y, w[c * k2]); });
  }
  // scratch must not overlap dst here: row 0 already stores to dst[32], which row 2 would then
  // read as s[32].
  for (std::size_t k2 = 0; k2 < 32; ++k2) {
    std::array<C, 16> a;
    forEachIndex<16>([&](auto i) { a[i] = s[16 * k2 + bitReversed16[i]]; });
    const std::array<C, 16> y = closedForm16<true>(a);
    forEachIndex<16>([&](auto k1) { dst[k2 + 32 * k1] = y[k1]; });
  }
  return true;
}

template <ComplexElement C>
bool inverse512(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const C* const w = twiddle.data();
  C* const s = scratch.data();
  for (std::size_t j = 0; j < 32; ++j) {
    std::array<C, 16> a;
    forEachIndex<16>([&](auto i) { a[i] = src[j + 32 * bitReversed16[i]]; });
    const std::array<C, 16> y = closedForm16<false>(a);
    forEachIndex<16>([&](auto i) { s[16 * j + i] = mul(y[i], conj(w[j * i])); });
  }
  for (std::size_t i = 0; i < 16; ++i) {
    // The inverse scale of this member: complex, on each output as produced.
    radix32From16<false, kStride32, C>([&](std::size_t j) { return s[i + 16 * j]; }, w,
                                       [&](std::size_t q, C z) { dst[i + 16 * q] = frame::complexScale<kN>(z); });
  }
  return true;
}

}  // namespace

bool forwardDIT512Mixed16x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return forward512(dst, src, twiddle, scratch);
}
bool inverseDIT512Mixed16x32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return inverse512(dst, src, twiddle, scratch);
}
bool forwardDIT512Mixed16x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward512(dst, src, twiddle, scratch);
}
bool inverseDIT512Mixed16x32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse512(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
