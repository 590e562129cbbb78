/*
 * Instantiates the shared 4-point double-precision body once for each direction and exports the
 * two results under fixed names. The exported functions forward to file-local ones compiled inside
 * the target region and return their answer unchanged. Four Complex128 values are 64 bytes, so a
 * whole transform fits one 512-bit register.
 */
#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/asm/amd64/avx512_codelet_constants.h"
#include "tessel/internal/asm/amd64/avx512_codelet_tables.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

// GCC 12's AVX-512 intrinsics start some results from a self-initialised
// "undefined" register and then warn that it is (or may be) used
// uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Target and vector header are spelled out here instead of coming from the backend macros, so this
// source builds the native pair only.
TESSEL_TARGET_REGION_BEGIN("avx512f,avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx512.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx512_codelet_ops_native.h"
#include "tessel/internal/asm/amd64/avx512_codelet_ops.h"
#include "tessel/internal/asm/amd64/avx512_f64_small_body.h"

namespace tessel::amd64 {
namespace {

bool forward(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size4Radix4Complex128<true>(dst, src, twiddle, scratch);
}
bool inverse(std::span<Complex128> dst, std::span<const Complex128> src, std::span<const Complex128> twiddle,
             std::span<Complex128> scratch) {
  return size4Radix4Complex128<false>(dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {

// No twiddle entry is read and scratch is never touched, yet both views must still hold at least 4
// elements, or the call answers false.
bool ForwardAVX512Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return forward(dst, src, twiddle, scratch);
}
bool InverseAVX512Size4Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return inverse(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
