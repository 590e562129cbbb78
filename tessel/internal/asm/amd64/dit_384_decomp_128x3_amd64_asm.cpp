#include "tessel/internal/asm/amd64/dit_384_decomp_128x3_amd64_asm.h"

#include <type_traits>

#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"
#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/kernels/codelets/dit384.h"

namespace tessel::amd64 {
namespace {

// The vector steps: the AVX2 helper kernels and radix-4 codelets.
struct VectorPath {
  static void radix3(std::span<Complex64> d, bool inverse) {
    inverse ? amd64::Radix3Butterflies384InverseComplex64Asm(d) : amd64::Radix3Butterflies384ForwardComplex64Asm(d);
  }
  static void radix3(std::span<Complex128> d, bool inverse) {
    inverse ? amd64::Radix3Butterflies384InverseComplex128Asm(d) : amd64::Radix3Butterflies384ForwardComplex128Asm(d);
  }
  static void twiddles(std::span<Complex64> d, std::span<const Complex64> w, bool conjugate) {
    conjugate ? amd64::ApplyConjTwiddle384Complex64Asm(d, w) : amd64::ApplyTwiddle384Complex64Asm(d, w);
  }
  static void twiddles(std::span<Complex128> d, std::span<const Complex128> w, bool conjugate) {
    conjugate ? amd64::ApplyConjTwiddle384Complex128Asm(d, w) : amd64::ApplyTwiddle384Complex128Asm(d, w);
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    if constexpr (std::is_same_v<C, Complex64>) {
      return inverse ? inverseRadix4AVX2Complex64(dst, src, w, scratch)
                     : forwardRadix4AVX2Complex64(dst, src, w, scratch);
    } else {
      return inverse ? inverseRadix4AVX2Complex128(dst, src, w, scratch)
                     : forwardRadix4AVX2Complex128(dst, src, w, scratch);
    }
  }
};

}  // namespace

bool forwardDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return kernels::dit384::transform<true, VectorPath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return kernels::dit384::transform<false, VectorPath>(dst, src, twiddle, scratch);
}
bool forwardDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return kernels::dit384::transform<true, VectorPath>(dst, src, twiddle, scratch);
}
bool inverseDIT384MixedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return kernels::dit384::transform<false, VectorPath>(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
