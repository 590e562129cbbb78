// The AVX-512 codelets and drivers. The single-precision radix-2 driver ranks
// among the AVX2 entries (below their priorities) and still runs only where
// the processor has AVX-512.

#include <iterator>

#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/asm/amd64/dit_avx512_amd64.h"
#include "tessel/internal/asm/amd64/radix8_avx512_amd64.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;
constexpr KernelType Core = KernelType::Core;
constexpr KernelType DIT = KernelType::DIT;

constexpr registry::CodeletEntry<Complex64> kAVX512_64[] = {
    codeletRow(1024, "dit1024_radix2_avx512", 10, DIT,
               forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64, Twiddles::Standard, SIMDLevel::AVX2),
    codeletRow(4096, "dit4096_radix2_avx512", 10, DIT,
               forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64, Twiddles::Standard, SIMDLevel::AVX2),
    codeletRow(8192, "dit8192_radix2_avx512", 10, DIT,
               forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64, Twiddles::Standard, SIMDLevel::AVX2),
    codeletRow(16384, "dit16384_radix2_avx512", 10, DIT,
               forwardAVX512Radix2Complex64, inverseAVX512Radix2Complex64, Twiddles::Standard, SIMDLevel::AVX2),
    codeletRow(8, "dit8_radix8_avx512", 9, Core,
               ForwardAVX512Size8Radix8Complex64Asm, InverseAVX512Size8Radix8Complex64Asm),
    codeletRow(16, "dit16_radix16_avx512", 50, DIT,
               ForwardAVX512Size16Radix16Complex64Asm, InverseAVX512Size16Radix16Complex64Asm),
    codeletRow(32, "dit32_radix4_then2_avx512", 22, DIT,
               ForwardAVX512Size32Radix4Then2Complex64Asm, InverseAVX512Size32Radix4Then2Complex64Asm),
    codeletRow(64, "dit64_radix2_avx512", 30, DIT,
               ForwardAVX512Size64Radix2Complex64Asm, InverseAVX512Size64Radix2Complex64Asm),
    codeletRow(64, "dit64_radix4_avx512", 25, DIT,
               ForwardAVX512Size64Radix4Complex64Asm, InverseAVX512Size64Radix4Complex64Asm),
    codeletRow(128, "dit128_radix8_then2_avx512", 30, DIT,
               ForwardAVX512Size128Radix8Then2Complex64Asm, InverseAVX512Size128Radix8Then2Complex64Asm),
    codeletRow(256, "dit256_radix8_then2_avx512", 30, DIT,
               ForwardAVX512Size256Radix8Then2Complex64Asm, InverseAVX512Size256Radix8Then2Complex64Asm),
    codeletRow(256, "dit256_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(512, "dit512_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(1024, "dit1024_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(2048, "dit2048_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(4096, "dit4096_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(8192, "dit8192_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(16384, "dit16384_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
    codeletRow(32768, "dit32768_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex64, inverseRadix8AVX512Complex64, Twiddles::Radix8),
};
static_assert(std::size(kAVX512_64) == 19);

constexpr registry::CodeletEntry<Complex128> kAVX512_128[] = {
    codeletRow(4, "dit4_radix4_avx512", -1, Core,
               ForwardAVX512Size4Radix4Complex128Asm, InverseAVX512Size4Radix4Complex128Asm),
    codeletRow(8, "dit8_radix8_avx512", 10, Core,
               ForwardAVX512Size8Radix8Complex128Asm, InverseAVX512Size8Radix8Complex128Asm),
    codeletRow(16, "dit16_radix4_avx512", 30, DIT,
               ForwardAVX512Size16Radix4Complex128Asm, InverseAVX512Size16Radix4Complex128Asm),
    codeletRow(32, "dit32_radix4_then2_avx512", 22, DIT,
               ForwardAVX512Size32Radix4Then2Complex128Asm, InverseAVX512Size32Radix4Then2Complex128Asm),
    codeletRow(64, "dit64_radix4_avx512", 25, DIT,
               ForwardAVX512Size64Radix4Complex128Asm, InverseAVX512Size64Radix4Complex128Asm),
    codeletRow(128, "dit128_radix4_then2_avx512", 25, DIT,
               ForwardAVX512Size128Radix4Then2Complex128Asm, InverseAVX512Size128Radix4Then2Complex128Asm),
    codeletRow(256, "dit256_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(512, "dit512_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(1024, "dit1024_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(2048, "dit2048_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(4096, "dit4096_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(8192, "dit8192_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(16384, "dit16384_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
    codeletRow(32768, "dit32768_radix8ladder_avx512", 50, DIT,
               forwardRadix8AVX512Complex128, inverseRadix8AVX512Complex128, Twiddles::Radix8),
};
static_assert(std::size(kAVX512_128) == 14);

}  // namespace

void registerAVX512DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX512_64); }

void registerAVX512DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX512_128); }

}  // namespace tessel::registration
