/*
 * Builds the codelets' index tables in one pass over a list of recipes and publishes each through
 * a global view. The tables live in one heap array that storage owns, while the views merely point
 * into it. The once-object built guards both directions: its work allocates and fills, its undo
 * empties the views and frees. Codelets read the views without a lock, so building has to finish
 * before the first read and reading has to end before the release.
 */
#include "tessel/internal/kernels/permutation_tables.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/math/permutation.h"
#include "tessel/internal/memory/resettable_once.h"

namespace tessel::kernels {

// Default-constructed spans are empty from the start of the program, before any initializer runs,
// so a read ahead of the build finds size 0.
std::span<const std::int64_t> bitrevSize16Radix2;
std::span<const std::int64_t> bitrevSize64Radix4;
std::span<const std::int64_t> bitrevSize256Radix2;
std::span<const std::int64_t> bitrevSize256Radix4;
std::span<const std::int64_t> bitrevSize512Radix2;
std::span<const std::int64_t> bitrevSize512Radix8;
std::span<const std::int64_t> bitrevSize512Radix4Then2;
std::span<const std::int64_t> bitrevSize1024Radix4;
std::span<const std::int64_t> bitrevSize2048Radix4Then2;
std::span<const std::int64_t> bitrevSize4096Radix4;
std::span<const std::int64_t> bitrevSize8192Radix4Then2;
std::span<const std::int64_t> bitrevSize16384Radix4;
std::span<const std::int64_t> bitrevSize32768Radix4Then2;
std::span<const std::int64_t> bitrevSize65536Radix4;
std::span<const std::int64_t> bitrev128Radix2;
std::span<const std::int64_t> bitrev32Radix2;
std::span<const std::int64_t> bitrev32Radix4Then2;
std::span<const std::int64_t> bitrev64Radix2;
std::span<const std::int64_t> bitrevSize1024Radix2;
std::span<const std::int64_t> bitrevSize4096Radix2;
std::span<const std::int64_t> bitrevSize8192Radix2;
std::span<const std::int64_t> bitrevSize16384Radix2;

namespace {

// Passed unchanged as the code argument of math::ComputePermutationIndices, so the values must
// stay in step with that function. kRadix4 goes with powers of 4, kRadix4Then2 with twice a power
// of 4, such as 512 = 2*256.
constexpr std::int64_t kBitReversal = 2;
constexpr std::int64_t kRadix4 = 4;
constexpr std::int64_t kRadix8 = 8;
constexpr std::int64_t kRadix4Then2 = -24;

// table is the global view to fill and n the number of points; name serves only the failure
// message.
struct TableRecipe {
  std::span<const std::int64_t>* table;
  std::string_view name;
  std::int64_t n;
  std::int64_t code;
};

// In build order.
const std::array<TableRecipe, 22> kRecipes = {{
    {&bitrevSize16Radix2, "bitrevSize16Radix2", 16, kBitReversal},
    {&bitrevSize64Radix4, "bitrevSize64Radix4", 64, kRadix4},
    {&bitrevSize256Radix2, "bitrevSize256Radix2", 256, kBitReversal},
    {&bitrevSize256Radix4, "bitrevSize256Radix4", 256, kRadix4},
    {&bitrevSize512Radix2, "bitrevSize512Radix2", 512, kBitReversal},
    {&bitrevSize512Radix8, "bitrevSize512Radix8", 512, kRadix8},
    {&bitrevSize512Radix4Then2, "bitrevSize512Radix4Then2", 512, kRadix4Then2},
    {&bitrevSize1024Radix4, "bitrevSize1024Radix4", 1024, kRadix4},
    {&bitrevSize2048Radix4Then2, "bitrevSize2048Radix4Then2", 2048, kRadix4Then2},
    {&bitrevSize4096Radix4, "bitrevSize4096Radix4", 4096, kRadix4},
    {&bitrevSize8192Radix4Then2, "bitrevSize8192Radix4Then2", 8192, kRadix4Then2},
    {&bitrevSize16384Radix4, "bitrevSize16384Radix4", 16384, kRadix4},
    {&bitrevSize32768Radix4Then2, "bitrevSize32768Radix4Then2", 32768, kRadix4Then2},
    {&bitrevSize65536Radix4, "bitrevSize65536Radix4", 65536, kRadix4},
    {&bitrev128Radix2, "bitrev128Radix2", 128, kBitReversal},
    {&bitrev32Radix2, "bitrev32Radix2", 32, kBitReversal},
    {&bitrev32Radix4Then2, "bitrev32Radix4Then2", 32, kRadix4Then2},
    {&bitrev64Radix2, "bitrev64Radix2", 64, kBitReversal},
    {&bitrevSize1024Radix2, "bitrevSize1024Radix2", 1024, kBitReversal},
    {&bitrevSize4096Radix2, "bitrevSize4096Radix2", 4096, kBitReversal},
    {&bitrevSize8192Radix2, "bitrevSize8192Radix2", 8192, kBitReversal},
    {&bitrevSize16384Radix2, "bitrevSize16384Radix2", 16384, kBitReversal},
}};

using TableStorage = std::array<math::PermutationTable, kRecipes.size()>;

// constinit makes it ready before dynamic initialization, so static initializers in other sources
// can already use it.
constinit memory::ResettableOnce built;
// Owns the array from the end of a build until the release; being a raw pointer, it frees nothing
// at program exit.
TableStorage* storage = nullptr;  // written by built's work and undo only

void buildPermutationTables() {
  auto tables = std::make_unique<TableStorage>();
  for (std::size_t i = 0; i < kRecipes.size(); ++i) {
    const TableRecipe& recipe = kRecipes[i];
    auto table = math::ComputePermutationIndices(recipe.n, recipe.code);
    // fatal must not return, because table is dereferenced next.
    if (!table) fatal("cannot build permutation table " + std::string(recipe.name));
    (*tables)[i] = std::move(*table);
    *recipe.table = (*tables)[i];
  }
  // Hands ownership over without moving the array, so the views stay valid. Without it the
  // unique_ptr would free the tables on return and leave the views dangling.
  storage = tables.release();
}

void freePermutationTables() {
  // Emptied before the delete, so that no view is left pointing at freed memory.
  for (const TableRecipe& recipe : kRecipes) *recipe.table = {};
  delete storage;
  storage = nullptr;
}

}  // namespace

void InitializePermutationTables() { built.Call(buildPermutationTables); }

// A span copied from one of the views earlier is not emptied by this and dangles afterwards.
void ReleasePermutationTables() { built.Reset(freePermutationTables); }

}  // namespace tessel::kernels
