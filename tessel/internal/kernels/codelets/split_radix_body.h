#pragma once
// Split-radix codelets for any power-of-two n = length of src: recursive
// decimation in time into the even-indexed half and the two quarters of
// inputs = 1 and = 3 mod 4. They read the plain forward table of roots and
// take its stride from its length: a table of M = b*n roots of M points is
// read at stride b (the table of n roots gives b = 1). The inverse conjugates
// the roots and scales by 1/n while writing dst.
//
// In place means dst starts at src, whatever dst's length: the work then goes
// through scratch and only dst[0 .. n) is written. Out of place, scratch is
// not touched at all. n = 0 answers true and touches nothing.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>

#include "tessel/internal/kernels/directed_arith.h"

namespace tessel::kernels::split {
namespace {

// The transform of L inputs source[0], source[a], ..., source[(L-1)a] into
// out[0 .. L), reading W_L^k as twiddle[b*k]. Unscaled. Only out is written.
template <bool Forward, typename C>
inline void splitRadixRecurse(C* out, std::size_t L, const C* source, std::size_t a, std::size_t b, const C* twiddle) {
  if (L == 1) {
    out[0] = source[0];
    return;
  }
  if (L == 2) {
    const C x0 = source[0], x1 = source[a];
    out[0] = add(x0, x1);
    out[1] = sub(x0, x1);
    return;
  }
  if (L == 4) {
    const C x0 = source[0], x1 = source[a], x2 = source[2 * a], x3 = source[3 * a];
    const C s02 = add(x0, x2), s13 = add(x1, x3), d02 = sub(x0, x2), d13 = sub(x1, x3);
    out[0] = add(s02, s13);
    out[2] = sub(s02, s13);
    out[1] = plusRotated<Forward>(d02, d13);
    out[3] = minusRotated<Forward>(d02, d13);
    return;
  }

  // L >= 8 from here: every length is a power of two.
  const std::size_t h = L / 2, q = L / 4;
  splitRadixRecurse<Forward>(out, h, source, 2 * a, 2 * b, twiddle);
  splitRadixRecurse<Forward>(out + h, q, source + a, 4 * a, 4 * b, twiddle);
  splitRadixRecurse<Forward>(out + h + q, q, source + 3 * a, 4 * a, 4 * b, twiddle);

  C* u = out;
  C* z1 = out + h;
  C* z3 = out + h + q;
  for (std::size_t k = 0; k < q; ++k) {
    // No product at k = 0: the roots there are exactly 1.
    const C t1 = k == 0 ? z1[0] : twiddled<Forward>(z1[k], twiddle[b * k]);
    const C t3 = k == 0 ? z3[0] : twiddled<Forward>(z3[k], twiddle[3 * b * k]);
    const C sum = add(t1, t3), diff = sub(t1, t3);
    const C u0 = u[k], u1 = u[k + q];
    out[k] = add(u0, sum);
    out[k + h] = sub(u0, sum);
    out[k + q] = plusRotated<Forward>(u1, diff);
    out[k + h + q] = minusRotated<Forward>(u1, diff);
  }
}

template <bool Forward, typename C>
bool radix(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  const std::size_t n = src.size();
  if (n == 0) return true;
  if (dst.size() < n || twiddle.size() < n || scratch.size() < n || !std::has_single_bit(n)) return false;
  // A dst that starts at src is in place at any length: the recursion's
  // first writes would otherwise land on inputs it has yet to read.
  C* work = dst.data() == src.data() ? scratch.data() : dst.data();
  const std::size_t b0 = twiddle.size() / n;
  splitRadixRecurse<Forward>(work, n, src.data(), 1, b0, twiddle.data());
  if constexpr (Forward) {
    if (work != dst.data()) std::copy_n(work, n, dst.data());
  } else {
    // One pass both scales and, in place, copies back.
    const RealOfT<C> s = RealOfT<C>(1) / static_cast<RealOfT<C>>(n);
    for (std::size_t i = 0; i < n; ++i) dst[i] = scale(work[i], s);
  }
  return true;
}

}  // namespace
}  // namespace tessel::kernels::split
