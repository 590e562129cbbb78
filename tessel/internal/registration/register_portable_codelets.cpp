// The portable codelets, one row per entry for both registries: the double
// registry takes each row's Complex128 twins in the same order, with the
// row's double priority, and leaves out the rows marked single only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "tessel/internal/asm/amd64/dit384_portable_path.h"
#include "tessel/internal/kernels/dit1024_mixed32x32.h"
#include "tessel/internal/kernels/dit16.h"
#include "tessel/internal/kernels/dit32.h"
#include "tessel/internal/kernels/dit4.h"
#include "tessel/internal/kernels/dit512_mixed16x32.h"
#include "tessel/internal/kernels/dit512_radix8.h"
#include "tessel/internal/kernels/dit64_radix2.h"
#include "tessel/internal/kernels/dit64_radix4.h"
#include "tessel/internal/kernels/dit8.h"
#include "tessel/internal/kernels/dit_radix2_family.h"
#include "tessel/internal/kernels/dit_radix4_family.h"
#include "tessel/internal/kernels/dit_radix4then2_family.h"
#include "tessel/internal/kernels/radix8_ladder.h"
#include "tessel/internal/kernels/split_radix.h"
#include "tessel/internal/registration/codelet_registration.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::registration {
namespace {

using namespace tessel::kernels;
using namespace tessel::amd64;
constexpr KernelType Core = KernelType::Core;
constexpr KernelType DIT = KernelType::DIT;

struct PortableRow {
  std::int64_t size;
  std::string_view signature;
  int priority64;
  std::optional<int> priority128;  // none: not in the double registry
  KernelType type;
  CodeletFunc64 forward64, inverse64;
  CodeletFunc128 forward128, inverse128;
  Twiddles twiddles = Twiddles::Standard;
};

constexpr std::nullopt_t kSingleOnly = std::nullopt;

constexpr PortableRow kPortableRows[] = {
    {4, "dit4_radix4_generic", 0, 0, Core,
     forwardDIT4Radix4Complex64, inverseDIT4Radix4Complex64,
     forwardDIT4Radix4Complex128, inverseDIT4Radix4Complex128},
    {8, "dit8_radix2_generic", 20, 20, DIT,
     forwardDIT8Radix2Complex64, inverseDIT8Radix2Complex64,
     forwardDIT8Radix2Complex128, inverseDIT8Radix2Complex128},
    {8, "dit8_radix8_generic", 30, 30, Core,
     forwardDIT8Radix8Complex64, inverseDIT8Radix8Complex64,
     forwardDIT8Radix8Complex128, inverseDIT8Radix8Complex128},
    {8, "dit8_mixedradix_generic", 25, 25, DIT,
     forwardDIT8Radix4Complex64, inverseDIT8Radix4Complex64,
     forwardDIT8Radix4Complex128, inverseDIT8Radix4Complex128},
    {16, "dit16_radix2_generic", 10, 10, DIT,
     forwardDIT16Radix2Complex64, inverseDIT16Radix2Complex64,
     forwardDIT16Radix2Complex128, inverseDIT16Radix2Complex128},
    {16, "dit16_radix4_generic", 20, 20, DIT,
     forwardDIT16Radix4Complex64, inverseDIT16Radix4Complex64,
     forwardDIT16Radix4Complex128, inverseDIT16Radix4Complex128},
    {16, "dit16_radix16_generic", 30, 30, DIT,
     forwardDIT16Radix16Complex64, inverseDIT16Radix16Complex64,
     forwardDIT16Radix16Complex128, inverseDIT16Radix16Complex128},
    {32, "dit32_radix2_generic", 0, 0, DIT,
     forwardDIT32Radix2Complex64, inverseDIT32Radix2Complex64,
     forwardDIT32Radix2Complex128, inverseDIT32Radix2Complex128},
    {32, "dit32_radix4_then2_generic", 10, 15, DIT,
     forwardDIT32Radix4Then2Complex64, inverseDIT32Radix4Then2Complex64,
     forwardDIT32Radix4Then2Complex128, inverseDIT32Radix4Then2Complex128},
    {32, "dit32_radix32_generic", 5, 5, Core,
     forwardDIT32Radix32Complex64, inverseDIT32Radix32Complex64,
     forwardDIT32Radix32Complex128, inverseDIT32Radix32Complex128},
    {64, "dit64_radix2_generic", 0, 0, DIT,
     forwardDIT64Radix2Complex64, inverseDIT64Radix2Complex64,
     forwardDIT64Radix2Complex128, inverseDIT64Radix2Complex128},
    {64, "dit64_radix4_generic", 20, 20, DIT,
     forwardDIT64Radix4Complex64, inverseDIT64Radix4Complex64,
     forwardDIT64Radix4Complex128, inverseDIT64Radix4Complex128},
    {128, "dit128_radix2_generic", 0, 0, DIT,
     forwardDIT128Radix2Complex64, inverseDIT128Radix2Complex64,
     forwardDIT128Radix2Complex128, inverseDIT128Radix2Complex128},
    {128, "dit128_radix4_then2_generic", 15, 15, DIT,
     forwardDIT128Radix4Then2Complex64, inverseDIT128Radix4Then2Complex64,
     forwardDIT128Radix4Then2Complex128, inverseDIT128Radix4Then2Complex128},
    {256, "dit256_radix2_generic", 10, 10, DIT,
     forwardDIT256Complex64, inverseDIT256Complex64,
     forwardDIT256Complex128, inverseDIT256Complex128},
    {256, "dit256_radix4_generic", 20, 20, DIT,
     forwardDIT256Radix4Complex64, inverseDIT256Radix4Complex64,
     forwardDIT256Radix4Complex128, inverseDIT256Radix4Complex128},
    {256, "dit256_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    // The portable path of the 384-point codelet: the AVX2 path's bits on any processor.
    {384, "dit384_mixed_generic", 20, 20, DIT,
     forwardDIT384MixedPortableComplex64, inverseDIT384MixedPortableComplex64,
     forwardDIT384MixedPortableComplex128, inverseDIT384MixedPortableComplex128},
    {512, "dit512_radix2_generic", 10, 10, DIT,
     forwardDIT512Complex64, inverseDIT512Complex64,
     forwardDIT512Complex128, inverseDIT512Complex128},
    {512, "dit512_radix8_generic", 30, 35, DIT,
     forwardDIT512Radix8Complex64, inverseDIT512Radix8Complex64,
     forwardDIT512Radix8Complex128, inverseDIT512Radix8Complex128},
    {512, "dit512_radix4_then2_generic", 45, 45, DIT,
     forwardDIT512Radix4Then2Complex64, inverseDIT512Radix4Then2Complex64,
     forwardDIT512Radix4Then2Complex128, inverseDIT512Radix4Then2Complex128},
    {512, "dit512_radix16x32_generic", 1, 1, DIT,
     forwardDIT512Mixed16x32Complex64, inverseDIT512Mixed16x32Complex64,
     forwardDIT512Mixed16x32Complex128, inverseDIT512Mixed16x32Complex128},
    {512, "dit512_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {1024, "dit1024_radix4_generic", 30, 30, DIT,
     forwardDIT1024Radix4Complex64, inverseDIT1024Radix4Complex64,
     forwardDIT1024Radix4Complex128, inverseDIT1024Radix4Complex128},
    {1024, "dit1024_radix32x32_generic", 1, 1, DIT,
     forwardDIT1024Mixed32x32Complex64, inverseDIT1024Mixed32x32Complex64,
     forwardDIT1024Mixed32x32Complex128, inverseDIT1024Mixed32x32Complex128},
    {1024, "dit1024_radix8ladder_generic", 50, kSingleOnly, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {2048, "dit2048_radix4_then2_generic", 20, 20, DIT,
     forwardDIT2048Radix4Then2Complex64, inverseDIT2048Radix4Then2Complex64,
     forwardDIT2048Radix4Then2Complex128, inverseDIT2048Radix4Then2Complex128},
    {2048, "dit2048_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {4096, "dit4096_radix4_generic", 30, 30, DIT,
     forwardDIT4096Radix4Complex64, inverseDIT4096Radix4Complex64,
     forwardDIT4096Radix4Complex128, inverseDIT4096Radix4Complex128},
    {4096, "dit4096_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {8192, "dit8192_radix4_then2_generic", 35, 35, DIT,
     forwardDIT8192Radix4Then2Complex64, inverseDIT8192Radix4Then2Complex64,
     forwardDIT8192Radix4Then2Complex128, inverseDIT8192Radix4Then2Complex128},
    {8192, "dit8192_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {16384, "dit16384_radix4_generic", 30, 30, DIT,
     forwardDIT16384Radix4Complex64, inverseDIT16384Radix4Complex64,
     forwardDIT16384Radix4Complex128, inverseDIT16384Radix4Complex128},
    {16384, "dit16384_radix8ladder_generic", 50, 50, DIT,
     forwardRadix8Complex64, inverseRadix8Complex64,
     forwardRadix8Complex128, inverseRadix8Complex128, Twiddles::Radix8},
    {32768, "dit32768_radix4_then2_generic", 20, 20, DIT,
     forwardDIT32768Radix4Then2Complex64, inverseDIT32768Radix4Then2Complex64,
     forwardDIT32768Radix4Then2Complex128, inverseDIT32768Radix4Then2Complex128},
    {65536, "dit65536_radix4_generic", 20, 20, DIT,
     forwardDIT65536Radix4Complex64, inverseDIT65536Radix4Complex64,
     forwardDIT65536Radix4Complex128, inverseDIT65536Radix4Complex128},
    {256, "dit256_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {512, "dit512_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {1024, "dit1024_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {2048, "dit2048_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {4096, "dit4096_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {8192, "dit8192_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {16384, "dit16384_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
    {32768, "dit32768_splitradix_generic", 1, 1, DIT,
     ForwardSplitRadixComplex64, InverseSplitRadixComplex64,
     ForwardSplitRadixComplex128, InverseSplitRadixComplex128},
};

template <typename C>
consteval auto portableEntries() {
  constexpr bool single = std::is_same_v<C, Complex64>;
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const PortableRow& row : kPortableRows) n += single || row.priority128.has_value();
    return n;
  }();
  std::array<registry::CodeletEntry<C>, count> entries{};
  std::size_t out = 0;
  for (const PortableRow& row : kPortableRows) {
    if constexpr (single) {
      entries[out++] = codeletRow<C>(row.size, row.signature, row.priority64, row.type, row.forward64, row.inverse64,
                                     row.twiddles);
    } else if (row.priority128) {
      entries[out++] = codeletRow<C>(row.size, row.signature, *row.priority128, row.type, row.forward128,
                                     row.inverse128, row.twiddles);
    }
  }
  return entries;
}

constexpr auto kPortable64 = portableEntries<Complex64>();
constexpr auto kPortable128 = portableEntries<Complex128>();
static_assert(kPortable64.size() == 44 && kPortable128.size() == 43);

}  // namespace

void registerDITCodelets64() { registerRows<Complex64>(registry::Registry64, kPortable64); }

void registerDITCodelets128() { registerRows<Complex128>(registry::Registry128, kPortable128); }

}  // namespace tessel::registration
