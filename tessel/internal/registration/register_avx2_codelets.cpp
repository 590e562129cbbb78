// The AVX2 codelets, the AVX2 radix-4 and radix-8 drivers (once per size
// they serve) and the AVX2 path of the 384-point codelet. In the double
// registry the 4-point entry is the portable codelet at the avx2 level.

#include <iterator>

#include "tessel/internal/asm/amd64/avx2_codelets.h"
#include "tessel/internal/asm/amd64/dit_384_decomp_128x3_amd64_asm.h"
#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"
#include "tessel/internal/asm/amd64/radix8_avx2_amd64.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::amd64;
using namespace tessel::kernels;
constexpr KernelType Core = KernelType::Core;
constexpr KernelType DIT = KernelType::DIT;

constexpr registry::CodeletEntry<Complex64> kAVX2_64[] = {
    codeletRow(4, "dit4_radix4_avx2", 5, DIT, ForwardAVX2Size4Radix4Complex64Asm, InverseAVX2Size4Radix4Complex64Asm),
    codeletRow(8, "dit8_radix2_avx2", 12, DIT, ForwardAVX2Size8Radix2Complex64Asm, InverseAVX2Size8Radix2Complex64Asm),
    codeletRow(8, "dit8_radix4_avx2", 10, DIT, ForwardAVX2Size8Radix4Complex64Asm, InverseAVX2Size8Radix4Complex64Asm),
    codeletRow(8, "dit8_radix8_avx2", 11, Core, ForwardAVX2Size8Radix8Complex64Asm, InverseAVX2Size8Radix8Complex64Asm),
    codeletRow(16, "dit16_radix2_avx2", 55, DIT,
               ForwardAVX2Size16Radix2Complex64Asm, InverseAVX2Size16Radix2Complex64Asm),
    codeletRow(16, "dit16_radix16_avx2", 50, DIT,
               ForwardAVX2Size16Radix16Complex64Asm, InverseAVX2Size16Radix16Complex64Asm),
    codeletRow(32, "dit32_radix32_avx2", 25, Core,
               ForwardAVX2Size32Radix32Complex64Asm, InverseAVX2Size32Radix32Complex64Asm),
    codeletRow(32, "dit32_radix2_avx2", 30, DIT,
               ForwardAVX2Size32Radix2Complex64Asm, InverseAVX2Size32Radix2Complex64Asm),
    codeletRow(64, "dit64_radix2_avx2", 26, DIT,
               ForwardAVX2Size64Radix2Complex64Asm, InverseAVX2Size64Radix2Complex64Asm),
    codeletRow(384, "dit384_mixed_avx2", 25, DIT, forwardDIT384MixedComplex64, inverseDIT384MixedComplex64),
    codeletRow(256, "dit256_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(256, "dit256_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex64, inverseRadix8AVX2Complex64, Twiddles::Radix8),
    codeletRow(1024, "dit1024_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(1024, "dit1024_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex64, inverseRadix8AVX2Complex64, Twiddles::Radix8),
    codeletRow(4096, "dit4096_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(16384, "dit16384_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(128, "dit128_radix4fused_avx2", 90, DIT,
               forwardRadix4AVX2FusedComplex64, inverseRadix4AVX2FusedComplex64, Twiddles::Radix4),
    codeletRow(128, "dit128_radix4_avx2", 80, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(512, "dit512_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(512, "dit512_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex64, inverseRadix8AVX2Complex64, Twiddles::Radix8),
    codeletRow(2048, "dit2048_radix4fused_avx2", 90, DIT,
               forwardRadix4AVX2FusedComplex64, inverseRadix4AVX2FusedComplex64, Twiddles::Radix4),
    codeletRow(2048, "dit2048_radix4_avx2", 80, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(2048, "dit2048_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex64, inverseRadix8AVX2Complex64, Twiddles::Radix8),
    codeletRow(8192, "dit8192_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(32768, "dit32768_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
    codeletRow(65536, "dit65536_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex64, inverseRadix4AVX2Complex64, Twiddles::Radix4),
};
static_assert(std::size(kAVX2_64) == 26);

constexpr registry::CodeletEntry<Complex128> kAVX2_128[] = {
    codeletRow(384, "dit384_mixed_avx2", 25, DIT, forwardDIT384MixedComplex128, inverseDIT384MixedComplex128),
    codeletRow(4, "dit4_radix4_avx2", 5, DIT, forwardDIT4Radix4Complex128, inverseDIT4Radix4Complex128),
    codeletRow(8, "dit8_radix8_avx2", 35, Core,
               ForwardAVX2Size8Radix8Complex128Asm, InverseAVX2Size8Radix8Complex128Asm),
    codeletRow(8, "dit8_radix2_avx2", 25, DIT,
               ForwardAVX2Size8Radix2Complex128Asm, InverseAVX2Size8Radix2Complex128Asm),
    codeletRow(8, "dit8_radix4_avx2", 30, DIT,
               ForwardAVX2Size8Radix4Complex128Asm, InverseAVX2Size8Radix4Complex128Asm),
    codeletRow(16, "dit16_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(32, "dit32_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(64, "dit64_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(128, "dit128_radix4fused_avx2", 90, DIT,
               forwardRadix4AVX2FusedComplex128, inverseRadix4AVX2FusedComplex128, Twiddles::Radix4),
    codeletRow(128, "dit128_radix4_avx2", 80, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(256, "dit256_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(512, "dit512_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(512, "dit512_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex128, inverseRadix8AVX2Complex128, Twiddles::Radix8),
    codeletRow(1024, "dit1024_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(2048, "dit2048_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(2048, "dit2048_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex128, inverseRadix8AVX2Complex128, Twiddles::Radix8),
    codeletRow(4096, "dit4096_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(8192, "dit8192_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(16384, "dit16384_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(32768, "dit32768_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
    codeletRow(32768, "dit32768_radix8ladder_avx2", 95, DIT,
               forwardRadix8AVX2Complex128, inverseRadix8AVX2Complex128, Twiddles::Radix8),
    codeletRow(65536, "dit65536_radix4_avx2", 90, DIT,
               forwardRadix4AVX2Complex128, inverseRadix4AVX2Complex128, Twiddles::Radix4),
};
static_assert(std::size(kAVX2_128) == 22);

}  // namespace

void registerAVX2DITCodelets64() { registerRows<Complex64>(registry::Registry64, kAVX2_64); }

void registerAVX2DITCodelets128() { registerRows<Complex128>(registry::Registry128, kAVX2_128); }

}  // namespace tessel::registration
