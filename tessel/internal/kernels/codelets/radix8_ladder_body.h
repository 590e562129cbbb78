#pragma once
// Radix-8 ladder codelets for every power of two n from 8 to 65536: radix-8
// decimation-in-time stages over the radix-8 length L (n, n/2 or n/4), then
// one radix-2 or radix-4 stage when log2 n is not a multiple of 3. They read
// the prepared table of radix8_twiddle.h for n and their own direction (the
// inverse relies on receiving the inverse table; the plain table of n roots is
// refused by its length). The inverse scales by 1/n in its first stage.
// Views dst and src may be the same array (the work then goes through
// scratch); entries of dst from n on are never touched.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/radix8_twiddle.h"

namespace tessel::kernels::ladder {
namespace {

// The 8-point DFT of x in the radix-8 butterfly's operation order.
template <bool Forward, typename C>
inline std::array<C, 8> butterfly8(const std::array<C, 8>& x) {
  return radix8Butterfly<Forward>(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
}

struct Shape {
  std::size_t n;
  std::size_t tail;          // 1, 2 or 4
  std::size_t radix8Length;  // n / tail
};

// The checks in their fixed order; nothing is touched when one fails.
template <typename C>
inline bool radix8Prologue(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                    Shape& shape, std::span<const std::int32_t>& groups) {
  const std::size_t n = src.size();
  if (n < 8 || n > 65536 || !std::has_single_bit(n)) return false;
  if (dst.size() < n || scratch.size() < n) return false;
  if (static_cast<std::int64_t>(twiddle.size()) < twiddleSizeRadix8(static_cast<std::int64_t>(n))) return false;
  groups = radix8GroupIndices(static_cast<std::int64_t>(n));
  if (groups.size() != n / 8) return false;
  const std::size_t tail = std::size_t{1} << (std::countr_zero(n) % 3);
  shape = Shape{n, tail, n / tail};
  return true;
}

// Radix-8 stages after the first, over every L-long part of work; returns the
// index of the first table entry left unused.
template <bool Forward, typename C>
inline std::size_t radix8Stages(C* work, const Shape& shape, const C* twiddle) {
  std::size_t o = 0;
  for (std::size_t m = 8; shape.radix8Length >= 8 * m; m *= 8) {
    for (std::size_t v = 0; v < shape.n; v += 8 * m) {
      for (std::size_t i = 0; i < m; ++i) {
        std::array<C, 8> x;
        x[0] = work[v + i];
        for (std::size_t k = 1; k < 8; ++k) x[k] = mul(work[v + k * m + i], twiddle[o + (k - 1) * m + i]);
        const std::array<C, 8> y = butterfly8<Forward>(x);
        for (std::size_t k = 0; k < 8; ++k) work[v + k * m + i] = y[k];
      }
    }
    o += 7 * m;
  }
  return o;
}

template <bool Forward, typename C>
inline void radix8Tail(C* work, const Shape& shape, const C* twiddle) {
  const std::size_t n = shape.n;
  if (shape.tail == 2) {
    const std::size_t h = n / 2;
    for (std::size_t i = 0; i < h; ++i) {
      const C a = work[i];
      const C b = mul(work[h + i], twiddle[i]);
      work[i] = add(a, b);
      work[h + i] = sub(a, b);
    }
  } else if (shape.tail == 4) {
    const std::size_t q = n / 4;
    for (std::size_t i = 0; i < q; ++i) {
      const C x0 = work[i];
      const C x1 = mul(work[q + i], twiddle[i]);
      const C x2 = mul(work[2 * q + i], twiddle[q + i]);
      const C x3 = mul(work[3 * q + i], twiddle[2 * q + i]);
      const C d02 = sub(x0, x2), d13 = sub(x1, x3);
      work[i] = add(add(add(x0, x1), x2), x3);
      work[2 * q + i] = sub(add(x0, x2), add(x1, x3));
      // The two rotations are where the directions differ.
      work[q + i] = Forward ? subTimesI(d02, d13) : addTimesI(d02, d13);
      work[3 * q + i] = Forward ? addTimesI(d02, d13) : subTimesI(d02, d13);
    }
  }
}

template <bool Forward, typename C>
bool radix8(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  Shape shape{};
  std::span<const std::int32_t> groups;
  if (!radix8Prologue(dst, src, twiddle, scratch, shape, groups)) return false;
  const std::size_t n = shape.n;
  C* work = dst.data() == src.data() ? scratch.data() : dst.data();

  // The inverse's whole 1/n is applied to the inputs of the first stage.
  const RealOfT<C> inverseScale = RealOfT<C>(1) / static_cast<RealOfT<C>>(n);
  const std::size_t stride = n / 8;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t p = static_cast<std::size_t>(groups[g]);
    std::array<C, 8> x;
    for (std::size_t k = 0; k < 8; ++k) {
      x[k] = Forward ? src[p + k * stride] : scale(src[p + k * stride], inverseScale);
    }
    const std::array<C, 8> y = butterfly8<Forward>(x);
    for (std::size_t k = 0; k < 8; ++k) work[8 * g + k] = y[k];
  }

  const std::size_t o = radix8Stages<Forward>(work, shape, twiddle.data());
  radix8Tail<Forward>(work, shape, twiddle.data() + o);
  if (work != dst.data()) std::copy_n(work, n, dst.data());
  return true;
}

}  // namespace
}  // namespace tessel::kernels::ladder
