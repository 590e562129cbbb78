/*
 * Computes a 512-point transform in three radix-8 passes of span 8, 64 and 512. Data moves from
 * src in permuted order to the first thread array, then to the second, then to the work array, and
 * from there to dst if needed. The passes must run in rising span, because each one joins eight
 * finished transforms of the previous size. Both directions of a precision share the same pair of
 * thread arrays, but each call overwrites them before reading, so no result carries over.
 */
#include "tessel/internal/kernels/dit512_radix8.h"

#include <array>

#include "tessel/internal/kernels/codelet_butterflies.h"
#include "tessel/internal/kernels/codelet_frame.h"
#include "tessel/internal/kernels/codelet_work_arrays.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 512;

// One radix-8 stage of span Span from x into y (eighth e = Span/8, twiddle
// stride 512/Span), j = 0 multiplied like every other j.
template <bool Forward, std::size_t Span, ComplexElement C>
void radix8Stage(const C* x, C* y, const C* twiddle, const Radix8Rotations<C>& r) {
  constexpr std::size_t e = Span / 8;
  constexpr std::size_t t = kN / Span;
  for (std::size_t b = 0; b < kN; b += Span) {
    for (std::size_t j = 0; j < e; ++j) {
      std::array<C, 8> a;
      a[0] = x[b + j];
      forEachIndex<7>([&](auto i) {
        constexpr std::size_t m = decltype(i)::value + 1;
        // With Span = 64 (e = 8, t = 8), b = 64, j = 3 and m = 2, this reads x[83] and
        // twiddle[48]; the butterfly then writes y[67], y[75] up to y[123]. The index m*j*t peaks
        // at 7*63 = 441 for span 512, so it never wraps.
        a[m] = twiddled<Forward>(x[b + j + m * e], twiddle[m * j * t]);
      });
      tableRadix8Butterfly<Forward>(a, r, y + b + j, e);
    }
  }
}

template <bool Forward, ComplexElement C>
bool dit512Radix8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const std::span<const std::int64_t> order = bitrevSize512Radix8;
  // Checked before order is indexed, but after the length test, so short views still get false.
  if (order.size() != kN) fatal("the 512-point input permutation is not built");
  const Radix8Rotations<C> r = radix8Rotations<Forward>(twiddle.data(), kN);
  C* const first = threadWorkArrays<C, kN, 2>();
  C* const second = first + kN;

  // Span 8 has only j = 0, so no twiddle is applied. Digit reversal sends 1 to 64, so the first
  // butterfly takes src[0], src[64] up to src[448]. This loop is the last reader of src, which
  // lets the final stage store over it.
  for (std::size_t b = 0; b < kN; b += 8) {
    std::array<C, 8> a;
    forEachIndex<8>([&](auto m) { a[m] = src[static_cast<std::size_t>(order[b + m])]; });
    tableRadix8Butterfly<Forward>(a, r, first + b, 1);
  }
  radix8Stage<Forward, 64>(first, second, twiddle.data(), r);
  const bool inPlace = frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);
  radix8Stage<Forward, 512>(second, work, twiddle.data(), r);
  frame::copyBack<kN>(work, dst);
  // Scaling follows the copy and touches dst alone, so after an in-place inverse a separate
  // scratch still holds unscaled values.
  if constexpr (!Forward) frame::realScale<kN>(dst.data());
  return true;
}

}  // namespace

bool forwardDIT512Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit512Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT512Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit512Radix8<false>(dst, src, twiddle, scratch);
}
bool forwardDIT512Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit512Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT512Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit512Radix8<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
