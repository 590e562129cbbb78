/*
 * Instantiates the SSE2 codelets from their table and adds the two 32768-point kernels that take
 * their index order as an argument. The shared bodies are included inside the target region, after
 * the SSE2 vector header they build on, while the entries are defined after it closes.
 */
#include "tessel/internal/asm/amd64/sse2/codelets.h"

#include "tessel/internal/asm/amd64/sse_index_tables.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/kernels/permutation_tables.h"

SUNDRIFT_TARGET_REGION_BEGIN("sse2")
#include "tessel/internal/asm/amd64/vec_sse2.h"

#include "tessel/internal/asm/amd64/sse2/small_body.h"
#include "tessel/internal/asm/amd64/sse_radix2_body.h"
#include "tessel/internal/asm/amd64/sse_radix4_body.h"

namespace tessel::amd64 {
namespace {

// Since 32768 = 2 * 4^7, radix-4 stages alone cannot cover it and one radix-2 stage completes the
// length. The table's last row names this constant too, so it must precede the expansion below.
constexpr Radix4Member kSSE2Size32768{.n = 32768, .thenRadix2 = true, .scaling = InverseScaling::OnePassToDst};

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {

TESSEL_DEFINE_ENTRIES(TESSEL_SSE2_CODELETS)

bool ForwardSSE2Size32768Radix4Then2Complex128Asm(TESSEL_CODELET_PARAMS(Complex128),
                                                  std::span<const std::int64_t> table) {
  return radix4WithTable<true, kSSE2Size32768>(dst, src, twiddle, scratch, table);
}
bool InverseSSE2Size32768Radix4Then2Complex128Asm(TESSEL_CODELET_PARAMS(Complex128),
                                                  std::span<const std::int64_t> table) {
  return radix4WithTable<false, kSSE2Size32768>(dst, src, twiddle, scratch, table);
}

}  // namespace tessel::amd64
