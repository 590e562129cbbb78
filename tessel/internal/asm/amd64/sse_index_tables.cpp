/*
 * Holds the storage of the SSE input permutations and fills it once per process. Each table is a
 * writable array private to this source, paired with a public read-only span over the same memory,
 * so a fill shows through the span without rebinding. The recipe list ties each array to its
 * ordering, and InitializeSSEIndexTables walks that list under a once flag. A reader may rely on
 * the entries only after that call has returned.
 */
#include "tessel/internal/asm/amd64/sse_index_tables.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/math/permutation.h"

namespace tessel::amd64 {
namespace {

constexpr std::int64_t kBitReversal = 2;
constexpr std::int64_t kRadix4 = 4;
constexpr std::int64_t kRadix4Then2 = -24;

// Static arrays start as zeros without any code running. Together they hold 33744 entries of eight
// bytes, about 264 KiB.
std::int64_t r2Size32[32], r2Size64[64], r2Size128[128], r2Size256[256], r2Size512[512];
std::int64_t r4Size16[16], r4Size64[64], r4Size256[256], r4Size1024[1024], r4Size4096[4096], r4Size16384[16384];
std::int64_t r42Size32[32], r42Size128[128], r42Size512[512], r42Size2048[2048], r42Size8192[8192];

struct TableRecipe {
  // Dynamic extent lets arrays of different lengths share one list; the length also becomes the N
  // that buildTables asks for.
  std::span<std::int64_t> storage;
  std::string_view name;
  std::int64_t code;
};

const std::array<TableRecipe, 16> kRecipes = {{
    {r2Size32, "bitrevSSE2Size32Radix2", kBitReversal},
    {r2Size64, "bitrevSSE2Size64Radix2", kBitReversal},
    {r2Size128, "bitrevSSE2Size128Radix2", kBitReversal},
    {r2Size256, "bitrev256_r2", kBitReversal},
    {r2Size512, "bitrevSSE2Size512Radix2", kBitReversal},
    {r4Size16, "bitrevSSE2Size16Radix4", kRadix4},
    {r4Size64, "bitrevSSE2Size64Radix4", kRadix4},
    {r4Size256, "bitrevSSE2Size256Radix4", kRadix4},
    {r4Size1024, "bitrevSSE2Size1024Radix4", kRadix4},
    {r4Size4096, "bitrev4096_r4", kRadix4},
    {r4Size16384, "bitrev16384_r4", kRadix4},
    {r42Size32, "bitrevSSE2Size32Radix4Then2", kRadix4Then2},
    {r42Size128, "bitrevSSE2Size128Radix4Then2", kRadix4Then2},
    {r42Size512, "bitrevSSE2Size512Radix4Then2", kRadix4Then2},
    {r42Size2048, "bitrevSSE2Size2048Radix4Then2", kRadix4Then2},
    {r42Size8192, "bitrev8192_m24", kRadix4Then2},
}};

void buildTables() {
  for (const TableRecipe& recipe : kRecipes) {
    const auto n = static_cast<std::int64_t>(recipe.storage.size());
    const auto table = math::ComputePermutationIndices(n, recipe.code);
    // The copy below has no bound of its own, so a result of any length but n must be stopped
    // here.
    if (!table || static_cast<std::int64_t>(table->size()) != n) {
      fatal("cannot build permutation table " + std::string(recipe.name));
    }
    std::copy(table->begin(), table->end(), recipe.storage.begin());
  }
}

}  // namespace

// constinit binds the spans before any dynamic initializer runs, so other sources may copy them
// during their own start-up, even while the entries are still 0. The extern declarations in the
// header give these const objects external linkage.
constinit const std::span<const std::int64_t, 32> bitrevSSE2Size32Radix2{r2Size32};
constinit const std::span<const std::int64_t, 64> bitrevSSE2Size64Radix2{r2Size64};
constinit const std::span<const std::int64_t, 128> bitrevSSE2Size128Radix2{r2Size128};
constinit const std::span<const std::int64_t, 256> bitrev256_r2{r2Size256};
constinit const std::span<const std::int64_t, 512> bitrevSSE2Size512Radix2{r2Size512};

constinit const std::span<const std::int64_t, 16> bitrevSSE2Size16Radix4{r4Size16};
constinit const std::span<const std::int64_t, 64> bitrevSSE2Size64Radix4{r4Size64};
constinit const std::span<const std::int64_t, 256> bitrevSSE2Size256Radix4{r4Size256};
constinit const std::span<const std::int64_t, 1024> bitrevSSE2Size1024Radix4{r4Size1024};
constinit const std::span<const std::int64_t, 4096> bitrev4096_r4{r4Size4096};
constinit const std::span<const std::int64_t, 16384> bitrev16384_r4{r4Size16384};

constinit const std::span<const std::int64_t, 32> bitrevSSE2Size32Radix4Then2{r42Size32};
constinit const std::span<const std::int64_t, 128> bitrevSSE2Size128Radix4Then2{r42Size128};
constinit const std::span<const std::int64_t, 512> bitrevSSE2Size512Radix4Then2{r42Size512};
constinit const std::span<const std::int64_t, 2048> bitrevSSE2Size2048Radix4Then2{r42Size2048};
constinit const std::span<const std::int64_t, 8192> bitrev8192_m24{r42Size8192};

void InitializeSSEIndexTables() {
  static std::once_flag once;
  // If buildTables leaves by an exception, the flag stays unset and the next call builds again
  // from the first recipe.
  std::call_once(once, buildTables);
}

}  // namespace tessel::amd64
