/*
 * Binds the AVX2 radix-8 kernels to the codelet signature: each function hands driveRadix8 its
 * kernel, the smallest size 32, its direction and the caller's views, and returns the driver's
 * answer unchanged.
 */
#include "tessel/internal/asm/amd64/radix8_avx2_amd64.h"

#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"

namespace tessel::amd64 {

// The flag after the size is the inverse flag. It must agree with the direction twiddle was
// prepared for, as nothing here compares the two.
bool forwardRadix8AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8Complex64Asm, 32, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return driveRadix8<Complex64>(&Radix8Complex64Asm, 32, true, dst, src, twiddle, scratch);
}
// The minimum of 32 is the same in both precisions; the tests' member list repeats it.
bool forwardRadix8AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8Complex128Asm, 32, false, dst, src, twiddle, scratch);
}
bool inverseRadix8AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return driveRadix8<Complex128>(&Radix8Complex128Asm, 32, true, dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
