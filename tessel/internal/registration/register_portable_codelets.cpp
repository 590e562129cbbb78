// The portable codelets' rows, in the table's order, for both registries.

#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::kernels;

// The portable table is expanded once for each precision, and each register function passes its
// array to the matching registry.
constexpr auto kPortable64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_PORTABLE_CODELETS);
constexpr auto kPortable128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_PORTABLE_CODELETS);
// Single precision has one row more: the generic radix-8 ladder at 1024 points has no
// double-precision counterpart.
static_assert(kPortable64.size() == 44 && kPortable128.size() == 43);

}  // namespace

void registerDITCodelets64() { registerRows<Complex64>(registry::Registry64, kPortable64); }

void registerDITCodelets128() { registerRows<Complex128>(registry::Registry128, kPortable128); }

}  // namespace tessel::registration
