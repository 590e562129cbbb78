/*
 * Defines the single-precision SSE3 entry points by expanding the member list of codelets.h, then
 * adds by hand the two 32768-point kernels that take their index order from the caller.
 */
#include "tessel/internal/asm/amd64/sse3/codelets.h"

#include "tessel/internal/asm/amd64/sse_index_tables.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/kernels/permutation_tables.h"

SUNDRIFT_TARGET_REGION_BEGIN("sse3")
#include "tessel/internal/asm/amd64/vec_sse3.h"

#include "tessel/internal/asm/amd64/sse3/small_body.h"
#include "tessel/internal/asm/amd64/sse_radix2_body.h"
#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// 32768 is 2 * 4^7, so a final radix-2 stage must follow the radix-4 ones.
constexpr Radix4Member kSSE3Size32768{.n = 32768, .thenRadix2 = true};

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

// Must follow the body headers and kSSE3Size32768, since the list names them.
TESSEL_DEFINE_ENTRIES(TESSEL_SSE3_CODELETS)

bool ForwardSSE3Size32768Radix4Then2Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> table) {
  return radix4WithTable<true, kSSE3Size32768>(dst, src, twiddle, scratch, table);
}
bool InverseSSE3Size32768Radix4Then2Complex64Asm(TESSEL_CODELET_PARAMS(Complex64), std::span<const std::int64_t> table) {
  return radix4WithTable<false, kSSE3Size32768>(dst, src, twiddle, scratch, table);
}

}  // namespace tessel::amd64
