// The SSE codelets: single precision at the sse3 level (4 points at sse2,
// registered first), double precision at the sse2 level.

#include "tessel/internal/asm/amd64/sse2/codelets.h"
#include "tessel/internal/asm/amd64/sse3/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;

constexpr auto kSSE2Single = TESSEL_TABLE_ROWS(Complex64, TESSEL_SSE2_CODELETS);
constexpr auto kSSE3Single = TESSEL_TABLE_ROWS(Complex64, TESSEL_SSE3_CODELETS);
constexpr auto kSSE2Double = TESSEL_TABLE_ROWS(Complex128, TESSEL_SSE2_CODELETS);
static_assert(kSSE2Single.size() + kSSE3Single.size() == 22);
static_assert(kSSE2Double.size() == 22);

}  // namespace

void registerSSE2DITCodelets64() {
  registerRows<Complex64>(registry::Registry64, kSSE2Single);
  registerRows<Complex64>(registry::Registry64, kSSE3Single);
}

void registerSSE2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kSSE2Double); }

}  // namespace tessel::registration
