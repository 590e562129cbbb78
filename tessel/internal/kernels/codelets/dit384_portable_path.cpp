/*
 * Computes the numeric steps of the 384-point transform in scalar code: radix-3 butterflies across
 * three blocks of 128, twiddle products on the second and third block, and a 128-point radix-4
 * transform from one array into another. PortableSteps runs butterflies then twiddles going
 * forward, and conjugated twiddles then butterflies in the inverse. Twiddle products all go
 * through fusedProduct, where operand order affects rounding, so reordering arithmetic here can
 * change result bits.
 */
#include "tessel/internal/kernels/codelets/dit384_portable_path.h"

#include <bit>
#include <cmath>

#include "tessel/internal/kernels/complex_arith.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"

namespace tessel::kernels {
namespace {

// cos and sin of 120 degrees, with half being negative. The primary template has no definition, so
// any other element type fails to compile.
template <typename C>
struct Radix3Constants;
template <>
struct Radix3Constants<Complex64> {
  static constexpr float half = -0.5f;
  static constexpr float sqrt3Half = std::bit_cast<float>(std::uint32_t{0x3F5DB3D7});
};
template <>
struct Radix3Constants<Complex128> {
  static constexpr double half = -0.5;
  static constexpr double sqrt3Half = std::bit_cast<double>(std::uint64_t{0x3FEBB67AE8584CAA});
};

// Exact rotations: -i*a forward, +i*a inverse (parts exchanged, one sign flipped).
template <typename C>
C rotate(C a, bool plusI) {
  // For a = 1 + 2i this gives -2 + i with plusI and 2 - i without; no rounding takes place.
  return plusI ? C{-a.im, a.re} : C{a.im, -a.re};
}
// The fused product with `exchanged` as the value whose parts are swapped:
// t = (e.im*h.im, e.re*h.im) rounded, then e.re*h.re - t.re and
// e.im*h.re + t.im, each one fused multiply-add.
template <typename C>
C fusedProduct(C exchanged, C held) {
  // Swapping the arguments can change the last bit of the imaginary part: exchanged.re * held.im
  // is rounded before the sum, exchanged.im * held.re is not.
  const auto tRe = exchanged.im * held.im;
  const auto tIm = exchanged.re * held.im;
  return C{std::fma(exchanged.re, held.re, -tRe), std::fma(exchanged.im, held.re, tIm)};
}

}  // namespace

template <typename C>
void radix3Butterflies384Portable(std::span<C> data, bool inverse) {
  if (data.size() < 384) return;
  using K = Radix3Constants<C>;
  for (std::size_t j = 0; j < 128; ++j) {
    // Copies, because the three outputs overwrite these same elements. Inputs 1, 1, 1 give t1 = 2,
    // t2 = 0, h = 1 - 1 = 0 and u = 0, hence 3, 0, 0.
    const C x0 = data[j], x1 = data[j + 128], x2 = data[j + 256];
    const C t1 = add(x1, x2);
    const C t2 = sub(x1, x2);
    data[j] = add(x0, t1);
    const C h = add(x0, scale(t1, K::half));
    const C u = scale(rotate(t2, inverse), K::sqrt3Half);
    data[j + 128] = add(h, u);
    data[j + 256] = sub(h, u);
  }
}

template <typename C>
void applyTwiddle384Portable(std::span<C> data, std::span<const C> twiddle, bool conjugate) {
  if (data.size() < 384) return;
  // The largest index read is 2 * 127 = 254.
  if (twiddle.size() < 255) fatal("384-point twiddle step: twiddle table shorter than 255 entries");
  // Conjugation flips the sign bit, as the vector code's mask does.
  auto w = [&](std::size_t k) { return conjugate ? C{twiddle[k].re, -twiddle[k].im} : twiddle[k]; };
  for (std::size_t j = 0; j < 128; ++j) {
    // Here the twiddle is the exchanged operand; in the 128-point stages below it is the data
    // value.
    data[128 + j] = fusedProduct(w(j), data[128 + j]);
    data[256 + j] = fusedProduct(w(2 * j), data[256 + j]);
  }
}

template <typename C>
bool radix4Transform128Portable(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, bool inverse) {
  constexpr std::size_t n = 128, c = 64, quarter = n / 4;
  if (src.size() < n || dst.size() < n || twiddle.size() < n + 4) return false;
  using Real = RealOfT<C>;
  // 1/128 is a power of two, so the factor itself is exact; it is applied once, in the first pass.
  const Real factor = inverse ? Real{1} / static_cast<Real>(n) : Real{1};
  // y1 = a1 + s*a3 and y3 = a1 + (-s)*a3, s = -i forward and +i inverse.
  auto butterfly = [inverse](C& x0, C& x1, C& x2, C& x3) {
    const C a0 = add(x0, x2), a1 = sub(x0, x2), a2 = add(x1, x3), a3 = sub(x1, x3);
    x0 = add(a0, a2);
    x2 = sub(a0, a2);
    x1 = add(a1, rotate(a3, inverse));
    x3 = add(a1, rotate(a3, !inverse));
  };

  const std::span<const std::int32_t> groups = radix4GroupIndices(n);
  // Span 4, no twiddles: inputs 32 apart go to four neighbouring outputs. src is read in permuted
  // order while dst fills from the start, so overlapping arrays would lose inputs.
  for (std::size_t g = 0; g < quarter; ++g) {
    const auto p = static_cast<std::size_t>(groups[g]);
    C x[4] = {src[p], src[p + quarter], src[p + 2 * quarter], src[p + 3 * quarter]};
    butterfly(x[0], x[1], x[2], x[3]);
    for (std::size_t k = 0; k < 4; ++k) dst[4 * g + k] = scale(x[k], factor);
  }
  // Spans 16 and 64. As 128 = 2 * 4 * 4 * 4, a factor of 2 is left for the last stage.
  for (std::size_t d = 16; d <= c; d *= 4) {
    const std::size_t e = d / 4;
    // Each stage stores three runs of e twiddles: e = 4 takes entries 0 to 11, e = 16 takes 12 to
    // 59.
    const C* tw = twiddle.data() + (e - 4);
    for (std::size_t b = 0; b < n; b += d) {
      for (std::size_t j = 0; j < e; ++j) {
        C* col = dst.data() + b + j;
        C x0 = col[0];
        C x1 = fusedProduct(col[e], tw[j]);
        C x2 = fusedProduct(col[2 * e], tw[e + j]);
        C x3 = fusedProduct(col[3 * e], tw[2 * e + j]);
        butterfly(x0, x1, x2, x3);
        col[0] = x0;
        col[e] = x1;
        col[2 * e] = x2;
        col[3 * e] = x3;
      }
    }
  }
  // The radix-2 twiddles follow at entries 60 to 123.
  const C* radix2 = twiddle.data() + (c - 4);
  for (std::size_t j = 0; j < c; ++j) {
    const C x0 = dst[j];
    const C u = fusedProduct(dst[c + j], radix2[j]);
    dst[j] = add(u, x0);
    dst[c + j] = sub(x0, u);
  }
  return true;
}

// The header only declares these templates, so callers can link only to the two precisions
// instantiated here.
template void radix3Butterflies384Portable<Complex64>(std::span<Complex64>, bool);
template void radix3Butterflies384Portable<Complex128>(std::span<Complex128>, bool);
template void applyTwiddle384Portable<Complex64>(std::span<Complex64>, std::span<const Complex64>, bool);
template void applyTwiddle384Portable<Complex128>(std::span<Complex128>, std::span<const Complex128>, bool);
template bool radix4Transform128Portable<Complex64>(std::span<Complex64>, std::span<const Complex64>,
                                                    std::span<const Complex64>, bool);
template bool radix4Transform128Portable<Complex128>(std::span<Complex128>, std::span<const Complex128>,
                                                     std::span<const Complex128>, bool);

}  // namespace tessel::kernels
