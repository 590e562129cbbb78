/*
 * The product and the choice of a vector kernel are templates over the element type, and the
 * exported functions bind them to one precision. A product or scaling first offers the whole array
 * to the SIMD routine. Its answer decides what follows: true means the array is finished, false
 * means it is untouched, so the portable loop can start at element 0. No processor state is kept
 * here between calls.
 */
#include "tessel/internal/fft/complex_mul_scale.h"

#include <cstddef>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/kernels/complex_arith.h"

namespace tessel::fft {
namespace {

template <typename C>
void requireSourceCoversDestination(std::span<C> dst, std::span<const C> src) {
  if (src.size() < dst.size()) fatal("complex multiply: src shorter than dst");
}

// The shortest arrays the vector kernels take: one full 256-bit step.
template <typename C>
constexpr std::size_t kAVX2MinLength = sizeof(C) == 8 ? 4 : 2;

template <typename C>
bool complexMulSIMD(std::span<C> dst, std::span<const C> src) {
  // Checked before the length test, so a short src is fatal even where the kernel would decline,
  // as with 2 elements against 1.
  requireSourceCoversDestination(dst, src);
  if (dst.size() < kAVX2MinLength<C>) return false;
  if (!runsFusedKernels(cpu::DetectFeatures())) return false;
  if constexpr (sizeof(C) == 8) {
    amd64::ComplexMulArrayInPlaceComplex64AVX2Asm(dst, src);
  } else {
    amd64::ComplexMulArrayInPlaceComplex128AVX2Asm(dst, src);
  }
  return true;
}

template <typename C>
void complexMul(std::span<C> dst, std::span<const C> src) {
  requireSourceCoversDestination(dst, src);
  if (complexMulSIMD(dst, src)) return;
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = kernels::mul(dst[i], src[i]);
}

template <typename C>
bool scaleSIMD(std::span<C> x, RealOfT<C> factor) {
  const cpu::Features features = cpu::DetectFeatures();
  // Only scaling obeys ForceGeneric; the product's choice above does not look at it.
  if (features.ForceGeneric) return false;
  // Nothing to scale counts as done, but only after the ForceGeneric test, which answers false
  // even for an empty array.
  if (x.empty()) return true;
  // AVX2 without FMA is enough here. Three single-precision elements are below the minimum of 4
  // and fall through to SSE2.
  if (features.HasAVX2 && x.size() >= kAVX2MinLength<C>) {
    if constexpr (sizeof(C) == 8) {
      amd64::ScaleComplex64AVX2Asm(x, factor);
    } else {
      amd64::ScaleComplex128AVX2Asm(x, factor);
    }
    return true;
  }
  if (features.HasSSE2) {
    if constexpr (sizeof(C) == 8) {
      amd64::ScaleComplex64SSE2Asm(x, factor);
    } else {
      amd64::ScaleComplex128SSE2Asm(x, factor);
    }
    return true;
  }
  return false;
}

}  // namespace

void ComplexMulArrayInPlaceComplex64(std::span<Complex64> dst, std::span<const Complex64> src) {
  complexMul(dst, src);
}
void ComplexMulArrayInPlaceComplex128(std::span<Complex128> dst, std::span<const Complex128> src) {
  complexMul(dst, src);
}
bool complexMulArrayInPlaceComplex64SIMD(std::span<Complex64> dst, std::span<const Complex64> src) {
  return complexMulSIMD(dst, src);
}
bool complexMulArrayInPlaceComplex128SIMD(std::span<Complex128> dst, std::span<const Complex128> src) {
  return complexMulSIMD(dst, src);
}

void ScaleComplex64InPlace(std::span<Complex64> x, float factor) {
  // A NaN factor compares unequal to 1 and is therefore applied.
  if (factor == 1.0f) return;
  if (scaleComplex64SIMD(x, factor)) return;
  for (Complex64& v : x) v = kernels::scale(v, factor);
}

void ScaleComplex128InPlace(std::span<Complex128> x, double factor) {
  if (factor == 1.0) return;
  if (scaleComplex128SIMD(x, factor)) return;
  // The product with factor + 0i, not a scaling of each part.
  for (Complex128& v : x) v = kernels::mul(v, Complex128{factor, 0.0});
}

bool scaleComplex64SIMD(std::span<Complex64> x, float factor) { return scaleSIMD(x, factor); }
bool scaleComplex128SIMD(std::span<Complex128> x, double factor) { return scaleSIMD(x, factor); }

}  // namespace tessel::fft
