#include "tessel/internal/asm/amd64/dit_32768_radix4_then2_amd64_sse.h"

#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::amd64 {

bool forwardDIT32768Radix4Then2SSE3Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return ForwardSSE3Size32768Radix4Then2Complex64Asm(dst, src, twiddle, scratch, kernels::bitrevSize32768Radix4Then2);
}

bool inverseDIT32768Radix4Then2SSE3Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return InverseSSE3Size32768Radix4Then2Complex64Asm(dst, src, twiddle, scratch, kernels::bitrevSize32768Radix4Then2);
}

bool forwardDIT32768Radix4Then2SSE2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return ForwardSSE2Size32768Radix4Then2Complex128Asm(dst, src, twiddle, scratch, kernels::bitrevSize32768Radix4Then2);
}

bool inverseDIT32768Radix4Then2SSE2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return InverseSSE2Size32768Radix4Then2Complex128Asm(dst, src, twiddle, scratch, kernels::bitrevSize32768Radix4Then2);
}

}  // namespace tessel::amd64
