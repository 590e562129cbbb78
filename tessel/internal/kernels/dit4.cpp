/*
 * Computes a 4-point transform with one radix-4 butterfly; four thin entry functions choose
 * direction and precision for a single shared template. Values go from src into four locals, are
 * scaled there for the inverse, and are then stored through the work array, which is copied to dst
 * when it is a different array. Nothing is kept between calls.
 */
#include "tessel/internal/kernels/dit4.h"

#include "tessel/internal/kernels/codelet_butterflies.h"
#include "tessel/internal/kernels/codelet_frame.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 4;

template <bool Forward, ComplexElement C>
bool dit4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const bool inPlace = frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);
  C y0, y1, y2, y3;
  // The outputs are locals, so all four inputs have been read before the first store below, and a
  // store that lands on src cannot disturb the result. An inverse call on {4, 0, 0, 0} yields 4 in
  // each local, which the scale turns into 1.
  radix4ButterflyTo<Forward>(src[0], src[1], src[2], src[3], y0, y1, y2, y3);
  if constexpr (!Forward) {
    // The inverse scale of this member: complex, on each output as produced.
    y0 = frame::complexScale<kN>(y0);
    y1 = frame::complexScale<kN>(y1);
    y2 = frame::complexScale<kN>(y2);
    y3 = frame::complexScale<kN>(y3);
  }
  work[0] = y0;
  work[1] = y1;
  work[2] = y2;
  work[3] = y3;
  frame::copyBack<kN>(work, dst);
  return true;
}

}  // namespace

bool forwardDIT4Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit4<true>(dst, src, twiddle, scratch);
}
bool inverseDIT4Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit4<false>(dst, src, twiddle, scratch);
}
bool forwardDIT4Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit4<true>(dst, src, twiddle, scratch);
}
bool inverseDIT4Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit4<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
