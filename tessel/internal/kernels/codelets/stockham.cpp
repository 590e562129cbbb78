#include "tessel/internal/kernels/codelets/stockham.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "tessel/internal/kernels/complex_arith.h"

namespace tessel::kernels {

namespace {

// (a - b) * w. In single precision the product is formed in double from the
// widened parts and rounded to float once per part.
template <typename C>
inline C differenceTimesRoot(C a, C b, C w) {
  const C d = sub(a, b);
  if constexpr (std::is_same_v<C, Complex64>) {
    const double dr = d.re, di = d.im, wr = w.re, wi = w.im;
    return C{static_cast<float>(dr * wr - di * wi), static_cast<float>(dr * wi + di * wr)};
  } else {
    return mul(d, w);
  }
}

template <typename C>
bool stockhamForward(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  const std::size_t n = src.size();
  if (n == 0) return true;
  if (dst.size() < n || twiddle.size() < n || scratch.size() < n) return false;
  if (n == 1) {
    dst[0] = src[0];
    return true;
  }
  if (!std::has_single_bit(n)) return false;

  // A dst that starts at src is in place at any length: the first stage must
  // not write over inputs it has yet to read.
  const bool inPlace = dst.data() == src.data();
  const C* in = src.data();
  C* out = inPlace ? scratch.data() : dst.data();
  const std::size_t halfN = n / 2;
  for (std::size_t span = n; span >= 2; span /= 2) {
    const std::size_t h = span / 2;
    const std::size_t rootStride = n / span;
    for (std::size_t j = 0; j < n / span; ++j) {
      const C* block = in + j * span;
      for (std::size_t k = 0; k < h; ++k) {
        const C a = block[k], b = block[h + k];
        out[j * h + k] = add(a, b);
        out[halfN + j * h + k] = differenceTimesRoot(a, b, twiddle[rootStride * k]);
      }
    }
    in = out;
    out = out == dst.data() ? scratch.data() : dst.data();
  }
  if (in != dst.data()) std::copy_n(in, n, dst.data());
  return true;
}

}  // namespace

bool forwardStockhamComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                              std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return stockhamForward(dst, src, twiddle, scratch);
}
bool forwardStockhamComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                               std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return stockhamForward(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
