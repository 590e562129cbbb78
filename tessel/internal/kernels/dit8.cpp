/*
 * Computes 8-point transforms on local values, with the input order written into the code. An
 * entry point picks a body, dit8Radix2 or dit8Radix8, and a direction; the body passes its
 * arithmetic as a callable to run8, which checks the views, chooses the array to write, runs the
 * callable and finishes with the copy and the inverse scale. The radix-4 and radix-8 entry points
 * share one body, so a change there reaches both.
 */
#include "tessel/internal/kernels/dit8.h"

#include <array>

#include "tessel/internal/kernels/codelet_butterflies.h"
#include "tessel/internal/kernels/codelet_frame.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kN = 8;

// Checks, in-place test, the result into the work array (compute reads all
// of src before its first store), copy-back and, for the inverse, the real
// scale on dst.
template <bool Forward, ComplexElement C, typename Compute>
bool run8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
          Compute&& compute) {
  if (!frame::viewsHold<kN>(dst, src, twiddle, scratch)) return false;
  const bool inPlace = frame::startsTogether(dst, src);
  C* const work = frame::workArray(inPlace, dst, scratch);
  compute(work);
  frame::copyBack<kN>(work, dst);
  // Scaling dst rather than work leaves the unscaled result in a separate scratch when the call is
  // in place. For an inverse on eight inputs of 1, work[0] is 8 and dst[0] becomes 8 * 0.125 = 1.
  if constexpr (!Forward) frame::realScale<kN>(dst.data());
  return true;
}

// Three radix-2 stages: src goes into p, p into q and q into y. Eight inputs of 1 give p = 2, 0,
// 2, 0, 2, 0, 2, 0, then q[0] = q[4] = 4 with the rest 0, and y[0] = 8 with the rest 0.
template <bool Forward, ComplexElement C>
bool dit8Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return run8<Forward, C>(dst, src, twiddle, scratch, [&](C* y) {
    const C w1 = directed<Forward>(twiddle[1]);
    const C w2 = directed<Forward>(twiddle[2]);
    const C w3 = directed<Forward>(twiddle[3]);
    // Span 2 on the inputs 0, 4, 2, 6, 1, 5, 3, 7.
    const std::array<C, 8> p = {add(src[0], src[4]), sub(src[0], src[4]), add(src[2], src[6]),
                                sub(src[2], src[6]), add(src[1], src[5]), sub(src[1], src[5]),
                                add(src[3], src[7]), sub(src[3], src[7])};
    // Span 4: j = 0 unmultiplied, j = 1 by twiddle[2].
    std::array<C, 8> q;
    // The block number arrives as a type, which makes b a compile-time constant: 0, then 4. For b
    // = 4, q[4] and q[6] are the sum and difference of p[4] and p[6], while q[5] and q[7] combine
    // p[5] with p[7] * w2.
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
    // The first store into y happens here, after p has taken in all of src, so y may be the same
    // storage as src.
    y[0] = add(q[0], q[4]);
    y[1] = add(q[1], t1);
    y[2] = add(q[2], t2);
    y[3] = add(q[3], t3);
    // The upper half reuses the same products with the sign turned, since the factor for j + 4 is
    // the negative of the factor for j.
    y[4] = sub(q[0], q[4]);
    y[5] = sub(q[1], t1);
    y[6] = sub(q[2], t2);
    y[7] = sub(q[3], t3);
  });
}

// Shared by the radix-4 and radix-8 strategies: one radix-8 butterfly.
template <bool Forward, ComplexElement C>
bool dit8Radix8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return run8<Forward, C>(dst, src, twiddle, scratch, [&](C* y) {
    // The copy matters when scratch starts at dst in an in-place call: y is then src itself, and a
    // store could otherwise destroy an input not yet used.
    const std::array<C, 8> x = {src[0], src[1], src[2], src[3], src[4], src[5], src[6], src[7]};
    tableRadix8Butterfly<Forward>(x, radix8Rotations<Forward>(twiddle.data(), kN), y, 1);
  });
}

}  // namespace

bool forwardDIT8Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix2<false>(dst, src, twiddle, scratch);
}
bool forwardDIT8Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix2<false>(dst, src, twiddle, scratch);
}

// 8 is not a power of 4, so it cannot be split into radix-4 stages alone; these entry points run
// the radix-8 body instead.
bool forwardDIT8Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix8<false>(dst, src, twiddle, scratch);
}
bool forwardDIT8Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix8<false>(dst, src, twiddle, scratch);
}

bool forwardDIT8Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix8Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit8Radix8<false>(dst, src, twiddle, scratch);
}
bool forwardDIT8Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix8<true>(dst, src, twiddle, scratch);
}
bool inverseDIT8Radix8Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit8Radix8<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
