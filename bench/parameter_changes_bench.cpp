// The audio thread's work on a block's parameter changes: filling the change
// buffer (with overflow) and sorting it stably by offset.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "plexa/framework/process/context.h"

namespace {

using plexa::process::Context;
using plexa::process::NewContext;

// Offsets in [0, spread) from a xorshift sequence; ids cycle over `params`.
void fill(Context& ctx, int64_t count, uint64_t spread, uint32_t params) {
  uint64_t x = 88172645463325252ull;
  for (int64_t i = 0; i < count; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    ctx.AddParameterChange(uint32_t(i) % params, 0.5, int64_t(x % spread));
  }
}

void BM_FillAndSortShuffled(benchmark::State& state) {
  int64_t n = state.range(0);
  Context ctx = NewContext(n, nullptr);
  for (auto _ : state) {
    ctx.ResetParameterChanges();
    fill(ctx, ctx.ParameterChangeCapacity(), uint64_t(n), 64);
    ctx.SortParameterChanges();
    benchmark::DoNotOptimize(ctx.GetParameterChanges().data());
  }
  state.SetItemsProcessed(state.iterations() * ctx.ParameterChangeCapacity());
}
BENCHMARK(BM_FillAndSortShuffled)->Arg(128)->Arg(1024)->Arg(8192)->Arg(16384);

// The host usually sends each parameter's points in order, so the buffer
// holds a few interleaved sorted runs.
void BM_SortInterleavedRuns(benchmark::State& state) {
  int64_t n = state.range(0);
  Context ctx = NewContext(n, nullptr);
  for (auto _ : state) {
    ctx.ResetParameterChanges();
    int64_t perParam = ctx.ParameterChangeCapacity() / 4;
    for (uint32_t id = 0; id < 4; ++id) {
      for (int64_t i = 0; i < perParam; ++i) ctx.AddParameterChange(id, 0.5, i * 4 + id);
    }
    ctx.SortParameterChanges();
    benchmark::DoNotOptimize(ctx.GetParameterChanges().data());
  }
}
BENCHMARK(BM_SortInterleavedRuns)->Arg(512)->Arg(8192);

// A full buffer receiving points it can only coalesce or drop.
void BM_OverflowingBuffer(benchmark::State& state) {
  Context ctx = NewContext(128, nullptr);
  fill(ctx, 128, 128, 128);
  uint32_t id = 0;
  for (auto _ : state) {
    ctx.AddParameterChange(id, 0.25, 7);
    id = (id + 1) % 256;
  }
}
BENCHMARK(BM_OverflowingBuffer);

}  // namespace
