#include "tessel/internal/asm/amd64/radix8_avx512_amd64.h"

#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"

namespace tessel::amd64 {

namespace {
constexpr std::int64_t kMinimum64 = 64;
constexpr std::int64_t kMinimum128 = 32;
}  // namespace

bool forwardRadix8AVX512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8AVX512Complex64Asm, kMinimum64, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8AVX512Complex64Asm, kMinimum64, true, dst, src, twiddle, scratch);
}
bool forwardRadix8AVX512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8AVX512Complex128Asm, kMinimum128, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8AVX512Complex128Asm, kMinimum128, true, dst, src, twiddle, scratch);
}

bool forwardRadix8AVX512EmulatedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8AVX512EmulatedComplex64Asm, kMinimum64, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX512EmulatedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8AVX512EmulatedComplex64Asm, kMinimum64, true, dst, src, twiddle, scratch);
}
bool forwardRadix8AVX512EmulatedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8AVX512EmulatedComplex128Asm, kMinimum128, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX512EmulatedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8AVX512EmulatedComplex128Asm, kMinimum128, true, dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
