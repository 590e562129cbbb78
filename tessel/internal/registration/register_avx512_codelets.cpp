// The AVX-512 codelets and drivers, the rows of their table.

#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;

// The AVX-512 table is split by precision at compile time, and each register function adds its
// half to the matching registry, in the table's order.
constexpr auto kAVX512_64 = TESSEL_TABLE_ROWS(Complex64, TESSEL_AVX512_CODELETS);
// The count pins the table's length, so a lost row fails the build.
static_assert(kAVX512_64.size() == 19);
constexpr auto kAVX512_128 = TESSEL_TABLE_ROWS(Complex128, TESSEL_AVX512_CODELETS);
static_assert(kAVX512_128.size() == 14);

}  // namespace

void registerAVX512DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX512_64); }

void registerAVX512DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX512_128); }

}  // namespace tessel::registration
