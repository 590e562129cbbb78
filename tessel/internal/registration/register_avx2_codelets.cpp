// The AVX2 codelet table's rows (asm/amd64/avx2/codelets.h).

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;

// The AVX2 table is turned into one constant array per precision, and each register function hands
// its array to the registry of that precision.
constexpr auto kAVX2_64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_AVX2_CODELETS);
// Adding or dropping a row stops the build until this count is changed too.
static_assert(kAVX2_64.size() == 26);
constexpr auto kAVX2_128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_AVX2_CODELETS);
static_assert(kAVX2_128.size() == 22);

}  // namespace

void registerAVX2DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX2_64); }

void registerAVX2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX2_128); }

}  // namespace tessel::registration
