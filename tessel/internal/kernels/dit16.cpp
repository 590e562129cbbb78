/*
 * Holds three ways to compute the same 16-point transform: a closed form, four radix-2 stages and
 * two radix-4 stages. Each is a template on direction and element type, and the exported functions
 * at the end only choose one instance. Every variant first refuses short views, then takes what it
 * needs from src into local values or scratch before it writes dst, which is what allows dst to be
 * src. The results are in natural order, and the inverse is scaled once by 1/16, at a different
 * point in each variant.
 */
#include "tessel/internal/kernels/dit16.h"

#include <algorithm>
#include <array>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/fft16.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {

namespace {

constexpr std::size_t kSize = 16;

// 1/16 is a power of two and exact in both precisions, so scaling changes only the exponent unless
// a value becomes subnormal.
template <ComplexElement C>
constexpr RealOfT<C> kInverseScale = RealOfT<C>(0.0625);

// Tests all four views for every variant, even those a variant does not use, so that the three
// variants accept and refuse the same calls. It has to run before the first write, because a
// refusal must leave everything untouched.
template <ComplexElement C>
bool viewsTooShort(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return dst.size() < kSize || src.size() < kSize || twiddle.size() < kSize || scratch.size() < kSize;
}

template <bool Forward, ComplexElement C>
bool dit16Radix16(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (viewsTooShort(dst, src, twiddle, scratch)) {
    return false;
  }
  const std::span<const std::int64_t> order = bitrevSize16Radix2;
  // The table's length is known only at run time. A wrong length is an error in the program and
  // not in the call, so it stops the process rather than returning false.
  if (order.size() != kSize) {
    fatal("bitrevSize16Radix2 is not a 16-entry table");
  }
  std::array<C, kSize> a;
  // Gathers all 16 inputs into a local array before anything is stored, so writing dst cannot
  // disturb a later read when dst is src.
  forEachIndex<kSize>([&](auto i) { a[i] = src[static_cast<std::size_t>(order[i])]; });
  const std::array<C, kSize> y = fft16<Forward>(a);
  forEachIndex<kSize>([&](auto k) {
    // The direction is settled at compile time, so the forward transform carries no multiplication
    // by one.
    if constexpr (Forward) {
      dst[k] = y[k];
    } else {
      dst[k] = scale(y[k], kInverseScale<C>);
    }
  });
  return true;
}

// One radix-2 stage of span M from `in` to `out`; element j = 0 of each block
// is not multiplied. The inverse's last stage scales both butterfly inputs.
template <bool Forward, std::size_t M, ComplexElement C>
void radix2Stage(std::span<const C> in, std::span<C> out, std::span<const C> twiddle) {
  constexpr std::size_t h = M / 2;
  forEachIndex<kSize / 2>([&](auto p) {
    // p numbers the eight butterflies of a stage, b is the start of the block and j the position
    // within its lower half. With M = 8 and p = 5, h is 4, b is 8 and j is 1, so in[9] pairs with
    // in[13] and the twiddle is entry 1 * 16 / 8 = 2.
    constexpr std::size_t b = (decltype(p)::value / h) * M;
    constexpr std::size_t j = decltype(p)::value % h;
    C u = in[b + j];
    C t = in[b + j + h];
    // Entry 0 is one, so its product is left out. The test needs j as a compile-time constant,
    // which is why the loop is a forEachIndex.
    if constexpr (j != 0) {
      t = twiddled<Forward>(t, twiddle[j * (kSize / M)]);
    }
    // Holds only in the last stage, so the factor is applied once. It follows the twiddle product,
    // and scaling both inputs scales their sum and difference alike.
    if constexpr (!Forward && M == kSize) {
      u = scale(u, kInverseScale<C>);
      t = scale(t, kInverseScale<C>);
    }
    out[b + j] = add(u, t);
    out[b + j + h] = sub(u, t);
  });
}

// Stages alternate between the two buffers, beginning with scratch. The first stage has read all
// of src by the time the second writes dst, and with four stages the last one ends in dst, so no
// copy is needed.
template <bool Forward, ComplexElement C>
bool dit16Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (viewsTooShort(dst, src, twiddle, scratch)) {
    return false;
  }
  // Span 2 gathers src[p], src[p + 8] with p the 3-bit reversal of k.
  forEachIndex<kSize / 2>([&](auto kk) {
    constexpr std::size_t k = decltype(kk)::value;
    // Swaps bits 0 and 2 and keeps bit 1. For k = 3 (binary 011) p is 6 (110), so src[6] and
    // src[14] give scratch[6] and scratch[7].
    constexpr std::size_t p = ((k & 1) << 2) | (k & 2) | ((k & 4) >> 2);
    const C a = src[p];
    const C b = src[p + 8];
    scratch[2 * k] = add(a, b);
    scratch[2 * k + 1] = sub(a, b);
  });
  // The spans must grow in this order, as each stage joins two finished blocks of half its span. C
  // is written out because a span<C> has to convert to span<const C>, and template deduction does
  // not consider such conversions.
  radix2Stage<Forward, 4, C>(scratch, dst, twiddle);
  radix2Stage<Forward, 8, C>(dst, scratch, twiddle);
  radix2Stage<Forward, 16, C>(scratch, dst, twiddle);
  return true;
}

// Keeps the input and the middle values in local arrays. Scratch is written only in place, where
// it is left holding the result, unscaled for the inverse.
template <bool Forward, ComplexElement C>
bool dit16Radix4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if (viewsTooShort(dst, src, twiddle, scratch)) {
    return false;
  }
  std::array<C, kSize> x;
  std::copy_n(src.begin(), kSize, x.begin());
  const bool inPlace = dst.data() == src.data();
  const std::span<C> out = inPlace ? scratch : dst;

  // Span 4: the groups (x[g], x[g+4], x[g+8], x[g+12]), digit-reversed input.
  std::array<C, kSize> y;
  // Group g transforms the inputs that are g modulo 4 and stores the four results together at
  // y[4*g].
  forEachIndex<4>([&](auto gg) {
    constexpr std::size_t g = decltype(gg)::value;
    const std::array<C, 4> r = radix4Butterfly<Forward>(x[g], x[g + 4], x[g + 8], x[g + 12]);
    std::copy(r.begin(), r.end(), y.begin() + 4 * g);
  });
  // Span 16: every a1..a3 is multiplied, j = 0 included.
  forEachIndex<4>([&](auto jj) {
    constexpr std::size_t j = decltype(jj)::value;
    // Joins result j of the four groups. For j = 3 it reads y[3], y[7], y[11] and y[15],
    // multiplies the last three by twiddle entries 3, 6 and 9, and produces outputs 3, 7, 11 and
    // 15.
    const std::array<C, 4> r =
        radix4Butterfly<Forward>(y[j], twiddled<Forward>(y[j + 4], twiddle[j]),
                                 twiddled<Forward>(y[j + 8], twiddle[2 * j]),
                                 twiddled<Forward>(y[j + 12], twiddle[3 * j]));
    out[j] = r[0];
    out[j + 4] = r[1];
    out[j + 8] = r[2];
    out[j + 12] = r[3];
  });
  if (inPlace) {
    std::copy_n(scratch.begin(), kSize, dst.begin());
  }
  // Comes after the copy because it works on dst; scaling earlier would be overwritten by the
  // unscaled values in scratch.
  if constexpr (!Forward) {
    for (std::size_t k = 0; k < kSize; ++k) {
      dst[k] = scale(dst[k], kInverseScale<C>);
    }
  }
  return true;
}

}  // namespace

// The element type is deduced from the spans, so each exported function names only the direction.
bool forwardDIT16Radix16Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix16<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix16Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix16<false>(dst, src, twiddle, scratch);
}
bool forwardDIT16Radix16Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix16<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix16Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix16<false>(dst, src, twiddle, scratch);
}

bool forwardDIT16Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix2<false>(dst, src, twiddle, scratch);
}
bool forwardDIT16Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix2<false>(dst, src, twiddle, scratch);
}

bool forwardDIT16Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix4<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit16Radix4<false>(dst, src, twiddle, scratch);
}
bool forwardDIT16Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix4<true>(dst, src, twiddle, scratch);
}
bool inverseDIT16Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit16Radix4<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
