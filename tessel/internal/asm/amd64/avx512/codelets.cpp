// The AVX-512 codelets and kernels of codelets.h, instantiated from their
// bodies. Compiled twice: natively into tessel_amd64_avx512, and with
// TESSEL_AVX512_EMULATED defined into the test-only library of emulated/, on
// the emulated backend (pairs of AVX2 vectors, AVX2 and FMA) and in
// tessel::amd64::emulated.

#include "tessel/internal/asm/amd64/avx512/codelets.h"

#include <type_traits>

#include "tessel/internal/asm/amd64/avx512/codelet_constants.h"
#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/kernels/permutation_tables.h"

#if defined(TESSEL_AVX512_EMULATED)
#define TESSEL_AVX512_TARGET "avx2,fma"
#define TESSEL_AVX512_VECTORS "tessel/internal/asm/amd64/vec_avx512_emulated.h"
// The helpers stay in tessel::amd64 in both builds and only the exported entries move. Names used
// inside the nested emulated namespace are still found, because lookup goes on to the enclosing
// one.
#define TESSEL_AVX512_NAMESPACE tessel::amd64::emulated
#else
#define TESSEL_AVX512_TARGET "avx512f,avx2,fma"
#define TESSEL_AVX512_VECTORS "tessel/internal/asm/amd64/vec_avx512.h"
#define TESSEL_AVX512_NAMESPACE tessel::amd64
#endif

// Shared headers are included above, outside the region, so that their inline functions are not
// compiled for these instructions; the linker might otherwise keep such a copy for callers on
// lesser processors. Inside, the order matters: the vector header supplies F32x16 and F64x8, on
// which complex_ops.h, codelet_ops.h and the bodies build.
SUNDRIFT_TARGET_REGION_BEGIN(TESSEL_AVX512_TARGET)
#include TESSEL_AVX512_VECTORS
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx512/codelet_ops.h"
#include "tessel/internal/asm/amd64/avx512/f32_radix2_body.h"
#include "tessel/internal/asm/amd64/avx512/f32_radix8_then2_body.h"
#include "tessel/internal/asm/amd64/avx512/f32_size16_radix16_body.h"
#include "tessel/internal/asm/amd64/avx512/f32_size32_radix4_then2_body.h"
#include "tessel/internal/asm/amd64/avx512/f32_size64_body.h"
#include "tessel/internal/asm/amd64/avx512/f32_size8_radix8_body.h"
#include "tessel/internal/asm/amd64/avx512/f64_size16_radix4_body.h"
#include "tessel/internal/asm/amd64/avx512/f64_size64_radix4_body.h"
#include "tessel/internal/asm/amd64/avx512/f64_small_body.h"
#include "tessel/internal/asm/amd64/avx512/radix8_ladder_lanes.h"
#include "tessel/internal/asm/amd64/radix8_ladder_body.h"

namespace tessel::amd64 {
namespace {

// The ladder codelets: the drivers' size rules over the 512-bit kernel of
// C's precision.
template <bool Forward, typename C>
bool ladderDriver(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using V = std::conditional_t<std::is_same_v<C, Complex64>, F32x16, F64x8>;
  // The kernel takes its direction as a run-time flag meaning inverse, hence the negation of
  // Forward. Both template arguments are spelled out because the address is taken here and there
  // are no call arguments to deduce C from.
  return driveRadix8<C>(&radix8Ladder<V, C>, LadderLanes<V>::kMinimum, !Forward, dst, src, twiddle, scratch);
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace TESSEL_AVX512_NAMESPACE {

// Expands the same list from which codelets.h declares the entries, so a row added there is
// declared and defined together.
TESSEL_DEFINE_ENTRIES(TESSEL_AVX512_CODELETS)

bool ForwardAVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> bitrev) {
  // Direction is a template argument here, so each of the two entries gets its own instantiation
  // without a run-time test of it.
  return radix2Kernel<true>(dst, src, twiddle, scratch, bitrev);
}
bool InverseAVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> bitrev) {
  return radix2Kernel<false>(dst, src, twiddle, scratch, bitrev);
}

bool Radix8AVX512Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int32_t> groupIndex,
                              std::int64_t radix8Length, bool inverse, float scale) {
  // Only the vector type is named; the element type follows from the spans. Group index, radix-8
  // length and scale go straight through, without the size rules that ladderDriver gets from
  // driveRadix8.
  return radix8Ladder<F32x16>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}
bool Radix8AVX512Complex128Asm(TESSEL_CODELET_PARAMS(Complex128), std::span<const std::int32_t> groupIndex,
                               std::int64_t radix8Length, bool inverse, double scale) {
  return radix8Ladder<F64x8>(dst, src, twiddle, scratch, groupIndex, radix8Length, inverse, scale);
}

}  // namespace TESSEL_AVX512_NAMESPACE
