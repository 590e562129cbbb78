/*
 * Binds the AVX-512 radix-8 kernels to the codelet signature through driveRadix8, with a minimum
 * size for each precision. Codelet and kernel names both go through TESSEL_AVX512_NAME, which
 * keeps each codelet paired with the kernel of its own backend.
 */
#include "tessel/internal/asm/amd64/radix8_avx512_amd64.h"

#include "tessel/internal/asm/amd64/avx512_backend.h"
#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"

namespace tessel::amd64 {

namespace {
// The suffix names the element type, Complex64 or Complex128, and the value is the smallest n
// served. A Complex64 call with n = 32 is therefore refused, while the AVX2 codelet accepts it.
// The tests' member list repeats both values.
constexpr std::int64_t kMinimum64 = 64;
constexpr std::int64_t kMinimum128 = 32;
}  // namespace

bool TESSEL_AVX512_NAME(forwardRadix8, Complex64)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&TESSEL_AVX512_NAME(Radix8, Complex64Asm), kMinimum64, false, dst, src, twiddle,
                                scratch);
}
// Differs from the forward codelet only in the flag, so twiddle must be the inverse table.
bool TESSEL_AVX512_NAME(inverseRadix8, Complex64)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&TESSEL_AVX512_NAME(Radix8, Complex64Asm), kMinimum64, true, dst, src, twiddle,
                                scratch);
}
bool TESSEL_AVX512_NAME(forwardRadix8, Complex128)(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&TESSEL_AVX512_NAME(Radix8, Complex128Asm), kMinimum128, false, dst, src, twiddle,
                                 scratch);
}
bool TESSEL_AVX512_NAME(inverseRadix8, Complex128)(std::span<Complex128> dst, std::span<const Complex128> src,
                                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&TESSEL_AVX512_NAME(Radix8, Complex128Asm), kMinimum128, true, dst, src, twiddle,
                                 scratch);
}

}  // namespace tessel::amd64
