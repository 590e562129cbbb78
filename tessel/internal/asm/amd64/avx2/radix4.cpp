#include "tessel/internal/asm/amd64/avx2/radix4.h"

#include <array>
#include <bit>
#include <vector>

#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/math/permutation.h"
#include "tessel/internal/memory/resettable_once.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/avx2/radix4_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

constexpr int kSlots = 17;  // by log2 n; 4 to 16 are used

struct GroupIndexSlot {
  memory::ResettableOnce built;
  // Freed only by the release, never by a static destructor: a reader on
  // another thread may still hold the table while the process exits.
  const std::vector<std::int32_t>* table = nullptr;
};

constinit std::array<GroupIndexSlot, kSlots> groupIndexSlots;

int log2Of(std::int64_t n) { return std::countr_zero(static_cast<std::uint64_t>(n)); }

}  // namespace

bool Radix4Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                        std::span<Complex64> scratch, std::span<const std::int32_t> groupIndex,
                        std::int64_t radix4Length, bool inverse, bool fused, float scale) {
  return radix4Kernel<F32x8>(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

bool Radix4Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                         std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                         std::span<const std::int32_t> groupIndex, std::int64_t radix4Length, bool inverse, bool fused,
                         double scale) {
  return radix4Kernel<F64x4>(dst, src, twiddle, scratch, groupIndex, radix4Length, inverse, fused, scale);
}

std::span<const std::int32_t> radix4GroupIndices(std::int64_t n) {
  if (!radix4Serves(n)) fatal("radix-4 group indices asked for an unserved size");
  GroupIndexSlot& slot = groupIndexSlots[static_cast<std::size_t>(log2Of(n))];
  slot.built.Call([&] {
    const auto permutation = math::ComputePermutationIndices(n, log2Of(n) % 2 == 0 ? 4 : -24);
    if (!permutation || static_cast<std::int64_t>(permutation->size()) != n) {
      fatal("radix-4 group indices: no input permutation");
    }
    auto* table = new std::vector<std::int32_t>(static_cast<std::size_t>(n / 4));
    for (std::size_t g = 0; g < table->size(); ++g) (*table)[g] = static_cast<std::int32_t>((*permutation)[4 * g]);
    slot.table = table;
  });
  return *slot.table;
}

void ReleaseRadix4GroupIndices() {
  for (GroupIndexSlot& slot : groupIndexSlots) {
    slot.built.Reset([&] {
      delete slot.table;
      slot.table = nullptr;
    });
  }
}

}  // namespace tessel::amd64
