/*
 * Instantiates the shared 64-point single-precision body with its Radix2 eight-point step and
 * exports one function for each direction. Each exported function calls a file-local one compiled
 * inside the target region, which fixes direction and step as template arguments, and the bool
 * answer passes back unchanged. No state is kept between calls.
 */
#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/asm/amd64/avx512_codelet_constants.h"
#include "tessel/internal/asm/amd64/avx512_codelet_tables.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/asm/amd64/avx512_backend.h"

// The order of these includes matters: complex_ops.h needs the backend's vector header before it,
// and all of them must come inside the region to be compiled for its target.
TESSEL_TARGET_REGION_BEGIN(TESSEL_AVX512_TARGET)
#include TESSEL_AVX512_VECTORS
#include "tessel/internal/asm/amd64/complex_ops.h"
#include TESSEL_AVX512_CODELET_OPS
#include "tessel/internal/asm/amd64/avx512_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx512_f32_size64_body.h"

namespace tessel::amd64 {
namespace {

bool forward(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size64Complex64<true, EightPoint::Radix2>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
             std::span<Complex64> scratch) {
  return size64Complex64<false, EightPoint::Radix2>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// Reading only twiddle entries 8 and 24 does not relax the length rule: a 25-entry table is still
// refused, since 64 are required.
bool TESSEL_AVX512_NAME(Forward, Size64Radix2Complex64Asm)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                           std::span<const Complex64> twiddle,
                                                           std::span<Complex64> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool TESSEL_AVX512_NAME(Inverse, Size64Radix2Complex64Asm)(std::span<Complex64> dst, std::span<const Complex64> src,
                                                           std::span<const Complex64> twiddle,
                                                           std::span<Complex64> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
