/*
 * Maps the length of src to a bit-reversal table and hands both to a radix-2 kernel. Each entry
 * names its kernel and goes through adapt, which alone decides whether the kernel runs.
 * TESSEL_AVX512_NAME builds the names of entries and kernels alike, so each entry is paired with
 * the kernel of its own backend.
 */
#include "tessel/internal/asm/amd64/dit_avx512_amd64.h"

#include <cstdint>

#include "tessel/internal/asm/amd64/avx512_backend.h"
#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::amd64 {
namespace {

using Kernel = bool (*)(std::span<Complex64>, std::span<const Complex64>, std::span<const Complex64>,
                        std::span<Complex64>, std::span<const std::int64_t>);

// The bit-reversal table of a served size; empty for any other.
std::span<const std::int64_t> tableFor(std::size_t n) {
  switch (n) {
    case 1024:
      return kernels::bitrevSize1024Radix2;
    case 4096:
      return kernels::bitrevSize4096Radix2;
    case 8192:
      return kernels::bitrevSize8192Radix2;
    case 16384:
      return kernels::bitrevSize16384Radix2;
    default:
      return {};
  }
}

bool adapt(Kernel kernel, std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
           std::span<Complex64> scratch) {
  const std::span<const std::int64_t> table = tableFor(src.size());
  // A default-constructed span has null data, which marks an unserved length: 2048 falls to the
  // default case and returns false before dst or scratch is touched.
  if (table.data() == nullptr) return false;
  return kernel(dst, src, twiddle, scratch, table);
}

}  // namespace

bool TESSEL_AVX512_NAME(forward, Radix2Complex64)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return adapt(&TESSEL_AVX512_NAME(Forward, Complex64Asm), dst, src, twiddle, scratch);
}
bool TESSEL_AVX512_NAME(inverse, Radix2Complex64)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  // Bit reversal is the same in both directions, so only the kernel differs.
  return adapt(&TESSEL_AVX512_NAME(Inverse, Complex64Asm), dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
