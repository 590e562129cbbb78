// Every codelet table's rows, each registry's in the tables' order; the
// single-precision SSE rows start with sse2's 4-point pair.

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/asm/amd64/sse2/codelets.h"
#include "tessel/internal/asm/amd64/sse3/codelets.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;
using namespace tessel::kernels;

// Constant-initialised, so that a row whose signature names no level stops
// the build.
constexpr auto kPortable64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_PORTABLE_CODELETS);
// The same table as above, read for the other precision; each expansion leaves out the rows that
// are not its own.
constexpr auto kPortable128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_PORTABLE_CODELETS);
// Single precision has just its 4-point entry at this level; its longer SSE sizes come from the
// SSE3 table.
constexpr auto kSSE2Single = TESSEL_TABLE_ROWS(Complex64, TESSEL_SSE2_CODELETS);
constexpr auto kSSE3Single = TESSEL_TABLE_ROWS(Complex64, TESSEL_SSE3_CODELETS);
// The double-precision SSE entries all come from this one table, so the SSE3 table is not expanded
// for Complex128.
constexpr auto kSSE2Double = TESSEL_TABLE_ROWS(Complex128, TESSEL_SSE2_CODELETS);
constexpr auto kAVX2_64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_AVX2_CODELETS);
constexpr auto kAVX2_128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_AVX2_CODELETS);
constexpr auto kAVX512_64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_AVX512_CODELETS);
constexpr auto kAVX512_128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_AVX512_CODELETS);

}  // namespace

// Registration order decides between entries of equal level and priority, so reordering a table's
// rows can change which is preferred.
void registerDITCodelets64() { registerRows<Complex64>(registry::Registry64, kPortable64); }
void registerDITCodelets128() { registerRows<Complex128>(registry::Registry128, kPortable128); }

// One call registers two tables, because single precision's SSE entries are split between them.
// Leaving out the second would keep only 4 points at the SSE levels.
void registerSSE2DITCodelets64() {
  registerRows<Complex64>(registry::Registry64, kSSE2Single);
  registerRows<Complex64>(registry::Registry64, kSSE3Single);
}
void registerSSE2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kSSE2Double); }

void registerAVX2DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX2_64); }
void registerAVX2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX2_128); }

// These rows include the ones ranked at AVX2, which share that level's order with the AVX2 table's
// rows.
void registerAVX512DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX512_64); }
void registerAVX512DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX512_128); }

}  // namespace tessel::registration
