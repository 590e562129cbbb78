/*
 * Holds three ways to compute the same 32-point transform: five radix-2 stages, two radix-4 stages
 * followed by one of radix 2, and the direct sum. They differ only in a lambda that they hand to
 * run32, which tests the views, chooses the output span, copies the result into dst and scales the
 * inverse. The lambda never gets dst as output when dst starts at src, so it may write its output
 * while src is still being read. A new variant has to leave both the final copy and the scaling to
 * run32.
 */
#include "tessel/internal/kernels/dit32.h"

#include <algorithm>
#include <array>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {

namespace {

constexpr std::size_t kSize = 32;

// 1/32 is a power of two and exact in both precisions.
template <ComplexElement C>
constexpr RealOfT<C> kInverseScale = RealOfT<C>(0.03125);

// Requires 32 elements of each view, including scratch when the call is out of place and will not
// use it.
template <ComplexElement C>
bool viewsTooShort(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return dst.size() < kSize || src.size() < kSize || twiddle.size() < kSize || scratch.size() < kSize;
}

// Passes the table through if it has 32 entries and otherwise stops the process with the text in
// name. It is called inside the compute step, so a call with short views has already returned
// false by then.
std::span<const std::int64_t> checkedOrder(std::span<const std::int64_t> order, const char* name) {
  if (order.size() != kSize) {
    fatal(std::string_view(name));
  }
  return order;
}

// The frame all three families share: the result goes to scratch in place and
// to dst otherwise; then the copy into dst and, inverse, the real scale on dst.
template <bool Forward, ComplexElement C, typename Compute>
bool run32(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
           Compute&& compute) {
  if (viewsTooShort(dst, src, twiddle, scratch)) {
    return false;
  }
  // Only the first elements are compared; the lengths of the views play no part.
  const bool inPlace = dst.data() == src.data();
  // first(kSize) cuts the output to exactly 32 elements, so nothing beyond them is written even if
  // the view is longer.
  compute(inPlace ? scratch.first(kSize) : dst.first(kSize));
  if (inPlace) {
    std::copy_n(scratch.begin(), kSize, dst.begin());
  }
  if constexpr (!Forward) {
    // Scales dst after the copy, since the copy would otherwise put unscaled values back. In
    // place, scratch therefore keeps the unscaled result.
    for (std::size_t k = 0; k < kSize; ++k) {
      dst[k] = scale(dst[k], kInverseScale<C>);
    }
  }
  return true;
}

// All five stages work in the local array v, which is stored to the output once at the end.
template <bool Forward, ComplexElement C>
bool dit32Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return run32<Forward, C>(dst, src, twiddle, scratch, [&](std::span<C> out) {
    const std::span<const std::int64_t> order = checkedOrder(bitrev32Radix2, "bitrev32Radix2 is not a 32-entry table");
    std::array<C, kSize> v;
    forEachIndex<kSize>([&](auto i) { v[i] = src[static_cast<std::size_t>(order[i])]; });
    // The width arrives as an integral_constant so that m, h and the indices are compile-time
    // constants, as the if constexpr below requires.
    auto stage = [&](auto width) {
      constexpr std::size_t m = decltype(width)::value;
      constexpr std::size_t h = m / 2;
      forEachIndex<kSize / 2>([&](auto p) {
        // p numbers the 16 butterflies of a stage. With m = 8 and p = 6, h is 4, b is 8 and j is
        // 2, so v[10] pairs with v[14] and the twiddle is entry 2 * 32 / 8 = 8.
        constexpr std::size_t b = (decltype(p)::value / h) * m;
        constexpr std::size_t j = decltype(p)::value % h;
        // Both inputs are copied out first, because the results go back to the same two places.
        const C u = v[b + j];
        C t = v[b + j + h];
        if constexpr (j != 0) {
          t = twiddled<Forward>(t, twiddle[j * (kSize / m)]);
        }
        v[b + j] = add(u, t);
        v[b + j + h] = sub(u, t);
      });
    };
    // Each width joins pairs of blocks finished by the one before, so the order is fixed. Width 2
    // has only j = 0 and takes no products.
    stage(std::integral_constant<std::size_t, 2>{});
    stage(std::integral_constant<std::size_t, 4>{});
    stage(std::integral_constant<std::size_t, 8>{});
    stage(std::integral_constant<std::size_t, 16>{});
    stage(std::integral_constant<std::size_t, 32>{});
    std::copy(v.begin(), v.end(), out.begin());
  });
}

template <bool Forward, ComplexElement C>
bool dit32Radix4Then2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                      std::span<C> scratch) {
  // The stages work directly in p, without a local copy of the input. The gather below fills p
  // while src is still being read, so p must not be src itself; in place run32 passes scratch.
  return run32<Forward, C>(dst, src, twiddle, scratch, [&](std::span<C> p) {
    // This order belongs to the 4, 4, 2 sequence of stages and is not interchangeable with the
    // pure radix-2 table.
    const std::span<const std::int64_t> order =
        checkedOrder(bitrev32Radix4Then2, "bitrev32Radix4Then2 is not a 32-entry table");
    for (std::size_t i = 0; i < kSize; ++i) {
      p[i] = src[static_cast<std::size_t>(order[i])];
    }
    // Span 4, no twiddles.
    for (std::size_t g = 0; g < kSize; g += 4) {
      // The butterfly returns its four results as an array, so they are complete before the copy
      // overwrites its inputs.
      const std::array<C, 4> y = radix4Butterfly<Forward>(p[g], p[g + 1], p[g + 2], p[g + 3]);
      std::copy(y.begin(), y.end(), p.begin() + g);
    }
    // Span 16 on each half; j = 0 takes no products.
    for (std::size_t h = 0; h < kSize; h += 16) {
      for (std::size_t j = 0; j < 4; ++j) {
        C a1 = p[h + j + 4];
        C a2 = p[h + j + 8];
        C a3 = p[h + j + 12];
        if (j != 0) {
          // A 16-point root is every second entry of the 32-entry table, hence the factor 2. For j
          // = 3 the three entries are 6, 12 and 18.
          a1 = twiddled<Forward>(a1, twiddle[2 * j]);
          a2 = twiddled<Forward>(a2, twiddle[4 * j]);
          a3 = twiddled<Forward>(a3, twiddle[6 * j]);
        }
        const std::array<C, 4> y = radix4Butterfly<Forward>(p[h + j], a1, a2, a3);
        p[h + j] = y[0];
        p[h + j + 4] = y[1];
        p[h + j + 8] = y[2];
        p[h + j + 12] = y[3];
      }
    }
    // Span 32, radix 2; i = 0 is multiplied by twiddle[0] like the others.
    for (std::size_t i = 0; i < kSize / 2; ++i) {
      // Joins the two 16-point halves: i = 3 combines p[3] and p[19] with twiddle[3] into outputs
      // 3 and 19. Both inputs are read before either is replaced.
      const C t = twiddled<Forward>(p[i + 16], twiddle[i]);
      const C u = p[i];
      p[i] = add(u, t);
      p[i + 16] = sub(u, t);
    }
  });
}

// Evaluates the defining sum, 32 products for each of 32 outputs. Each output needs the whole of
// src, so this variant depends on run32 keeping the output apart from the input.
template <bool Forward, ComplexElement C>
bool dit32Radix32(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  return run32<Forward, C>(dst, src, twiddle, scratch, [&](std::span<C> out) {
    for (std::size_t i = 0; i < kSize; ++i) {
      C acc{0, 0};
      for (std::size_t j = 0; j < kSize; ++j) {
        // The roots repeat with period 32, so the exponent is reduced to stay inside the table: i
        // = 5 and j = 7 give 35, which becomes entry 3.
        const C product = twiddled<Forward>(src[j], twiddle[(i * j) % kSize]);
        // Terms are added one at a time in rising j. Regrouping the sum would change how it
        // rounds.
        acc.re = acc.re + product.re;
        acc.im = acc.im + product.im;
      }
      out[i] = acc;
    }
  });
}

}  // namespace

// The exported functions only fix the direction; the element type follows from the spans.
bool forwardDIT32Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix2<false>(dst, src, twiddle, scratch);
}
bool forwardDIT32Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix2<false>(dst, src, twiddle, scratch);
}

bool forwardDIT32Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix4Then2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                      std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix4Then2<false>(dst, src, twiddle, scratch);
}
bool forwardDIT32Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix4Then2<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                       std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix4Then2<false>(dst, src, twiddle, scratch);
}

bool forwardDIT32Radix32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix32<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix32Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return dit32Radix32<false>(dst, src, twiddle, scratch);
}
bool forwardDIT32Radix32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix32<true>(dst, src, twiddle, scratch);
}
bool inverseDIT32Radix32Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return dit32Radix32<false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
