// Every vector-math operation at 64, 4096 and 1 Mi elements on every level the
// running CPU has. Bytes processed count each array element read plus each
// one written once per call, so the rate can be set against memory bandwidth.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "vantor/cpu/features.h"
#include "vantor/internal/registry/op_registry.h"
#include "vantor/vantor.h"

namespace {

using vantor::registry::OpEntry;

// Operands chosen so that repeating an in-place operation keeps the values
// normal: a slow subnormal path would measure something else.
struct Operands {
  // The fixed seed and draw order give every run of the same n identical inputs, whichever level
  // it measures. Values lie between 0.5 and 1.5, far from zero and from overflow.
  explicit Operands(std::size_t n) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> value(0.5, 1.5);
    for (auto& v : d) {
      v.resize(n);
      for (double& x : v) x = value(rng);
    }
    ones.assign(n, 1.0);
    zeros.assign(n, 0.0);
    for (auto& v : f) {
      v.resize(n);
      for (float& x : v) x = static_cast<float>(value(rng));
    }
    // cos and sin belong to one angle, 0.001 rad, and decay is 1, so repeated rotation keeps a
    // pair's magnitude up to rounding instead of shrinking it towards subnormals.
    cos.assign(n, std::cos(0.001f));
    sin.assign(n, std::sin(0.001f));
    decay.assign(n, 1.0f);
    // The small weight keeps what is accumulated per call tiny beside the starting values.
    weight.assign(n, 1e-6f);
    for (auto& w : state) w = static_cast<std::uint32_t>(rng());
  }

  std::array<std::vector<double>, 4> d;
  // Neutral second operands for the in-place product and sum.
  std::vector<double> ones, zeros;
  std::array<std::vector<float>, 3> f;
  std::vector<float> cos, sin, decay, weight;
  // The dither operations take this state and the index below on every call; the index they return
  // is stored for the next call, so the sequence continues across iterations.
  vantor::registry::DitherState state{};
  int index = 0;
};

// A row of the table that drives registration. bytesPerElement counts array accesses: AddBlock
// reads two doubles and writes one, 3 * 8 = 24, while RotateDecayComplexF32 reads five floats and
// writes two, 7 * 4 = 28.
struct Op {
  const char* name;
  std::size_t bytesPerElement;
  bool (*run)(const OpEntry& e, Operands& o);  // false when the slot is empty
};

// clang-format off
const Op kOps[] = {
  {"AddBlock", 24, [](const OpEntry& e, Operands& o) {
     if (!e.AddBlock) return false;
     e.AddBlock(o.d[0], o.d[1], o.d[2]); return true; }},
  {"AddBlockInPlace", 24, [](const OpEntry& e, Operands& o) {
     if (!e.AddBlockInPlace) return false;
     // Adding zeros leaves d[0] as it was, however many iterations run.
     e.AddBlockInPlace(o.d[0], o.zeros); return true; }},
  {"MulBlock", 24, [](const OpEntry& e, Operands& o) {
     if (!e.MulBlock) return false;
     e.MulBlock(o.d[0], o.d[1], o.d[2]); return true; }},
  {"MulBlockInPlace", 24, [](const OpEntry& e, Operands& o) {
     if (!e.MulBlockInPlace) return false;
     e.MulBlockInPlace(o.d[0], o.ones); return true; }},
  {"ScaleBlock", 16, [](const OpEntry& e, Operands& o) {
     if (!e.ScaleBlock) return false;
     e.ScaleBlock(o.d[0], o.d[1], 0.75); return true; }},
  {"ScaleBlockInPlace", 16, [](const OpEntry& e, Operands& o) {
     if (!e.ScaleBlockInPlace) return false;
     // A factor other than 1 would shrink or grow d[0] geometrically over the iterations.
     e.ScaleBlockInPlace(o.d[0], 1.0); return true; }},
  {"AddMulBlock", 24, [](const OpEntry& e, Operands& o) {
     if (!e.AddMulBlock) return false;
     e.AddMulBlock(o.d[0], o.d[1], o.d[2], 0.5); return true; }},
  {"MulAddBlock", 32, [](const OpEntry& e, Operands& o) {
     if (!e.MulAddBlock) return false;
     e.MulAddBlock(o.d[0], o.d[1], o.d[2], o.d[3]); return true; }},
  {"AddScaledBlockInPlace", 24, [](const OpEntry& e, Operands& o) {
     if (!e.AddScaledBlockInPlace) return false;
     // With scale 0 the finite d[1] contributes nothing, so d[0] can't drift.
     e.AddScaledBlockInPlace(o.d[0], o.d[1], 0.0); return true; }},
  {"MaxAbs", 8, [](const OpEntry& e, Operands& o) {
     if (!e.MaxAbs) return false;
     // A reduction writes no array, so its returned value is what has to be kept alive; the 8
     // bytes are the single read.
     benchmark::DoNotOptimize(e.MaxAbs(o.d[1])); return true; }},
  {"Sum", 8, [](const OpEntry& e, Operands& o) {
     if (!e.Sum) return false;
     benchmark::DoNotOptimize(e.Sum(o.d[1])); return true; }},
  {"DotProduct", 16, [](const OpEntry& e, Operands& o) {
     if (!e.DotProduct) return false;
     benchmark::DoNotOptimize(e.DotProduct(o.d[1], o.d[2])); return true; }},
  {"Magnitude", 24, [](const OpEntry& e, Operands& o) {
     if (!e.Magnitude) return false;
     e.Magnitude(o.d[0], o.d[1], o.d[2]); return true; }},
  {"Power", 24, [](const OpEntry& e, Operands& o) {
     if (!e.Power) return false;
     e.Power(o.d[0], o.d[1], o.d[2]); return true; }},
  {"GenerateTPDF", 8, [](const OpEntry& e, Operands& o) {
     if (!e.GenerateTPDF) return false;
     o.index = e.GenerateTPDF(o.d[0], std::ldexp(1.0, -31), o.state, o.index); return true; }},
  {"AddDitherTPDF", 16, [](const OpEntry& e, Operands& o) {
     if (!e.AddDitherTPDF) return false;
     // The dither piles up in d[3] over the calls; the 2^-40 scale, about 9e-13, keeps the sum
     // close to its starting values.
     o.index = e.AddDitherTPDF(o.d[3], std::ldexp(1.0, -40), o.state, o.index); return true; }},
  {"RotateDecayComplexF32", 28, [](const OpEntry& e, Operands& o) {
     if (!e.RotateDecayComplexF32) return false;
     e.RotateDecayComplexF32(o.f[0], o.f[1], o.cos, o.sin, o.decay); return true; }},
  {"RotateDecayAccumulateF32", 40, [](const OpEntry& e, Operands& o) {
     if (!e.RotateDecayAccumulateF32) return false;
     e.RotateDecayAccumulateF32(o.f[2], o.f[0], o.f[1], o.cos, o.sin, o.decay, o.weight);
     return true; }},
};
// clang-format on

const OpEntry* entryForLevel(int level) {
  // Initialisation has to come before the snapshot below, which is taken once, on the first
  // lookup. Being static, it also keeps the returned pointers valid for the rest of the program.
  vantor::Initialize();
  static const std::vector<OpEntry> entries = vantor::registry::Global->Entries();
  for (const OpEntry& e : entries) {
    // The first entry with the level wins; a level without an entry gives null, which runOp turns
    // into a skipped run.
    if (e.SIMDLevel == level) return &e;
  }
  return nullptr;
}

void runOp(benchmark::State& state, const Op& op, int level, std::size_t n) {
  const OpEntry* entry = entryForLevel(level);
  Operands operands(n);
  // The first call is a probe outside the timed loop: it reports an empty slot and touches the
  // operands once. The null test must stay on the left, since the probe dereferences the entry.
  if (entry == nullptr || !op.run(*entry, operands)) {
    state.SkipWithError("no kernel at this level");
    return;
  }
  for (auto _ : state) {
    op.run(*entry, operands);
    // Makes the compiler treat the operand arrays as observed after each call, so writes to them
    // count as needed.
    benchmark::ClobberMemory();
  }
  // AddBlock at 4096 elements counts 24 * 4096 = 98304 bytes per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(op.bytesPerElement * n));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(n));
}

bool registerAll() {
  struct Level {
    int level;
    const char* name;
    // Lets registerAll leave out the one missing combination instead of listing a run that would
    // end in an error.
    bool hasEmptySlot;
  };
  // The number is used twice: to ask whether the CPU supports the level and to match SIMDLevel in
  // the registry, so both must use the same numbering.
  const Level levels[] = {{0, "generic", false}, {1, "sse2", true}, {3, "avx2", false}};
  for (const Op& op : kOps) {
    for (const Level& level : levels) {
      if (!vantor::cpu::SupportsLevel(level.level)) continue;
      // The SSE2 level has no AddScaledBlockInPlace kernel.
      if (level.hasEmptySlot && std::string(op.name) == "AddScaledBlockInPlace") continue;
      // One array of doubles takes 512 bytes, 32 KiB and 8 MiB at these sizes, so the runs reach
      // from small caches out towards memory.
      for (std::size_t n : {std::size_t{64}, std::size_t{4096}, std::size_t{1} << 20}) {
        const std::string name =
            std::string(op.name) + "/" + level.name + "/" + std::to_string(n);
        // op is captured by reference because kOps lives as long as the program; the level number
        // is copied because the levels array is gone once this function returns.
        benchmark::RegisterBenchmark(name.c_str(), [&op, level = level.level, n](
                                                       benchmark::State& state) {
          runOp(state, op, level, n);
        });
      }
    }
  }
  return true;
}

// The initialiser does the work: it registers the runs during static initialisation, before main
// starts the benchmarks.
const bool registered = registerAll();

}  // namespace
