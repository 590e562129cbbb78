#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"

#include <bit>
#include <type_traits>

#include "tessel/internal/asm/amd64/radix4_avx2.h"

namespace tessel::amd64 {
namespace {

bool servedSize(std::int64_t n) { return n >= 16 && n <= 65536 && std::has_single_bit(static_cast<std::uint64_t>(n)); }

int log2Of(std::int64_t n) { return std::countr_zero(static_cast<std::uint64_t>(n)); }

std::int64_t radix4Length(std::int64_t n) { return log2Of(n) % 2 == 0 ? n : n / 2; }

template <typename C>
bool runKernel(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
               std::span<const std::int32_t> groups, std::int64_t c, bool inverse, bool fused, RealOfT<C> scale) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return amd64::Radix4Complex64Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  } else {
    return amd64::Radix4Complex128Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  }
}

// The inverse scale: the quotient 1/n in the codelet's precision.
template <typename C>
RealOfT<C> inverseScale(std::int64_t n) {
  using Real = RealOfT<C>;
  return Real{1} / static_cast<Real>(n);
}

template <typename C, bool Inverse, bool Fused>
bool radix4Driver(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  const auto n = static_cast<std::int64_t>(src.size());
  if (!servedSize(n)) return false;
  const RealOfT<C> scale = Inverse ? inverseScale<C>(n) : RealOfT<C>{1};
  return runKernel(dst, src, twiddle, scratch, radix4GroupIndices(n), radix4Length(n), Inverse, Fused, scale);
}

}  // namespace

bool forwardRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, false, false>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, true, false>(dst, src, twiddle, scratch);
}
bool forwardRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, false, true>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, true, true>(dst, src, twiddle, scratch);
}

bool forwardRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, false, false>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, true, false>(dst, src, twiddle, scratch);
}
bool forwardRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, false, true>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, true, true>(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
