// Building the load-time tables: the 22 permutation tables and the four
// 128-point sub-twiddle tables, through the builders the run-once initialisers
// call.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/math/permutation.h"

namespace {

// One pair of arguments for the permutation builder; n is also the count this entry adds to the
// items total.
struct TableRecipe {
  std::int64_t n;
  std::int64_t code;
};

// The sizes and codes of the load-time permutation tables, in build order.
constexpr TableRecipe kPermutationTables[] = {
    {16, 2},     {64, 4},     {256, 2},    {256, 4},   {512, 2},   {512, 8},     {512, -24},  {1024, 4},
    {2048, -24}, {4096, 4},   {8192, -24}, {16384, 4}, {32768, -24}, {65536, 4}, {128, 2},    {32, 2},
    {32, -24},   {64, 2},     {1024, 2},   {4096, 2},  {8192, 2},  {16384, 2},
};

void BM_BuildPermutationTables(benchmark::State& state) {
  // One pass over the recipes adds the sum of their n, 162128, so the reported rate is indices per
  // second over the whole set and leans towards the large tables.
  std::int64_t indices = 0;
  for (auto _ : state) {
    for (const TableRecipe& recipe : kPermutationTables) {
      auto table = tessel::math::ComputePermutationIndices(recipe.n, recipe.code);
      // Marks the finished table as used so that its construction can't be dropped; the table is
      // destroyed on each pass, which puts its release inside the timing too.
      benchmark::DoNotOptimize(table);
      indices += recipe.n;
    }
  }
  state.SetItemsProcessed(indices);
}
BENCHMARK(BM_BuildPermutationTables)->Unit(benchmark::kMicrosecond);

void BM_ComputePermutationIndices(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const std::int64_t code = state.range(1);
  for (auto _ : state) {
    auto table = tessel::math::ComputePermutationIndices(n, code);
    benchmark::DoNotOptimize(table);
  }
  // Each iteration counts n items, which makes rates comparable between the argument pairs
  // although their sizes differ.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComputePermutationIndices)
    ->Args({65536, 4})
    ->Args({32768, -24})
    ->Args({16384, 2})
    ->Args({512, 8})
    ->Unit(benchmark::kMicrosecond);

void BM_BuildSub128Twiddles(benchmark::State& state) {
  for (auto _ : state) {
    // One iteration builds both directions in both precisions, so the reported time is for the set
    // of four, not for one table.
    auto forward64 = tessel::kernels::newDIT384Sub128TwiddleC64(false);
    auto inverse64 = tessel::kernels::newDIT384Sub128TwiddleC64(true);
    auto forward128 = tessel::kernels::newDIT384Sub128TwiddleC128(false);
    auto inverse128 = tessel::kernels::newDIT384Sub128TwiddleC128(true);
    benchmark::DoNotOptimize(forward64);
    benchmark::DoNotOptimize(inverse64);
    benchmark::DoNotOptimize(forward128);
    benchmark::DoNotOptimize(inverse128);
  }
}
BENCHMARK(BM_BuildSub128Twiddles)->Unit(benchmark::kMicrosecond);

}  // namespace
