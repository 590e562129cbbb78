// The SSE codelets: single precision at the sse3 level (4 points at sse2),
// double precision at the sse2 level.

#include <iterator>

#include "tessel/internal/asm/amd64/dit_32768_radix4_then2_amd64_sse.h"
#include "tessel/internal/asm/amd64/sse_radix2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix4_then2_codelets.h"
#include "tessel/internal/asm/amd64/sse_radix8_radix16_codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;
constexpr KernelType Core = KernelType::Core;
constexpr KernelType DIT = KernelType::DIT;

constexpr registry::CodeletEntry<Complex64> kSSE64[] = {
    codeletRow(4, "dit4_radix4_sse2", 5, DIT, ForwardSSE2Size4Radix4Complex64Asm, InverseSSE2Size4Radix4Complex64Asm),
    codeletRow(8, "dit8_radix2_sse3", 18, DIT, ForwardSSE3Size8Radix2Complex64Asm, InverseSSE3Size8Radix2Complex64Asm),
    codeletRow(8, "dit8_radix8_sse3", 30, Core, ForwardSSE3Size8Radix8Complex64Asm, InverseSSE3Size8Radix8Complex64Asm),
    codeletRow(16, "dit16_radix16_sse3", 40, DIT,
               ForwardSSE3Size16Radix16Complex64Asm, InverseSSE3Size16Radix16Complex64Asm),
    codeletRow(16, "dit16_radix2_sse3", 17, DIT,
               ForwardSSE3Size16Radix2Complex64Asm, InverseSSE3Size16Radix2Complex64Asm),
    codeletRow(16, "dit16_radix4_sse3", 18, DIT,
               ForwardSSE3Size16Radix4Complex64Asm, InverseSSE3Size16Radix4Complex64Asm),
    codeletRow(32, "dit32_radix2_sse3", 17, DIT,
               ForwardSSE3Size32Radix2Complex64Asm, InverseSSE3Size32Radix2Complex64Asm),
    codeletRow(32, "dit32_radix4_then2_sse3", 19, DIT,
               ForwardSSE3Size32Radix4Then2Complex64Asm, InverseSSE3Size32Radix4Then2Complex64Asm),
    codeletRow(64, "dit64_radix4_sse3", 18, DIT,
               ForwardSSE3Size64Radix4Complex64Asm, InverseSSE3Size64Radix4Complex64Asm),
    codeletRow(64, "dit64_radix2_sse3", 17, DIT,
               ForwardSSE3Size64Radix2Complex64Asm, InverseSSE3Size64Radix2Complex64Asm),
    codeletRow(128, "dit128_radix4_then2_sse3", 17, DIT,
               ForwardSSE3Size128Radix4Then2Complex64Asm, InverseSSE3Size128Radix4Then2Complex64Asm),
    codeletRow(128, "dit128_radix2_sse3", 17, DIT,
               ForwardSSE3Size128Radix2Complex64Asm, InverseSSE3Size128Radix2Complex64Asm),
    codeletRow(256, "dit256_radix4_sse3", 12, DIT,
               ForwardSSE3Size256Radix4Complex64Asm, InverseSSE3Size256Radix4Complex64Asm),
    codeletRow(256, "dit256_radix2_sse3", 10, DIT,
               ForwardSSE3Size256Radix2Complex64Asm, InverseSSE3Size256Radix2Complex64Asm),
    codeletRow(512, "dit512_radix2_sse3", 10, DIT,
               ForwardSSE3Size512Radix2Complex64Asm, InverseSSE3Size512Radix2Complex64Asm),
    codeletRow(512, "dit512_radix4_then2_sse3", 12, DIT,
               ForwardSSE3Size512Radix4Then2Complex64Asm, InverseSSE3Size512Radix4Then2Complex64Asm),
    codeletRow(1024, "dit1024_radix4_sse3", 12, DIT,
               ForwardSSE3Size1024Radix4Complex64Asm, InverseSSE3Size1024Radix4Complex64Asm),
    codeletRow(2048, "dit2048_radix4_then2_sse3", 12, DIT,
               ForwardSSE3Size2048Radix4Then2Complex64Asm, InverseSSE3Size2048Radix4Then2Complex64Asm),
    codeletRow(4096, "dit4096_radix4_sse3", 12, DIT,
               ForwardSSE3Size4096Radix4Complex64Asm, InverseSSE3Size4096Radix4Complex64Asm),
    codeletRow(8192, "dit8192_radix4_then2_sse3", 12, DIT,
               ForwardSSE3Size8192Radix4Then2Complex64Asm, InverseSSE3Size8192Radix4Then2Complex64Asm),
    codeletRow(16384, "dit16384_radix4_sse3", 12, DIT,
               ForwardSSE3Size16384Radix4Complex64Asm, InverseSSE3Size16384Radix4Complex64Asm),
    codeletRow(32768, "dit32768_radix4_then2_sse3", 12, DIT,
               forwardDIT32768Radix4Then2SSE3Complex64, inverseDIT32768Radix4Then2SSE3Complex64),
};
static_assert(std::size(kSSE64) == 22);

constexpr registry::CodeletEntry<Complex128> kSSE128[] = {
    codeletRow(4, "dit4_radix4_sse2", 5, DIT, ForwardSSE2Size4Radix4Complex128Asm, InverseSSE2Size4Radix4Complex128Asm),
    codeletRow(8, "dit8_radix2_sse2", 17, DIT,
               ForwardSSE2Size8Radix2Complex128Asm, InverseSSE2Size8Radix2Complex128Asm),
    codeletRow(8, "dit8_radix8_sse2", 30, Core,
               ForwardSSE2Size8Radix8Complex128Asm, InverseSSE2Size8Radix8Complex128Asm),
    codeletRow(8, "dit8_radix4_sse2", 18, DIT,
               ForwardSSE2Size8Radix4Complex128Asm, InverseSSE2Size8Radix4Complex128Asm),
    codeletRow(16, "dit16_radix2_sse2", 17, DIT,
               ForwardSSE2Size16Radix2Complex128Asm, InverseSSE2Size16Radix2Complex128Asm),
    codeletRow(16, "dit16_radix4_sse2", 18, DIT,
               ForwardSSE2Size16Radix4Complex128Asm, InverseSSE2Size16Radix4Complex128Asm),
    codeletRow(32, "dit32_radix2_sse2", 17, DIT,
               ForwardSSE2Size32Radix2Complex128Asm, InverseSSE2Size32Radix2Complex128Asm),
    codeletRow(32, "dit32_radix4_then2_sse2", 19, DIT,
               ForwardSSE2Size32Radix4Then2Complex128Asm, InverseSSE2Size32Radix4Then2Complex128Asm),
    codeletRow(64, "dit64_radix2_sse2", 18, DIT,
               ForwardSSE2Size64Radix2Complex128Asm, InverseSSE2Size64Radix2Complex128Asm),
    codeletRow(64, "dit64_radix4_sse2", 19, DIT,
               ForwardSSE2Size64Radix4Complex128Asm, InverseSSE2Size64Radix4Complex128Asm),
    codeletRow(128, "dit128_radix2_sse2", 17, DIT,
               ForwardSSE2Size128Radix2Complex128Asm, InverseSSE2Size128Radix2Complex128Asm),
    codeletRow(128, "dit128_radix4_then2_sse2", 18, DIT,
               ForwardSSE2Size128Radix4Then2Complex128Asm, InverseSSE2Size128Radix4Then2Complex128Asm),
    codeletRow(256, "dit256_radix2_sse2", 12, DIT,
               ForwardSSE2Size256Radix2Complex128Asm, InverseSSE2Size256Radix2Complex128Asm),
    codeletRow(256, "dit256_radix4_sse2", 18, DIT,
               ForwardSSE2Size256Radix4Complex128Asm, InverseSSE2Size256Radix4Complex128Asm),
    codeletRow(512, "dit512_radix2_sse2", 10, DIT,
               ForwardSSE2Size512Radix2Complex128Asm, InverseSSE2Size512Radix2Complex128Asm),
    codeletRow(512, "dit512_radix4_then2_sse2", 12, DIT,
               ForwardSSE2Size512Radix4Then2Complex128Asm, InverseSSE2Size512Radix4Then2Complex128Asm),
    codeletRow(1024, "dit1024_radix4_sse2", 12, DIT,
               ForwardSSE2Size1024Radix4Complex128Asm, InverseSSE2Size1024Radix4Complex128Asm),
    codeletRow(2048, "dit2048_radix4_then2_sse2", 12, DIT,
               ForwardSSE2Size2048Radix4Then2Complex128Asm, InverseSSE2Size2048Radix4Then2Complex128Asm),
    codeletRow(4096, "dit4096_radix4_sse2", 12, DIT,
               ForwardSSE2Size4096Radix4Complex128Asm, InverseSSE2Size4096Radix4Complex128Asm),
    codeletRow(8192, "dit8192_radix4_then2_sse2", 12, DIT,
               ForwardSSE2Size8192Radix4Then2Complex128Asm, InverseSSE2Size8192Radix4Then2Complex128Asm),
    codeletRow(16384, "dit16384_radix4_sse2", 12, DIT,
               ForwardSSE2Size16384Radix4Complex128Asm, InverseSSE2Size16384Radix4Complex128Asm),
    codeletRow(32768, "dit32768_radix4_then2_sse2", 12, DIT,
               forwardDIT32768Radix4Then2SSE2Complex128, inverseDIT32768Radix4Then2SSE2Complex128),
};
static_assert(std::size(kSSE128) == 22);

}  // namespace

void registerSSE2DITCodelets64() { registerRows<Complex64>(registry::Registry64, kSSE64); }

void registerSSE2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kSSE128); }

}  // namespace tessel::registration
